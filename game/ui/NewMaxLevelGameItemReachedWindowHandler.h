#pragma once
#include <array>

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "game/ui/GameItemSkeletons.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class Image;
class LocalizedText;
class Settings;
class SkeletonGraphic;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ConfigsManager;
class PlayerInfoController;
struct Theme;

// Celebrates a creature level reached for the first time in this world: the
// two merged creatures rush together, burst into the new one, then its stats
// and the next creature to aim for appear, and last the buttons to close.
class NewMaxLevelGameItemReachedWindowHandler : public GameWindow {
public:
    static constexpr float SlideSeconds = 0.72f;
    static constexpr float PopInSeconds = 0.6f;

    static NewMaxLevelGameItemReachedWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // settings: where the event world keeps its best level ("maxLevelOnEvent"); may be null.
    void Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs, GameItemSkeletons skeletons,
                   engine::Settings* settings);

    void OpenWidow(int gameItemLevelOpened);
    void Init(int gameItemLevelOpened);
    void InitAnimationViews();

    std::string WindowName() const override { return "NewMaxLevelGameItemReachedWindowHandler"; }

    // In the event world a new level also counts for the event's rating.
    engine::Event<int> OnEventLevelReached;

    engine::Text* NameText = nullptr;
    engine::LocalizedText* LevelLocalizedParam = nullptr;
    engine::GameObject* MainContentRoot = nullptr;
    engine::GameObject* StatsPanelRoot = nullptr;
    engine::GameObject* Particles1 = nullptr;
    engine::GameObject* Particles2 = nullptr;
    std::array<engine::Image*, 3> Explosions{};
    engine::GameObject* CloseButton1 = nullptr;
    engine::GameObject* CloseButton2 = nullptr;
    engine::Slider* SpeedSlider = nullptr;
    engine::Slider* EarningsSlider = nullptr;
    engine::GameObject* RootGameItem1 = nullptr;
    engine::GameObject* RootGameItem2 = nullptr;
    engine::GameObject* RootGameItemResult = nullptr;
    engine::GameObject* RootGameItemNext = nullptr;
    engine::SkeletonGraphic* SkeletonGraphicItem1 = nullptr;
    engine::SkeletonGraphic* SkeletonGraphicItem2 = nullptr;
    engine::SkeletonGraphic* SkeletonGraphicResult = nullptr;
    engine::SkeletonGraphic* SkeletonGraphicNext = nullptr;

    int GameItemLevelOpened() const { return _gameItemLevelOpened; }
    bool IsSequencePlaying() const { return _sequence.IsPlaying(); }

private:
    void PlaySequence();

    PlayerInfoController* _playerInfo = nullptr;
    const ConfigsManager* _configs = nullptr;
    GameItemSkeletons _skeletons;
    engine::Settings* _settings = nullptr;
    int _gameItemLevelOpened = 3;
    bool _hasNext = true;
    std::array<engine::Vector3, 2> _creatureRest{};
    std::array<engine::Vector3, 3> _explosionScales{};
    engine::Sequence _sequence;
};

}  // namespace game
