#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "game/core/AdShowResult.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class Clock;
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

class DailyRewardPanelHandler;
class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
class SaveManager;
struct GameSaveDtoV2;
struct Theme;

// The seven-day ladder of crystals, one gift a calendar day (local time),
// doubled for a video. A missed day does not reset the ladder: the gift waits
// from the first local midnight after the last claim until it is taken.
// The day index and the next time live in the global part of the save, so
// every world shares them.
class DailyRewardsWindow : public GameWindow {
public:
    static constexpr int DaysRewardedTotal = 7;
    static constexpr std::array<int, DaysRewardedTotal> HardCurrencyRewards{2, 3, 5, 7, 8, 10, 13};

    static DailyRewardsWindow* Build(engine::GameObject& parent, const Theme& theme);

    // saves: answers its save requests and saves at once after a claim; video and
    // infoMessage may be null (no video button; no no-video message).
    void Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, SaveManager* saves,
                   IRewardedVideo* video, InfoMessageWindowHandler* infoMessage);

    void LoadGameData(GameSaveDtoV2& gameSaveDto);
    void SavegameData(GameSaveDtoV2& gameSaveDto) const;

    bool CanCollect() const;
    // Midnight at the start of tomorrow, local time.
    engine::DateTimeOffset GetNextDayStartTime() const;
    void Collect();
    void CollectForAds();
    void AdViewCallback(AdShowResult result);
    // Pays the day's gift (doubled on request) and moves the ladder on; does
    // nothing when no gift is waiting, so a late video result cannot pay twice.
    void ClaimReward(bool isDoubleReward);
    void UpdateButtonStates();

    int CurrentDayOfRewards() const { return _currentDayOfRewards; }
    engine::DateTimeOffset NextDailyRewardAvailableTime() const { return _nextDailyRewardAvailableTime; }
    // The countdown as shown: "NOW" while a gift waits, else "hh:mm:ss".
    std::string TimerTextNow() const;

    std::string WindowName() const override { return "DailyRewardsWindow"; }

    engine::Event<> CanCollectUpdate;

    std::vector<DailyRewardPanelHandler*> DailyRewardPanels;
    engine::Button* CollectButton = nullptr;
    engine::Button* CollectForAdsButton = nullptr;
    engine::Text* TimerText = nullptr;

protected:
    void OnWindowOpening() override;
    void Update() override;

private:
    void ShowPanels();

    PlayerInfoController* _playerInfo = nullptr;
    const engine::Clock* _clock = nullptr;
    SaveManager* _saves = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    int _currentDayOfRewards = 0;
    // Nothing is collectable until the save is read.
    engine::DateTimeOffset _nextDailyRewardAvailableTime = engine::DateTimeOffset::MaxValue();
    bool _loaded = false;
};

}  // namespace game
