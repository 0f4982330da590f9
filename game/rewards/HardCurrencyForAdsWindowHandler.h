#pragma once
#include <string>

#include "engine/core/DateTimeOffset.h"
#include "game/core/AdShowResult.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class Clock;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
struct Theme;

// Crystals for videos on a rising ladder: 1, 2, ... 7 for videos in a row,
// then a pause of ten minutes; ten minutes without a video start it again at
// 1. Nothing is saved: every world visit starts the ladder at 1.
class HardCurrencyForAdsWindowHandler : public GameWindow {
public:
    static constexpr int MinutesUntilRewardReset = 10;
    static constexpr int MaximumReward = 7;
    // _currentReward at this value: the ladder is done until the pause ends.
    static constexpr int LadderFinished = MaximumReward + 1;

    static HardCurrencyForAdsWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // infoMessage may be null.
    void Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, IRewardedVideo& video,
                   InfoMessageWindowHandler* infoMessage);

    void GiveHardCurrencyForAds();
    void AdViewCallback(AdShowResult result);
    void IncreaseCurrentReward();
    void ResetRewardTimer();
    void ResetCurrentRewardIfTimedOut();
    void UpdateCurrentReward();

    int CurrentReward() const { return _currentReward; }

    void CloseWindow() override;
    std::string WindowName() const override { return "HardCurrencyForAdsWindowHandler"; }

    engine::Text* CurrentRewardText = nullptr;
    engine::Text* ButtonTimerText = nullptr;
    engine::GameObject* ButtonDefaultText = nullptr;
    engine::Button* ButtonAds = nullptr;
    // The ladder's progress, 0 .. 1.
    engine::Slider* ProgressBar = nullptr;

protected:
    void OnWindowOpening() override;
    void Update() override;

private:
    PlayerInfoController* _playerInfo = nullptr;
    const engine::Clock* _clock = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    int _currentReward = 1;
    engine::DateTimeOffset _lastUseTime;
};

}  // namespace game
