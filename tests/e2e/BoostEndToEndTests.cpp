/*
 * Plays the boosts, offline earnings and flying bonus through the whole game, by pointer taps,
 * with a fake ad service and a fake clock. The fixture launches once to get a real save, edits it
 * on disk, and each test then starts from that save. Tests read balances before an action and
 * compare them after it: exactly where no frame is stepped in between, and with bounds where the
 * flying creatures may have earned meanwhile. Objects found in one launch belong to that launch
 * and are looked up again after a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/FakeAds.h"
#include "engine/ui/Text.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/core/BigInt.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/OfflineEarningsWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/rewards/TimewarpBoostWindowHandler.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// Given to the game as its rewarded unit and raised with the fake events, so that both sides speak
// of the same ad.
constexpr const char* AdUnit = "rewarded-unit";

// The first descendant of `root` named `name`, inactive ones included.
engine::GameObject* Descendant(engine::GameObject& root, std::string_view name) {
    // Searches depth first: a match deep inside an earlier child wins over a later sibling, and
    // `root` itself is not considered. Where a name occurs more than once, start from a narrower
    // root.
    engine::Transform& transform = root.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::GameObject& child = *transform.GetChild(i)->GetGameObject();
        if (child.Name() == name) return &child;
        if (engine::GameObject* found = Descendant(child, name)) return found;
    }
    return nullptr;
}

int FreeCells(const GridController& grid) {
    return static_cast<int>(std::count_if(grid.ParkingPlatforms.begin(), grid.ParkingPlatforms.end(),
                                          [](const ParkingPlatform* cell) { return cell && cell->IsFree(); }));
}

// The first operand is taken by value because Add changes the object it is called on; the caller's
// balance stays usable for later comparisons.
BigInt Plus(BigInt a, const BigInt& b) { return a.Add(b); }
BigInt Times(BigInt amount, int factor) { return amount.Multiply(factor); }
// Gives zero when the subtraction yields no value, so a balance that shrank fails a lower bound
// instead of crashing the test.
BigInt Minus(const BigInt& a, const BigInt& b) { return a.TrySubstract(b).value_or(BigInt()); }

// A player past the tutorial with 500 crystals, creatures flying on the board
// and a rewarded video always at hand, played by pointer alone.
class BoostEndToEnd : public ::testing::Test {
protected:
    // The fake ads and their unit id are set before the launch. The first run supplies the list of
    // finished tutorial steps and a save file to edit, and it must have quit before the edit, or
    // its exit save would overwrite the changes.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ads.ready = true;
        game.ads = &ads;
        game.adUnitRewardedId = AdUnit;
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        game.EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            save["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"] = 500;
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
                if (entry["GameEnvironment"] != "Dragons") continue;
                // Four creatures flying, the other cells free.
                auto& cells = entry["PlatformInfoDtos"];
                // Cells 0 to 3 each get a flying creature of level 6, and the rest get null, which
                // clears whatever the first run had parked there.
                for (std::size_t i = 0; i < cells.size(); ++i)
                    cells[i]["ParkedItem"] =
                        i < 4 ? nlohmann::ordered_json{{"Level", 6}, {"IsFlying", true}} : nlohmann::ordered_json();
                entry["MaxGameItemLevelReached"] = 6;
                entry["Level"] = 10;  // fifteen cells
            }
        });
    }

    // Starts the game and lets the first frames (the offer's 0.2 s) pass.
    void Start() {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // The fake ad service outlives a restart of the game, so its initialization is completed
        // once and skipped on later starts.
        if (!ads.initialized) ads.CompleteInitialization();
        game.Step(30);
    }

    // The SDK's events of a video watched to the end, then the reward's confirmation time.
    void WatchTheVideo() {
        // The reward event comes between display and hiding. The 200 frames after them give the
        // game time to confirm and pay, so callers may check the result directly.
        ads.OnRewardedAdDisplayed.Raise(AdUnit);
        ads.OnRewardedAdReceivedReward.Raise(AdUnit);
        ads.OnRewardedAdHidden.Raise(AdUnit);
        game.Step(200);
    }

    bool Tap(engine::GameObject* object) { return object && game.Pointer().TapObject(*object); }
    bool TapChild(engine::Component& window, std::string_view name) {
        return Tap(Descendant(*window.GetGameObject(), name));
    }

    template <class T>
    T* Find() const {
        return game.Active().FindObjectOfType<T>(true);
    }
    PlayerInfoController& Player() const { return game.Main().PlayerInfo(); }
    // Reads the file and not the running game, which shows what would survive if the process died
    // now. Without a Dragons entry the result is zero.
    BigInt SavedMoney() const {
        std::ifstream in(game.SaveFile(), std::ios::binary);
        const auto save = nlohmann::ordered_json::parse(in);
        for (const auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
            if (entry["GameEnvironment"] == "Dragons") return BigInt(entry["Money"].get<std::string>());
        return BigInt();
    }

    // Quits, lets `hours` pass and starts again; the offline window is open after it.
    void ComeBackAfter(double hours) {
        // The clock moves while no game is running, so the next launch sees the gap as an absence.
        game.Quit();
        game.clock.Advance(engine::TimeSpan::FromHours(hours));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        if (!ads.initialized) ads.CompleteInitialization();
        // Must be read before the frames below, as the plain amount is paid by the time the window
        // is open.
        moneyBeforeOffer = Player().GetCurrentMoney();
        // Stops on the first frame that shows the window, after 60 frames at most. `offline` is
        // assigned inside the condition, so it is set even when the window stays closed and the
        // assertion below can use it.
        for (int i = 0; i < 60 && !(offline = Find<OfflineEarningsWindow>())->IsOpened(); ++i) game.Step();
        ASSERT_TRUE(offline->IsOpened()) << "the window greets the player";
        game.Step(180);  // its parts pop in
    }

    // Declared before `game`, which holds a pointer to it: members are destroyed in reverse order,
    // so the ads outlive the game.
    engine::FakeAds ads;
    StartupTestGame game;
    // Set by ComeBackAfter and valid for that launch; a test that restarts the game afterwards has
    // to find the window again.
    OfflineEarningsWindow* offline = nullptr;
    BigInt moneyBeforeOffer;
};

// Two videos at about 150 s each bring the boost near 300 s. That passes the first milestone,
// which pays out a time warp, but not the second.
TEST_F(BoostEndToEnd, TheSpeedBoostButtonSellsTimeForVideosAndThePaidMilestoneAndATimeWarp) {
    Start();
    auto* buttons = Find<MainScreenButtons>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(buttons->Object(MainScreenButton::SpeedBoost)->ActiveSelf()) << "attached";
    ASSERT_TRUE(Tap(buttons->Object(MainScreenButton::SpeedBoost)));
    game.Step(10);
    auto* window = Find<SpeedBoostWindowHandler>();
    ASSERT_TRUE(window->IsOpened());
    const float needleAtRest = window->SpeedArrow->GetTransform().LocalRotation();

    ASSERT_TRUE(Tap(window->VideoButton));
    ASSERT_EQ(ads.showRequests.size(), 1u);
    EXPECT_EQ(ads.showRequests.back().second, "SpeedBoost");
    WatchTheVideo();
    EXPECT_NEAR(window->CurrentTimeSeconds(), 150, 5);

    // Both the reward and the balance are read before the second video, so the payment can be told
    // from what was there already.
    const BigInt milestone1 = Player().GetTimeWarpRewardForHours(SpeedBoostWindowHandler::TimeWarpReward1Hours);
    const BigInt before = Player().GetCurrentMoney();
    ASSERT_TRUE(Tap(window->VideoButton));
    ASSERT_EQ(ads.showRequests.size(), 2u);
    ads.OnRewardedAdDisplayed.Raise(AdUnit);
    ads.OnRewardedAdReceivedReward.Raise(AdUnit);
    ads.OnRewardedAdHidden.Raise(AdUnit);
    // The events are raised by hand here so that the stepping can end as soon as the second top-up
    // shows: one video gives about 150 s, so passing 200 s proves the second.
    for (int i = 0; i < 200 && window->CurrentTimeSeconds() < 200; ++i) game.Step();
    EXPECT_GE(window->CurrentTimeSeconds(), 280) << "two top-ups";
    // A lower bound, because the creatures go on earning during the frames stepped above.
    EXPECT_GE(Player().GetCurrentMoney(), Plus(before, milestone1)) << "milestone 1 paid";
    // A next available time in the future means the milestone was claimed; one that is not later
    // than now means it can still be earned.
    EXPECT_GT(window->RewardNextAvailableTime(1), game.clock.LocalNow()) << "and cooling down";
    EXPECT_LE(window->RewardNextAvailableTime(2), game.clock.LocalNow()) << "milestone 2 not reached";
    game.Step(60);
    EXPECT_NE(window->SpeedArrow->GetTransform().LocalRotation(), needleAtRest) << "the needle moved";
    EXPECT_GT(window->MeterProgress(), 0.3f);

    // A time warp, from the speed boost's window.
    ASSERT_TRUE(Tap(window->TimeWarpsButton));
    game.Step(10);
    auto* warps = Find<TimewarpBoostWindowHandler>();
    ASSERT_TRUE(warps->IsOpened());
    // The first opening ever: the talking person explains the warps; a tap closes the bubble.
    auto* talking = Find<TalkingPersonHandler>();
    ASSERT_NE(talking, nullptr);
    ASSERT_TRUE(talking->IsOpen());
    ASSERT_TRUE(TapChild(*talking, "TapCatcher"));
    game.Step(60);
    ASSERT_FALSE(talking->IsOpen());
    const BigInt warp = Player().GetTimeWarpRewardForHours(4.0f);
    const BigInt beforeWarp = Player().GetCurrentMoney();
    const int crystals = Player().HardCurrency();
    // The search starts at the parent of the first coin icon, which limits it to that offer's own
    // buy button. The test steps no frame between reading the balances and comparing them, so both
    // checks can be exact.
    ASSERT_TRUE(Tap(Descendant(*warps->CoinIcon1->GetTransform().Parent()->GetGameObject(), "BuyButton")));
    EXPECT_EQ(Player().HardCurrency(), crystals - 45);
    EXPECT_EQ(Player().GetCurrentMoney(), Plus(beforeWarp, warp));
    ASSERT_TRUE(TapChild(*warps, "CloseButton"));
    game.Step(10);
    EXPECT_FALSE(warps->IsOpened());

    ASSERT_TRUE(TapChild(*window, "CloseButton"));
    game.Step(10);
    EXPECT_FALSE(window->IsOpened());
}

// The plain amount is paid on arrival and the x3 button adds twice as much: for a plain 100 the
// player gets 100, then 200, which makes 300 in all.
TEST_F(BoostEndToEnd, EightHoursLaterTheOfflineWindowGreetsThePlayerAndX3PaysThreeTimesInAll) {
    Start();
    ComeBackAfter(8.0);
    const BigInt plain = offline->CurrentMoneyToAdd();
    ASSERT_GT(plain, Player().GetTimeWarpRewardForHours(1.0f)) << "hours of earnings";
    EXPECT_EQ(offline->OfflineEarningsText->GetText(), "+" + plain.ToString());
    EXPECT_GE(Player().GetCurrentMoney(), Plus(moneyBeforeOffer, plain)) << "the plain amount is paid on arrival";

    const BigInt beforeBoost = Player().GetCurrentMoney();
    const int crystals = Player().HardCurrency();
    ASSERT_TRUE(TapChild(*offline, "HardCurrencyButton"));
    EXPECT_EQ(Player().HardCurrency(), crystals - OfflineEarningsWindow::HardCurrencyEarningsBoostPrice);
    // Compared before the next frame is stepped, hence exact.
    EXPECT_EQ(Player().GetCurrentMoney(), Plus(beforeBoost, Times(plain, 2))) << "x3 adds the other two";
    game.Step(120);
    EXPECT_FALSE(offline->IsOpened());
    // Measured from the balance before the window opened, so it covers the arrival payment and the
    // boost together.
    const BigInt inAll = Minus(Player().GetCurrentMoney(), moneyBeforeOffer);
    EXPECT_GE(inAll, Times(plain, 3));
    // The slack is six minutes of income. The plain amount was shown above to exceed one hour's,
    // so a payment made twice would break this bound.
    EXPECT_LT(inAll, Plus(Times(plain, 3), Player().GetTimeWarpRewardForHours(0.1f)))
        << "and nothing more than a few laps";
}

TEST_F(BoostEndToEnd, KilledWhileTheOfflineWindowIsOpenTheNextStartHasTheMoneyOnce) {
    Start();
    ComeBackAfter(8.0);
    const BigInt plain = offline->CurrentMoneyToAdd();
    // The save keeps the short text form (two highest groups).
    EXPECT_GE(SavedMoney(), BigInt(Plus(moneyBeforeOffer, plain).ToString())) << "on disk while the window is open";

    // Ends without the exit save that Quit makes, so the next launch sees what was written while
    // the window was open.
    game.End();  // swiped away: no quit, no autosave
    game.clock.Advance(engine::TimeSpan::FromSeconds(20));
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(60);
    EXPECT_FALSE(Find<OfflineEarningsWindow>()->IsOpened()) << "the absence was settled";
    const BigInt money = Player().GetCurrentMoney();
    EXPECT_GE(money, Plus(moneyBeforeOffer, plain));
    // A second payment would bring the balance to at least twice the plain amount above the
    // starting point, which this bound rules out.
    EXPECT_LT(money, Plus(moneyBeforeOffer, Times(plain, 2))) << "once";
}

// Here the game is never restarted: one frame of 3600 s stands for the gap, and the running game
// has to notice it by itself.
TEST_F(BoostEndToEnd, AnAbsenceNoticedWhileTheGameRunsOpensTheOfflineWindow) {
    Start();
    const BigInt before = Player().GetCurrentMoney();
    game.Step(1, 3600.0f);  // the phone resumes the game an hour later
    game.Step(10);
    auto* window = Find<OfflineEarningsWindow>();
    ASSERT_TRUE(window->IsOpened());
    EXPECT_GT(window->CurrentMoneyToAdd(), BigInt());
    EXPECT_GE(Player().GetCurrentMoney(), Plus(before, window->CurrentMoneyToAdd()));
}

TEST_F(BoostEndToEnd, TheFlyingBonusCrossesIsTappedAndItsLootBoxesLandOnTheBoard) {
    // On this sequence the first object brings the loot boxes while cells are still free
    // (the free timed boxes fill the board as the minutes pass).
    game.random = engine::SeededRandom{4};
    Start();
    auto* ufo = Find<FlyingBonusUfoHandler>();
    auto* window = Find<FlyingBonusUfoWindow>();
    ASSERT_NE(ufo, nullptr);
    // The reward is drawn at every opening: close the others and wait for the next object.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Up to 6000 frames, 100 s at 60 frames a second, which leaves some room over the 90 s
        // within which an object is due.
        for (int i = 0; i < 100 * 60 && !ufo->IsActive(); ++i) game.Step();
        ASSERT_TRUE(ufo->IsActive()) << "an object comes within 90 s";
        game.Step(120);  // flying in
        ASSERT_TRUE(Tap(ufo->UfoObject));
        game.Step(5);
        ASSERT_TRUE(window->IsOpened());
        EXPECT_FALSE(ufo->IsActive());
        // Leaves the window open, since the purchase below is made in it. Any other reward is
        // closed unpaid, and the next object draws again.
        if (window->CurrentRewardType() == FlyingBonusUfoWindowRewardType::LootBoxes) break;
        ASSERT_TRUE(TapChild(*window, "CloseButton"));
        game.Step(5);
    }
    ASSERT_EQ(window->CurrentRewardType(), FlyingBonusUfoWindowRewardType::LootBoxes);

    GridController* grid = game.Main().Grid();
    ASSERT_NE(grid, nullptr);
    // Free cells, queue and crystals are read before the purchase, because the checks below work
    // on differences.
    const int freeBefore = FreeCells(*grid);
    const std::size_t queuedBefore = grid->LootBoxesToSpawnWhenAble().size();
    const int crystals = Player().HardCurrency();
    ASSERT_TRUE(TapChild(*window, "HardCurrencyButton"));
    EXPECT_EQ(Player().HardCurrency(), crystals - FlyingBonusUfoWindow::HardCurrencyPrice);
    game.Step(10);
    EXPECT_FALSE(window->IsOpened());
    // A box without room waits in the queue, so boxes on the board and boxes queued must add up to
    // the number sold. If free cells drop from 3 to 1, two have landed and the rest must be
    // waiting.
    const int landed = freeBefore - FreeCells(*grid);
    const int queued = static_cast<int>(grid->LootBoxesToSpawnWhenAble().size() - queuedBefore);
    EXPECT_EQ(landed + queued, FlyingBonusUfoWindow::LootBoxesCount);
    EXPECT_GT(landed, 0) << "on the board";
    auto* splash = Find<BonusEffectSplashScreenWindowHandler>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->CurrentRewardType(), RewardType::LootBox);
}

}  // namespace
}  // namespace game::startuptest
