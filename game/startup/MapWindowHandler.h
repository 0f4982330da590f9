#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/GameEnvironment.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class IAudioPlayer;
class MainGameLoader;
class MapButtonHandler;
class PlayerInfoController;
class SaveManager;

// The world map: Dragons, Monsters and BabyDragons islands (and the event's,
// which is reached from the event windows, never from here). A world opens
// once the one before it has reached creature level
// GlobalConstants::WorldUnlockGameItemLevel. Choosing a world
// saves first; the current world only closes the map, another one is loaded.
class MapWindowHandler : public engine::Component {
public:
    // Dragons, Monsters, BabyDragons, the fourth (never available).
    std::array<MapButtonHandler*, 4> MapButtonHandlers{};
    // The map button's attention badge, hidden once the map has been opened.
    engine::GameObject* _attentionGO = nullptr;
    // What OpenWindow shows and CloseWindow hides.
    engine::GameObject* Window = nullptr;
    // The window's close button and the main screen's map button.
    engine::Button* CloseButton = nullptr;
    engine::Button* OpenButton = nullptr;

    // Any collaborator may be null (the calls to it are skipped). Also
    // connects the islands, the close button and the map button.
    void Construct(IAudioPlayer* audioManager, MainGameLoader* mainGameLoader, SaveManager* saveManager,
                   PlayerInfoController* playerInfoController);

    void OpenWindow();
    void CloseWindow();
    bool IsOpen() const;
    // Rebuilds the island states from the live save record.
    void Init();

    void LoadDragons() { Load(GameEnvironment::Dragons); }
    void LoadMonsters() { Load(GameEnvironment::Monsters); }
    void LoadBabyDragons() { Load(GameEnvironment::BabyDragons); }
    void LoadDragonsEvent() { Load(GameEnvironment::DragonsEvent); }
    void LoadEnvironmentOrCloseWindow(GameEnvironment gameEnvironment);
    GameEnvironment GetCurrentEnvironment() const;

    engine::Event<> OnWindowOpened;
    engine::Event<> OnWindowClosed;

private:
    void Load(GameEnvironment gameEnvironment);
    int BestLevelIn(GameEnvironment world) const;

    IAudioPlayer* _audioManager = nullptr;
    MainGameLoader* _mainGameLoader = nullptr;
    SaveManager* _saveManager = nullptr;
    PlayerInfoController* _playerInfoController = nullptr;
    std::vector<engine::Subscription> _clicks;
};

}  // namespace game
