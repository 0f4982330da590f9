/*
 * Tests the main screen's shared services: the money display that covering windows ask for, the
 * list of open popups, the warning popup, the one-second timer and the texts that mirror the
 * player. Windows call the screen when they open and close, and the tests read the result from its
 * views, the log or the recorded sounds. Time comes from two places, stepped frames and a separate
 * clock, and the countdown of a boost depends on the clock.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainScreenTimersHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using uitest::CoveringWindow;
using uitest::MainScreenTest;

class MainScreenWindows : public MainScreenTest {
protected:
    CoveringWindow* AddCoveringWindow(const std::string& name) { return uitest::AddCoveringWindow(screen, audio, name); }
    // The top-left money and the level are shown in turn: the tests expect one to be hidden while
    // the other is visible.
    bool MoneyOnTop() const { return screen.Main->GetViews().MoneyRoot->ActiveSelf(); }
    bool LevelShown() const { return screen.Main->GetViews().LevelRoot->ActiveSelf(); }
};

// The screen has to remember which windows asked for the money, not just the last request.
// Otherwise closing the first of two would hide it while the second is still open.
TEST_F(MainScreenWindows, TwoMoneyWindowsKeepTheTopLeftMoneyUntilBothClose) {
    LoadPlayer();
    CoveringWindow* shop = AddCoveringWindow("Shop");
    CoveringWindow* wheel = AddCoveringWindow("LuckyWheel");
    EXPECT_FALSE(MoneyOnTop());
    EXPECT_TRUE(LevelShown());

    shop->OpenWindow();
    wheel->OpenWindow();
    EXPECT_TRUE(MoneyOnTop());
    EXPECT_FALSE(LevelShown());
    shop->CloseWindow();
    EXPECT_TRUE(MoneyOnTop()) << "the wheel still covers the board";
    wheel->CloseWindow();
    EXPECT_FALSE(MoneyOnTop());
    EXPECT_TRUE(LevelShown());
    // The whole list is compared, so each open and each close must play exactly one sound, in this
    // order.
    EXPECT_EQ(audio.Sounds, (std::vector<SoundId>{SoundId::ClickBasic, SoundId::ClickBasic, SoundId::ClickCloseWindow,
                                                  SoundId::ClickCloseWindow}));
}

TEST_F(MainScreenWindows, AWindowThatNeverAskedLogsAndTheDisplayFollowsTheRest) {
    LoadPlayer();
    CoveringWindow* shop = AddCoveringWindow("Shop");
    CoveringWindow* stranger = AddCoveringWindow("Stranger");
    shop->OpenWindow();

    // This window was never opened, so its request to hide the money must not cancel the one of
    // the shop. The log carries the window's own name, not the object name "Stranger".
    screen.Main->SetMoneyVisible(false, stranger);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Window is closed, but it was not opened: CoveringWindow"));
    EXPECT_TRUE(MoneyOnTop());
    shop->CloseWindow();
    EXPECT_FALSE(MoneyOnTop());

    // Closing a closed window is refused with its own message and changes nothing.
    logs.Clear();
    audio.Sounds.clear();
    shop->CloseWindow();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Trying to close window CoveringWindow, but it is not opened."));
    EXPECT_TRUE(audio.Sounds.empty());
    EXPECT_FALSE(MoneyOnTop());
}

TEST_F(MainScreenWindows, OpenPopupsAreListedAndClosedExceptTheOneToKeep) {
    LoadPlayer();
    CoveringWindow* shop = AddCoveringWindow("Shop");
    CoveringWindow* wheel = AddCoveringWindow("LuckyWheel");
    EXPECT_FALSE(screen.Main->IsAnyPopupWindowsActive());
    shop->OpenWindow();
    wheel->OpenWindow();
    EXPECT_EQ(screen.Main->GetAllActivePopupWindows().size(), 2u);

    screen.Main->CloseAllPopupWindowsExcept(wheel);
    EXPECT_FALSE(shop->IsOpened());
    EXPECT_TRUE(wheel->IsOpened());
    screen.Main->CloseAllPopupWindowsIfAnyOpened();
    EXPECT_FALSE(screen.Main->IsAnyPopupWindowsActive());
    // Closing in bulk has to release the money display as well, just as closing each window by
    // hand would.
    EXPECT_FALSE(MoneyOnTop());
}

// One row of the table: the warning and its parameter go in, and the other fields say what must
// come out. A row without a popup leaves the term empty, and that term is then not compared.
struct WarningCase {
    WarningMessages warning;
    const char* param;
    bool popup;
    const char* term;
    const char* logged;  // warning log, empty for none
};

class WarningTable : public MainScreenTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningTable, EachWarningShowsItsTermOrNothing) {
    const WarningCase& c = GetParam();
    screen.Main->ShowWarningMessage(c.warning, c.param);
    EXPECT_EQ(screen.Warning->IsShown(), c.popup);
    if (c.popup) {
        EXPECT_EQ(screen.Warning->TextLocalize->Term(), c.term);
    }
    // Tests the first character, so an empty string skips the log check altogether.
    if (*c.logged) {
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, c.logged));
    }
}

// Custom is the row where the parameter itself becomes the term; the Unknown rows show that it is
// ignored there. The cast value 42 must end like Unknown, with a log entry and no popup.
INSTANTIATE_TEST_SUITE_P(
    Values, WarningTable,
    ::testing::Values(WarningCase{WarningMessages::NoFlyingSlots, "", true, "No room on the skyway", ""},
                      WarningCase{WarningMessages::NoFreePlatforms, "", true, "Not enough space", ""},
                      WarningCase{WarningMessages::NotEnoughMoney, "", true, "Not enough money", ""},
                      WarningCase{WarningMessages::ComingSoon, "", true, "Coming soon", ""},
                      WarningCase{WarningMessages::NotEnoughHardCurrency, "", false, "", ""},
                      WarningCase{WarningMessages::Custom, "Window_Shop", true, "Window_Shop", ""},
                      WarningCase{WarningMessages::Unknown, "ignored", false, "",
                                  "Trying to show user Unknown warning message."},
                      WarningCase{static_cast<WarningMessages>(42), "ignored", false, "",
                                  "Trying to show user Unknown warning message."}));

TEST_F(MainScreenTest, ASecondWarningReplacesTheFirstAndRunsItsWholeCycle) {
    screen.Main->ShowWarningMessage(WarningMessages::NotEnoughMoney, "");
    Seconds(1.0f);
    // One second in, the fade of 0.5 s is over and the 1.4 s of full display are still running.
    EXPECT_NEAR(screen.Warning->Opacity(), 1.0f, 1e-3f);

    screen.Main->ShowWarningMessage(WarningMessages::NoFreePlatforms, "");
    EXPECT_EQ(screen.Warning->TextLocalize->Term(), "Not enough space");
    EXPECT_FLOAT_EQ(screen.Warning->Opacity(), 0.0f) << "starts over from transparent";
    Seconds(0.25f);
    // 0.25 s is half of the fade-in. The wide bounds only demand that it is under way, whatever
    // its easing.
    EXPECT_GT(screen.Warning->Opacity(), 0.2f);
    EXPECT_LT(screen.Warning->Opacity(), 0.95f);
    // 0.5 in, 1.4 shown, 0.5 out, 0.5 more: still there just before 2.9 s, gone after.
    Seconds(2.5f);
    // 0.25 s and 2.5 s make 2.75 s since the second warning, just short of 2.9 s. The next 0.2 s
    // lead to 2.95 s, just past it. Had the first warning's timing stayed in force, the popup
    // would have gone earlier.
    EXPECT_TRUE(screen.Warning->IsShown());
    Seconds(0.2f);
    EXPECT_FALSE(screen.Warning->IsShown());
}

TEST_F(MainScreenTest, TheTimerTicksAtMostOncePerSecondOfGameTime) {
    int ticks = 0;
    auto subscription = screen.Timers->TimersUpdated.Subscribe([&] { ++ticks; });
    Frames(1);
    EXPECT_EQ(ticks, 1) << "the first frame ticks";
    Frames(59);
    // Ticks are expected on frames 1 and 61 and on none between, so 60 default frames make up one
    // second.
    EXPECT_EQ(ticks, 1);
    Frames(1);
    EXPECT_EQ(ticks, 2);
    // One long frame of three seconds is one tick, not three.
    Frames(1, 3.0f);
    // Missed seconds are not made up for, so a listener must not count ticks to measure time.
    EXPECT_EQ(ticks, 3);
}

TEST_F(MainScreenTest, TheDisplayFollowsThePlayer) {
    LoadPlayer(3, 0, 25);
    Frames(1);
    const auto& v = screen.Main->GetViews();
    // LoadPlayer is given level 3 and 25 crystals here; the 1,000 is the money the player holds
    // without any being added.
    EXPECT_EQ(v.MoneyText->GetText(), "1,000");
    EXPECT_EQ(v.HardCurrencyText->GetText(), "25");
    EXPECT_EQ(v.LevelText->GetText(), "3");
    EXPECT_EQ(v.IncomeText->GetText(), "0/sec");
    EXPECT_EQ(v.IncomeMultiplierText->GetText(), fmt::format("x{:.2f}", player.GetFullIncomeMultiplier()));
    // The flights' constant bonus already lifts the speed above 1: the display shows it, with the boost's icon.
    EXPECT_EQ(v.SpeedMultiplierContainer->ActiveSelf(), player.GetFullSpeedMultiplier() > 1.01f);
    EXPECT_TRUE(v.SpeedBoostButtonIcon->ActiveSelf());
    EXPECT_FALSE(v.SpeedBoostTimerText->GetGameObject()->ActiveSelf());

    player.AddMoneyNoMultipliers(BigInt(std::string_view("2,500")), true);
    player.AddHardCurrency(5, "test");
    // 1,000 and 2,500 make 3,500. No frame is stepped before this check, so the texts must follow
    // the change at once, including the top-left copy used under covering windows.
    EXPECT_EQ(v.MoneyText->GetText(), "3,500");
    EXPECT_EQ(v.TopLeftMoneyText->GetText(), "3,500");
    EXPECT_EQ(v.HardCurrencyText->GetText(), "30");

    player.AddSpeedBoostTime(125);
    player.InternalUpdate();
    EXPECT_TRUE(screen.Splash->IsShown()) << "a starting boost announces itself";
    EXPECT_EQ(screen.Splash->CurrentRewardType(), RewardType::FlySpeed);
    Seconds(1.0f);
    EXPECT_TRUE(v.SpeedMultiplierContainer->ActiveSelf());
    EXPECT_EQ(v.SpeedMultiplierText->GetText(), fmt::format("x{:.2f}", player.GetFullSpeedMultiplier()));
    EXPECT_FALSE(v.SpeedBoostButtonIcon->ActiveSelf()) << "the timer takes the icon's place";
    // 125 s are 2 minutes and 5 seconds. The second of frames stepped above does not shorten the
    // boost, because only the clock does.
    EXPECT_EQ(v.SpeedBoostTimerText->GetText(), "02:05");
    clock.Advance(engine::TimeSpan::FromSeconds(65));
    Seconds(1.0f);
    // 125 - 65 leaves 60 s. InternalUpdate is not called again by the test; stepping a second of
    // frames is enough to refresh the label.
    EXPECT_EQ(v.SpeedBoostTimerText->GetText(), "01:00");
}

}  // namespace
}  // namespace game
