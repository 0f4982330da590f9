/*
 * Builds five gift and trading windows and two badges on the main screen, then connects them to
 * one player, clock and video double. The constructor works in stages: build the objects,
 * construct the windows, give each its services, and construct the player last. A test then loads
 * a save, which reaches the windows through LoadWindows, and moves time with SetLocal or Advance.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/UiLayout.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/DailyRewardsAttentionHandler.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/FreeGoldTimedAttentionHandler.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"
#include "game/rewards/LuckySpinWindow.h"
#include "tests/game/rewards/MainScreenWindowsTest.h"

namespace game::dailytest {

using rewardstest::CountingBoard;

// The timed gifts and trading windows under the main screen's popup parent,
// with the two badges. The world's device runs at +02:00 unless a test moves
// it (SetLocal).
class DailyTest : public rewardstest::MainScreenWindowsTest {
protected:
    DailyTest() {
        // The pointers are filled inside this lambda and used right after the call, so it has to
        // run before BuildWindows returns.
        BuildWindows([this] {
            engine::GameObject& popups = Popups();
            daily = DailyRewardsWindow::Build(popups, theme);
            freeGold = FreeGoldTimedWindow::Build(popups, theme);
            wheel = LuckySpinWindow::Build(popups, theme);
            exchange = CurrencyExchangeWindowHandler::Build(popups, theme);
            hardForAds = HardCurrencyForAdsWindowHandler::Build(popups, theme);
            dailyBadge = UiLayout::Box(*screen.SafeArea, "DailyBadge", 0.0f, 0.0f, 40.0f, 40.0f);
            freeGoldButton = UiLayout::Box(*screen.SafeArea, "FreeGoldButtonForTest", 0.0f, 0.0f, 140.0f, 140.0f);
            // Sits under the button rather than the safe area, so it is shown or hidden together
            // with its button.
            freeGoldBadge = UiLayout::Box(*freeGoldButton, "AttentionBadge", 0.0f, 0.0f, 40.0f, 40.0f);
            dailyBadgeHandler = screen.SafeArea->AddComponent<DailyRewardsAttentionHandler>();
            freeGoldBadgeHandler = FreeGoldTimedAttentionHandler::Build(*freeGoldButton, theme);
        });
        ConstructWindows({daily, freeGold, wheel, exchange, hardForAds});
        daily->Construct(player, world.clock, &world.Saves(), &video, screen.InfoMessage);
        freeGold->Construct(player, world.clock, &world.Saves());
        wheel->Construct(player, world.clock, world.random, &world.Saves(), &video, screen.InfoMessage, nullptr);
        exchange->Construct(player);
        hardForAds->Construct(player, world.clock, video, screen.InfoMessage);
        // The condition is constantly true, which leaves the badge to depend on the window's own
        // state.
        dailyBadgeHandler->Construct(*daily, dailyBadge, [] { return true; });
        freeGoldBadgeHandler->Construct(*freeGold, freeGoldBadge, screen.Timers, [] { return true; });
        ConstructPlayer();
    }

    // The device's clock reads this local time at this offset.
    void SetLocal(int year, int month, int day, int hour, int minute, engine::TimeSpan offset) {
        // Both lines need the same offset for the local reading to come out as given: 23:59 at
        // +05:30 is stored as 18:29 UTC and read back as 23:59.
        world.clock.SetLocalOffset(offset);
        world.clock.SetUtcNow(engine::DateTimeOffset(year, month, day, hour, minute, 0, offset));
    }

    // Of the five windows, these two take their timers from the save, so a test must load before
    // it relies on them.
    void LoadWindows(GameSaveDtoV2& save) override {
        daily->LoadGameData(save);
        freeGold->LoadGameData(save);
    }

    // Moves the clock without running a frame. A badge or label that updates per frame needs
    // frames afterwards.
    void Advance(engine::TimeSpan span) { world.clock.Advance(span); }

    DailyRewardsWindow* daily = nullptr;
    FreeGoldTimedWindow* freeGold = nullptr;
    LuckySpinWindow* wheel = nullptr;
    CurrencyExchangeWindowHandler* exchange = nullptr;
    HardCurrencyForAdsWindowHandler* hardForAds = nullptr;
    engine::GameObject* dailyBadge = nullptr;
    engine::GameObject* freeGoldButton = nullptr;
    engine::GameObject* freeGoldBadge = nullptr;
    DailyRewardsAttentionHandler* dailyBadgeHandler = nullptr;
    FreeGoldTimedAttentionHandler* freeGoldBadgeHandler = nullptr;
};

}  // namespace game::dailytest
