#pragma once
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {
class Clock;
}  // namespace engine

namespace game {

class IQuestRewardState;
class ITournamentPlace;
class MainScreenWarnings;
class PlayerInfoController;
struct MainScreenViews;

// The head-up display's numbers, bars and badges, kept in step with the player
// state: the per-frame values (money, income, experience) while the screen is
// enabled, the rest for the screen's whole life, and the once-a-second tick's
// timers, badges and tournament place. The quests, the tournament and the clock
// may be handed in later; their displays stay as built until then.
class MainScreenDisplay {
public:
    static constexpr float RankUpdateInterval = 15.0f;
    static constexpr float FreeGameItemSeconds = 300.0f;

    MainScreenDisplay(const MainScreenViews& views, const MainScreenWarnings& warnings);

    // Subscribes for the screen's life and shows the current states.
    void Wire(PlayerInfoController& playerInfo);
    // The per-frame values, while the screen is enabled.
    void Enable();
    void Disable() { _enabled.clear(); }
    void RefreshAll(double gameTime);
    void TimersTick(double gameTime);

    void SetQuestRewardState(IQuestRewardState* quests);
    void SetTournamentPlace(ITournamentPlace* tournament);
    void SetClock(engine::Clock* clock) { _clock = clock; }

private:
    void ShowMoney();
    void ShowIncome();
    void ShowExperience();
    void ShowTier2Currency();
    void ShowHardCurrency();
    void ShowIncomeMultiplier();
    void ShowSpeedButton();
    void ShowQuestBadge();
    void MaxLevelChanged(int level);

    const MainScreenViews& _views;
    const MainScreenWarnings& _warnings;
    PlayerInfoController* _playerInfo = nullptr;
    IQuestRewardState* _quests = nullptr;
    ITournamentPlace* _tournament = nullptr;
    engine::Clock* _clock = nullptr;

    bool _isSpeedBoostActive = false;
    double _lastRankUpdate = -10000.0;

    std::vector<engine::Subscription> _wired;  // for the screen's life
    engine::Subscription _questsChanged;
    std::vector<engine::Subscription> _enabled;  // while enabled
};

}  // namespace game
