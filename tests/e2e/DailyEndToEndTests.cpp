/*
 * Plays the daily gift, lucky wheel, currency exchange, side menu and free gold through the whole
 * game by pointer. Each test begins on the main screen with a save of known balances, and time
 * passes by stepping frames or by moving the fake clock between runs. Start looks up the main
 * screen's buttons anew at each launch, so it must run after the game was ended. Wheel tests take
 * a snapshot of the player's state before and after a spin and check the difference for whichever
 * sector was drawn. The last test renders the finished screen to an image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TextKey.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/DailyRewardPanelHandler.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/rewards/LuckySpinWindow.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// The starting balance that the expected amounts build on: the first daily gift, for example,
// makes it 10 + 2 = 12.
constexpr int Crystals = 10;

// A player past the tutorial, who has seen the lucky wheel's speech, with 10
// crystals and 1M of money in every world, plays on the main screen by
// pointer; the fake clock moves with the frames and between runs.
class DailyEndToEnd : public ::testing::Test {
protected:
    // The balances are written into the save before the first real start, so the game loads them
    // like any player's.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(game.SaveAPlayerPastTheTutorial([](nlohmann::ordered_json& save) {
            nlohmann::ordered_json& global = save["GlobalPlayerInfoSaveEntryDto"];
            global["HardCurrency"] = Crystals;
            global["NotificationsStatuses"]["OpenedLuckySpinWindow"] = true;
            for (nlohmann::ordered_json& world : global["PlayerInfoSaveEntrysList"]) world["Money"] = "1000000";
        }));
        Start();
    }

    void Start() {
        // The buttons found here belong to this launch. A restart replaces the objects, so
        // `buttons` is looked up again each time.
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Step(5);
        buttons = Find<MainScreenButtons>();
        ASSERT_NE(buttons, nullptr);
    }
    // The next start of the game after `hours` away.
    void RestartAfterHours(double hours) {
        game.Quit();
        game.clock.Advance(engine::TimeSpan::FromHours(hours));
        Start();
    }

    template <class T>
    T* Find() const {
        return game.Active().FindObjectOfType<T>(true);
    }
    // A null object gives false and not a crash, so a missing button shows up as a failed
    // assertion in the test.
    bool Tap(const engine::GameObject* object) { return object && game.Pointer().TapObject(*object); }
    bool Tap(const engine::Button* button) { return button && Tap(button->GetGameObject()); }
    // The ten frames after the tap let the window react, so callers can check it at once. They are
    // stepped even when the tap failed.
    bool TapButton(MainScreenButton id) {
        const bool tapped = Tap(buttons->Object(id));
        game.Step(10);
        return tapped;
    }
    bool BadgeShown(MainScreenButton id) const { return buttons->Badge(id)->ActiveSelf(); }
    PlayerInfoController& Player() const { return game.Main().PlayerInfo(); }
    int HardCurrency() const { return Player().HardCurrency(); }

    // What each sector pays, as the player's state shows it, so that a test holds whatever the draw.
    struct Prizes {
        int HardCurrency = 0;
        BigInt Money;
        bool IncomeBoost = false;
        int SpeedBoostSeconds = 0;
    };
    // Balances and boosts are copied by value, so a snapshot stays as it was while the game goes
    // on.
    Prizes Now() const {
        return {HardCurrency(), Player().GetCurrentMoney(), Player().IsIncomeBoostActive(),
                Player().GetSpeedBoostSecondsLeft()};
    }
    // `after` holds the prize of `sector` over `before` (crystals already net of a price).
    static void ExpectPaid(int sector, const Prizes& before, const Prizes& after) {
        // Names the drawn sector in any failure below, since the draw differs between runs and the
        // line alone would not tell which prize was expected.
        SCOPED_TRACE("sector " + std::to_string(sector) + " " + LuckySpinWindow::GetNameFromRewardItemNumber(sector));
        // Checked for whichever sector was drawn: sector 2 adds 20 crystals, and the others must
        // leave the crystals alone.
        EXPECT_EQ(after.HardCurrency, before.HardCurrency + (sector == 2 ? 20 : 0));
        if (sector == 0 || sector == 4) {
            EXPECT_GT(after.Money, before.Money);
        }
        if (sector == 3) {
            EXPECT_TRUE(after.IncomeBoost);
        }
        if (sector == 5) {
            // A lower bound and not an exact figure, as the boost may already have run for some
            // seconds when the snapshot is taken.
            EXPECT_GE(after.SpeedBoostSeconds, before.SpeedBoostSeconds + 140);
        }
    }
    // Uses EXPECT because ASSERT needs a function that returns void, and this one returns the
    // wheel.
    LuckySpinWindow& OpenWheel() {
        EXPECT_TRUE(TapButton(MainScreenButton::LuckyWheel));
        auto* wheel = Find<LuckySpinWindow>();
        EXPECT_TRUE(wheel->IsOpened());
        return *wheel;
    }

    StartupTestGame game;
    MainScreenButtons* buttons = nullptr;
};

TEST_F(DailyEndToEnd, TheDailyGiftIsCollectedFromItsButtonAndTomorrowsWaitsAfterARestartADayLater) {
    ASSERT_TRUE(buttons->Object(MainScreenButton::DailyRewards)->ActiveSelf());
    EXPECT_TRUE(BadgeShown(MainScreenButton::DailyRewards)) << "a new player's first gift waits";

    ASSERT_TRUE(TapButton(MainScreenButton::DailyRewards));
    auto* daily = Find<DailyRewardsWindow>();
    ASSERT_TRUE(daily->IsOpened());
    EXPECT_EQ(daily->DailyRewardPanels[0]->State(), DailyRewardPanelState::CanBeClaimed);
    ASSERT_TRUE(Tap(daily->CollectButton));
    game.Step(5);

    // The first day's gift is 2 crystals: 10 + 2 = 12.
    EXPECT_EQ(HardCurrency(), Crystals + 2);
    EXPECT_FALSE(BadgeShown(MainScreenButton::DailyRewards));
    EXPECT_FALSE(daily->CollectButton->IsInteractable());
    // The tap still has to reach the disabled button; what must not happen is a second payment.
    ASSERT_TRUE(Tap(daily->CollectButton));
    game.Step(5);
    EXPECT_EQ(HardCurrency(), Crystals + 2) << "one gift a day";

    // Killed an hour later with no save of its own: the claim saved itself.
    game.Step(60, 60.0f);
    // Ends without an exit save. The 60 frames of 60 s each make one hour, and the 23 hours below
    // complete the day.
    game.End();
    game.clock.Advance(engine::TimeSpan::FromHours(23));
    Start();
    EXPECT_GE(HardCurrency(), Crystals + 2) << "kept (the day's other crystal gift may come on top)";
    // Read afresh after the restart, because another crystal gift may have been added; day two's 3
    // crystals can then be checked exactly.
    const int before = HardCurrency();
    EXPECT_TRUE(BadgeShown(MainScreenButton::DailyRewards)) << "tomorrow's gift";
    ASSERT_TRUE(TapButton(MainScreenButton::DailyRewards));
    // The window of the previous launch is gone, so the old pointer must not be used.
    daily = Find<DailyRewardsWindow>();
    ASSERT_TRUE(daily->IsOpened());
    EXPECT_EQ(daily->DailyRewardPanels[0]->State(), DailyRewardPanelState::Claimed);
    EXPECT_EQ(daily->DailyRewardPanels[1]->State(), DailyRewardPanelState::CanBeClaimed);
    ASSERT_TRUE(Tap(daily->CollectButton));
    game.Step(5);
    EXPECT_EQ(HardCurrency(), before + 3) << "day two";
    EXPECT_FALSE(BadgeShown(MainScreenButton::DailyRewards));
}

// Follows one spin by frame count at 60 frames a second: still turning at 3 s, stopped shortly
// after 7 s, and paid by then but not before.
TEST_F(DailyEndToEnd, AFreeSpinTurnsForFourToSevenSecondsAndPaysWhenItStops) {
    LuckySpinWindow& wheel = OpenWheel();
    ASSERT_TRUE(wheel.FreeSpinButton->GetGameObject()->ActiveInHierarchy()) << "a new player's free spin";
    const Prizes before = Now();
    // Read just before the press with no frame stepped in between, so the next free spin can be
    // compared to the exact time.
    const engine::DateTimeOffset pressed = game.clock.UtcNow();
    ASSERT_TRUE(Tap(wheel.FreeSpinButton));
    ASSERT_TRUE(wheel.IsSpinning());
    // The sector is already drawn at the press. It is kept here because both the resting angle and
    // the prize are checked against it.
    const int sector = wheel.SpinningSector();
    EXPECT_EQ(Player().FreeLuckySpinAvailabilityTime, pressed.AddHours(24)) << "24 hours from the press";

    game.Step(60 * 3);
    EXPECT_TRUE(wheel.IsSpinning()) << "still turning after 3 s";
    EXPECT_EQ(HardCurrency(), before.HardCurrency);
    // The paid button is tapped in mid-turn, which must neither take the price nor start another
    // spin.
    ASSERT_TRUE(Tap(wheel.HardCurrencyButton));
    EXPECT_EQ(HardCurrency(), before.HardCurrency) << "a press while it turns costs nothing";

    // Together with the 180 frames above this makes 430, ten more than the 420 of the longest turn
    // of 7 s.
    game.Step(60 * 4 + 10);
    EXPECT_FALSE(wheel.IsSpinning());
    const float rotation = wheel.SpinnableObject->GetTransform().LocalRotation();
    // The remainder drops the full turns. Sectors are 60 degrees apart, so sector 4 rests at 240:
    // a rotation of 1680 is four turns and 240.
    EXPECT_NEAR(std::fmod(rotation, 360.0f), sector * 60.0f, 0.5f) << "stopped on the drawn sector";
    ExpectPaid(sector, before, Now());
    EXPECT_FALSE(wheel.FreeSpinButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(wheel.NextFreeSpinAvailableTimerText->GetGameObject()->ActiveInHierarchy());
}

TEST_F(DailyEndToEnd, APaidSpinWithTheGamePausedMidTurnPaysOnceAfterTheRestart) {
    LuckySpinWindow& wheel = OpenWheel();
    ASSERT_TRUE(Tap(wheel.HardCurrencyButton));
    ASSERT_TRUE(wheel.IsSpinning());
    const int sector = wheel.SpinningSector();
    // Taken after the press, so the price is already off and ExpectPaid sees the prize alone.
    Prizes before = Now();
    EXPECT_EQ(before.HardCurrency, Crystals - LuckySpinWindow::HardCurrencyPrice) << "paid at the press";

    game.Step(60);
    // The spin has to be settled while this event is raised, as no further frame is stepped before
    // the checks.
    game.project->Application().OnApplicationPause.Raise(true);  // the Home button, a second into the turn
    EXPECT_FALSE(wheel.IsSpinning()) << "stopped and paid before the save";
    const Prizes paid = Now();
    ExpectPaid(sector, before, paid);
    // With no exit save, the next launch depends on what was stored at the pause.
    game.End();  // and the phone ends the paused game

    Start();
    EXPECT_EQ(HardCurrency(), paid.HardCurrency) << "paid once, price once";
    // The draw decides which prize can be checked. Money may have grown since, so it gets a lower
    // bound.
    if (sector == 0 || sector == 4) {
        EXPECT_GE(Player().GetCurrentMoney(), paid.Money);
    }
    if (sector == 3) {
        EXPECT_TRUE(Player().IsIncomeBoostActive());
    }
    if (sector == 5) {
        // The boost may only have run down a little. A second payment would add at least 140 s and
        // break the upper bound, and a lost one would break the lower.
        EXPECT_LE(Player().GetSpeedBoostSecondsLeft(), paid.SpeedBoostSeconds) << "not a second boost";
        EXPECT_GT(Player().GetSpeedBoostSecondsLeft(), paid.SpeedBoostSeconds - 10);
    }
    EXPECT_FALSE(Find<LuckySpinWindow>()->IsSpinning());
}

// The balance is compared exactly at the end, so no money may be earned during the frames of this
// test.
TEST_F(DailyEndToEnd, Tier2CurrencyIsBoughtForATypedAmountFromTheCurrencyPill) {
    ASSERT_TRUE(TapButton(MainScreenButton::Tier2Exchange));
    auto* exchange = Find<CurrencyExchangeWindowHandler>();
    ASSERT_TRUE(exchange->IsOpened());
    const BigInt money = Player().GetCurrentMoney();
    const BigInt tier2 = Player().GetTier2Currency();

    ASSERT_TRUE(Tap(exchange->InputAmount->GetGameObject()));
    // Keys and text go straight to the event system, which passes them to the field that the tap
    // above has focused.
    engine::EventSystem& events = *engine::EventSystem::FindIn(game.Active());
    events.ProcessKey(engine::TextKey::Backspace);
    events.ProcessText("-5");
    game.Step(2);
    EXPECT_FALSE(exchange->BuyButton->IsInteractable()) << "junk buys nothing";
    // Two backspaces cover both characters typed before, so that the new amount starts from an
    // empty field; the text check below confirms it.
    events.ProcessKey(engine::TextKey::Backspace);
    events.ProcessKey(engine::TextKey::Backspace);
    events.ProcessText("37");
    game.Step(2);
    EXPECT_EQ(exchange->InputAmount->GetText(), "37");
    ASSERT_TRUE(exchange->BuyButton->IsInteractable());
    ASSERT_TRUE(Tap(exchange->BuyButton));
    game.Step(5);

    BigInt tier2After = tier2;
    tier2After.Add(BigInt(37));
    EXPECT_EQ(Player().GetTier2Currency(), tier2After);
    // Each unit costs DefaultRate, so 37 units cost 37 times that, which the fixture's million has
    // to cover.
    BigInt price(37 * CurrencyExchangeWindowHandler::DefaultRate);
    EXPECT_EQ(Player().GetCurrentMoney(), *money.TrySubstract(price));
}

// This fixture gives the game no ads, so the entries that pay for videos must stay hidden and the
// rest of the layout must close up around them.
TEST_F(DailyEndToEnd, TheSideMenusGiftEntryOpensTheDailyGiftAndCrystalsForVideosWaitForAnAdsSdk) {
    ASSERT_TRUE(game.Tap("MainUiCanvas/SafeArea/SideMenuButton"));
    game.Step(30);
    auto* menu = Find<SideMenuWindowHandler>();
    ASSERT_TRUE(menu->IsOpened());
    EXPECT_FALSE(menu->EntryObject(SideMenuWindowHandler::Entry::HardCurrencyForVideo)->ActiveSelf())
        << "no videos in this run: nothing to watch";
    EXPECT_FALSE(buttons->Object(MainScreenButton::HardCurrencyForAds)->ActiveSelf());
    ASSERT_TRUE(menu->EntryObject(SideMenuWindowHandler::Entry::DailyRewards)->ActiveSelf());
    ASSERT_TRUE(Tap(menu->EntryObject(SideMenuWindowHandler::Entry::DailyRewards)));
    game.Step(30);
    EXPECT_FALSE(menu->IsOpened());
    auto* daily = Find<DailyRewardsWindow>();
    ASSERT_TRUE(daily->IsOpened());
    EXPECT_FALSE(daily->CollectForAdsButton->GetGameObject()->ActiveSelf());
    // With the video button hidden the claim button should sit in the middle, and half of a 1080
    // wide screen is 540.
    const auto claim = engine::testing::PointerDriver::ScreenCenterOf(*daily->CollectButton->GetGameObject());
    ASSERT_TRUE(claim.has_value());
    EXPECT_NEAR(claim->x, 540.0f, 2.0f) << "the claim button alone, in the middle";
    ASSERT_TRUE(Tap(daily->CollectButton));
    EXPECT_EQ(HardCurrency(), Crystals + 2);
}

// The main screen as the root attaches the gifts: the daily gift taken (no
// badge), free gold counting down under its button, the wheel's badge for its
// video spins; written beside the other screenshots (docs/ shows a copy).
TEST_F(DailyEndToEnd, TheMainScreenWithTheGiftsAttached) {
    ASSERT_TRUE(TapButton(MainScreenButton::FreeGold));
    ASSERT_TRUE(Tap(Find<FreeGoldTimedWindow>()->CollectButton));
    game.Step(10);
    // Closed by a direct call and not by a tap, since the test is about the resulting screen and
    // not the closing.
    Find<FreeGoldTimedWindow>()->CloseWindow();
    ASSERT_TRUE(TapButton(MainScreenButton::DailyRewards));
    ASSERT_TRUE(Tap(Find<DailyRewardsWindow>()->CollectButton));
    Find<DailyRewardsWindow>()->CloseWindow();
    // 60 x 95 frames are 95 s, which takes a countdown of 10:00 to 8:25.
    game.Step(60 * 95);  // free gold's countdown at 8:25, the fliers landed
    EXPECT_FALSE(BadgeShown(MainScreenButton::FreeGold));
    EXPECT_FALSE(BadgeShown(MainScreenButton::DailyRewards));

    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    ASSERT_NE(backend, nullptr);
    // Backend and rasterizer are handed to the renderer as plain pointers, so both are created
    // first and outlive it.
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(game.Active());
    backend->Present();
    // Climbs two folders up from the shipped data: /a/b/c gives /a/screenshots.
    const std::filesystem::path folder =
        std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // Checks that the image could be written; its content is not compared with anything.
    EXPECT_TRUE(backend->SaveScreenshot((folder / "main_screen_gifts.png").string()));
}

}  // namespace
}  // namespace game::startuptest
