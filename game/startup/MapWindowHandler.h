#pragma once
#include <array>

#include "game/core/GameEnvironment.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MainGameLoader;
class MapButtonHandler;
class PlayerInfoController;
class SaveManager;

// The world map: Dragons, Monsters and BabyDragons islands (and the event's,
// which is reached from the event windows, never from here). A world opens
// once the one before it has reached creature level
// GlobalConstants::WorldUnlockGameItemLevel; a locked island says
// so. Choosing a world saves first; the current world only closes the map,
// another one is loaded. A popup window like the others (GameWindow, under
// the popup windows' parent), so that closing every popup closes it too.
class MapWindowHandler : public GameWindow {
public:
    // Dragons, Monsters, BabyDragons, the fourth (never available).
    std::array<MapButtonHandler*, 4> MapButtonHandlers{};
    // The map button's attention badge, hidden once the map has been opened.
    engine::GameObject* _attentionGO = nullptr;
    // The window's close button and the main screen's map button.
    engine::Button* CloseButton = nullptr;
    engine::Button* OpenButton = nullptr;

    // Any collaborator may be null (the calls to it are skipped). Also
    // connects the islands, the close button and the map button. The sound
    // and the main screen come with ConstructWindow, as for every window.
    void Construct(MainGameLoader* mainGameLoader, SaveManager* saveManager, PlayerInfoController* playerInfoController);

    void CloseWindow() override;
    std::string WindowName() const override { return "MapWindowHandler"; }
    // Rebuilds the island states from the live save record.
    void Init();

    void LoadDragons() { Load(GameEnvironment::Dragons); }
    void LoadMonsters() { Load(GameEnvironment::Monsters); }
    void LoadBabyDragons() { Load(GameEnvironment::BabyDragons); }
    void LoadDragonsEvent() { Load(GameEnvironment::DragonsEvent); }
    void LoadEnvironmentOrCloseWindow(GameEnvironment gameEnvironment);
    GameEnvironment GetCurrentEnvironment() const;

protected:
    void OnWindowOpening() override;

private:
    void Load(GameEnvironment gameEnvironment);
    int BestLevelIn(GameEnvironment world) const;

    MainGameLoader* _mainGameLoader = nullptr;
    SaveManager* _saveManager = nullptr;
    PlayerInfoController* _playerInfoController = nullptr;
};

}  // namespace game
