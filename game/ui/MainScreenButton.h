#pragma once

namespace game {

// The main screen's buttons of the windows that are attached to it after it is built.
enum class MainScreenButton {
    SpeedBoost,
    Tier2Exchange,
    Shop,
    Tournament,
    Event,
    DailyRewards,
    FreeGold,
    LuckyWheel,
    Achievements,
    HardCurrencyForAds
};

inline constexpr int MainScreenButtonCount = 10;

}  // namespace game
