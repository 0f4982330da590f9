#pragma once
#include <array>
#include <string>

#include "engine/core/DateTimeOffset.h"
#include "game/core/AdShowResult.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Clock;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
class SaveManager;
struct Theme;

// Sells flight-speed time in steps of 150 seconds and pays three milestone
// rewards when the boost is topped up far enough. The milestones listen to the
// player state's "time added", not to this window's buttons, so the time the
// lucky wheel or the tutorial gives pays them too.
class SpeedBoostWindowHandler : public GameWindow {
public:
    static constexpr int HardCurrencyBoostPrice = 10;
    static constexpr int BoostStepSeconds = 150;
    static constexpr int Reward1CooldownSeconds = 900;
    static constexpr int Reward2CooldownSeconds = 1800;
    static constexpr int Reward3CooldownSeconds = 7200;
    static constexpr float TimeWarpReward1Hours = 0.15f;
    static constexpr float TimeWarpReward2Hours = 0.4f;
    static constexpr int HardCurrencyReward3 = 13;
    // Boost seconds left (after adding) from which each milestone pays.
    static constexpr int Reward1Seconds = 300;
    static constexpr int Reward2Seconds = 600;
    static constexpr int Reward3Seconds = 870;
    // Time the boost may have run between two top-ups (a video) and still count them as in a row.
    static constexpr int StepGraceSeconds = 30;
    // The needle turns this fast toward its target (fraction per second).
    static constexpr float ArrowSpeed = 3.5f;

    static SpeedBoostWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // saves, video, infoMessage and timeWarps may be null: without saves the
    // milestones live in memory only, without a video the video button hides,
    // without the time-warp window its button hides.
    void Construct(PlayerInfoController& playerInfo, engine::Clock& clock, SaveManager* saves, IRewardedVideo* video,
                   InfoMessageWindowHandler* infoMessage, IGameWindow* timeWarps);

    void LoadGameData(const GameSaveDtoV2& gameSaveDto);
    void SaveGameData(GameSaveDtoV2& gameSaveDto) const;

    int CurrentTimeSeconds() const;
    void GiveRewardsIfCan();
    void BuySpeedBoostTimeForHardCurrency();
    void BuySpeedBoostTimeForAds();
    void AdViewCallback(AdShowResult result);
    void UpdateArrowRotation(bool withAnimation);
    void UpdateTimers();
    engine::DateTimeOffset GetNextRewardAvailableTimeFromNow(int secondsCooldown) const;

    std::string WindowName() const override { return "SpeedBoostWindowHandler"; }

    // The milestone times (local clock), for the indicator and the tests.
    engine::DateTimeOffset RewardNextAvailableTime(int milestone) const;
    float MeterProgress() const { return _currentMeterProgress; }
    // "mm:ss", or "h:mm:ss" from an hour up: the 2-hour cooldown must not read as minutes.
    static std::string FormatCountdown(double seconds);

    // Scene settings: the needle's angles at the empty and the full meter ends.
    float MinAngle = -125.0f;
    float MaxAngle = 125.0f;

    engine::GameObject* SpeedArrow = nullptr;
    engine::Slider* ProgressBarImage = nullptr;
    engine::Text* ClockText = nullptr;
    engine::Text* Timer1 = nullptr;
    engine::Text* Timer2 = nullptr;
    engine::Text* Timer3 = nullptr;
    engine::GameObject* Reward1Icon = nullptr;
    engine::GameObject* Reward2Icon = nullptr;
    engine::GameObject* Reward3Icon = nullptr;
    engine::Text* RewardText1 = nullptr;
    engine::Text* RewardText2 = nullptr;
    engine::GameObject* VideoButton = nullptr;
    engine::GameObject* HardCurrencyButton = nullptr;
    engine::GameObject* TimeWarpsButton = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override;
    void Update() override;

private:
    struct Milestone {
        int secondsNeeded;
        int cooldownSeconds;
    };
    static constexpr std::array<Milestone, 3> Milestones{{{Reward1Seconds, Reward1CooldownSeconds},
                                                          {Reward2Seconds, Reward2CooldownSeconds},
                                                          {Reward3Seconds, Reward3CooldownSeconds}}};

    void PayMilestone(int index);
    engine::Text* TimerOf(int index) const;
    engine::GameObject* IconOf(int index) const;
    float TargetAngle(float progress) const;

    PlayerInfoController* _playerInfo = nullptr;
    engine::Clock* _clock = nullptr;
    SaveManager* _saves = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    IGameWindow* _timeWarps = nullptr;

    float _currentMeterProgress = 0.0f;
    float _minTimeSeconds = 0.0f;
    float _maxTimeSeconds = 900.0f;
    std::array<engine::DateTimeOffset, 3> _rewardNextAvailableTime{};
    double _lastUpdateTime = -1.0e9;
};

}  // namespace game
