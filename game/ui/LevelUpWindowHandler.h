#pragma once
#include <array>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/core/BigInt.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class LocalizedText;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ConfigsManager;
class PlayerInfoController;
struct Theme;

// Opens on every level-up, pays the level's money and crystals once, and
// shows how far the player is towards the next crystal rewards: a bar over a
// bracket of three reward steps with markers at the two in between.
class LevelUpWindowHandler : public GameWindow {
public:
    static LevelUpWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    void Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs);

    void LevelUpHandler(int level);
    void Init();
    void InitProgressBar();

    std::string WindowName() const override { return "LevelUpWindowHandler"; }

    engine::Text* LevelText = nullptr;
    engine::Text* RewardText = nullptr;
    engine::Text* RewardHardCurrencyText = nullptr;
    engine::GameObject* MainPanel = nullptr;
    engine::GameObject* RewardsPanel = nullptr;
    engine::GameObject* ProgressBarPanel = nullptr;
    engine::GameObject* RewardPlatform = nullptr;
    engine::GameObject* RewardFlyingSlot = nullptr;
    engine::GameObject* RewardMoney = nullptr;
    engine::GameObject* RewardHardCurrency = nullptr;
    engine::GameObject* ProgressIcon2 = nullptr;
    engine::GameObject* ProgressIcon3 = nullptr;
    engine::GameObject* ProgressIcon4 = nullptr;
    std::array<engine::LocalizedText*, 4> ProgressTextLocalizedParam{};
    engine::LocalizedText* TitleLevelParam = nullptr;
    engine::Slider* LevelProgressSlider = nullptr;

    int CurrentLevel() const { return _currentLevel; }
    const BigInt& CurrentReward() const { return _currentReward; }
    // Where the slider is heading (the bar fills towards it over 0.6 s).
    float ProgressTarget() const { return _progressTarget; }

protected:
    void OnWindowOpening() override;

private:
    engine::Routine FlyHardCurrency();
    void RecordScales();

    PlayerInfoController* _playerInfo = nullptr;
    const ConfigsManager* _configs = nullptr;
    engine::Subscription _levelUp;
    BigInt _currentReward;
    int _currentLevel = 0;
    float _progressTarget = 0.0f;
    bool _scalesRecorded = false;
    std::array<engine::Vector3, 3> _panelScales{};
    engine::Sequence _popIn;
    engine::Tween _progressTween;
};

}  // namespace game
