/*
 * Tests the speed boost window, its milestone rewards and cooldowns, the time warps and the main
 * screen's milestone badge. Most tables put a state into the save, load it, act once or several
 * times, and compare money, crystals, remaining time and display. Added boost time is what links
 * the parts: it moves the needle, pays the milestones it reaches, starts their cooldowns and so
 * hides the badge. Milestone times follow the local clock and the boost's end follows UTC, so the
 * tests set each from its own clock.
 */
#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/MainScreenSpeedBoostRewardIndicator.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game::rewardstest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Returns a reference into the save, so an edit lands in the record about to be loaded. A missing
// entry throws, which fails the test instead of letting it run on an unprepared save.
PlayerInfoSaveEntryDtoV2& Dragons(GameSaveDtoV2& save) {
    for (auto& entry : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList)
        if (entry.GameEnvironment == GameEnvironment::Dragons) return entry;
    throw std::runtime_error("no dragons entry");
}

// ---------------------------------------------------------------- milestones

struct MilestoneCase {
    std::string name;
    int boostSecondsAtStart;          // a boost already running from the save
    std::array<int, 3> cooldownLeft;  // seconds until each milestone is ready again (0: ready)
    int topUps;                       // 150-second top-ups in quick succession
    // Holds one text per top-up, with the milestone numbers in rising order: "123" means one
    // top-up paid all three.
    std::vector<std::string> paid;    // after each top-up: the milestones it paid ("" for none)
    // Applies from the second top-up on; the first one starts from the saved boost as it stands.
    int secondsBetweenTopUps = 0;     // the boost runs on meanwhile (a video)
};

class SpeedBoostMilestones : public RewardsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(SpeedBoostMilestones, PayEachReadyMilestoneTheTopUpReaches) {
    const MilestoneCase& c = GetParam();
    Load(1000, [&](GameSaveDtoV2& save) {
        const auto now = world.clock.LocalNow();
        auto& rewards = save.SpeedBoostRewardsSaveEntryDto;
        rewards.Reward1NextAvailableTime = now.AddSeconds(c.cooldownLeft[0]);
        rewards.Reward2NextAvailableTime = now.AddSeconds(c.cooldownLeft[1]);
        rewards.Reward3NextAvailableTime = now.AddSeconds(c.cooldownLeft[2]);
        Dragons(save).SpeedTimedBonusFinishTime = world.clock.UtcNow().AddSeconds(c.boostSecondsAtStart);
    });
    // Gives the player an income, because the check below expects the money to grow whenever
    // milestone 1 or 2 pays.
    player.AddIncome(BigInt(100));
    std::vector<std::string> paid;
    for (int i = 0; i < c.topUps; ++i) {
        if (i > 0) world.clock.Advance(engine::TimeSpan::FromSeconds(c.secondsBetweenTopUps));
        // Keeps the times from before the purchase. A milestone that pays moves its next time, so
        // a changed time is the sign of a payment. The milestones count from 1 and the array from
        // 0.
        const std::array<engine::DateTimeOffset, 3> before{speedBoost->RewardNextAvailableTime(1),
                                                           speedBoost->RewardNextAvailableTime(2),
                                                           speedBoost->RewardNextAvailableTime(3)};
        const BigInt money = player.GetCurrentMoney();
        const int crystals = player.HardCurrency();
        speedBoost->BuySpeedBoostTimeForHardCurrency();
        std::string step;
        for (int m = 1; m <= 3; ++m)
            if (speedBoost->RewardNextAvailableTime(m) != before[static_cast<std::size_t>(m - 1)])
                step += std::to_string(m);
        paid.push_back(step);
        // Money for 1 and 2, crystals (13 beside the 10 spent) for 3 only.
        EXPECT_EQ(player.GetCurrentMoney() > money, step.find_first_of("12") != std::string::npos) << i;
        // A top-up that pays milestone 3 leaves 3 crystals more than before, -10 + 13; any other
        // leaves 10 fewer. The six top-ups from empty thus end at 1,000 - 60 + 13 = 953.
        EXPECT_EQ(player.HardCurrency(), crystals - 10 + (step.find('3') != std::string::npos ? 13 : 0)) << i;
    }
    EXPECT_THAT(paid, ElementsAreArray(c.paid));
    // 900 seconds is the most the boost can hold, however many top-ups follow each other.
    EXPECT_LE(player.GetSpeedBoostSecondsLeft(), 900);
}

// Reaching a milestone pays only if its cooldown is over: 150 + 150 = 300 reaches milestone 1, but
// with 600 s of cooldown left it pays nothing. 730 + 150 = 880 reaches all three in one step. 850
// + 150 is cut to 900 and still pays milestone 3. With a pause, 150 - 25 + 150 = 275 is enough for
// milestone 1 and 150 - 40 + 150 = 260 is not.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedBoostMilestones,
                         ::testing::Values(
                             // 150, 300 (1), 450, 600 (2), 750, 900 capped (3 only: 1 and 2 cool down).
                             MilestoneCase{"TopUpsFromEmpty", 0, {0, 0, 0}, 6, {"", "1", "", "2", "", "3"}},
                             MilestoneCase{"To880WithAllReady", 730, {0, 0, 0}, 1, {"123"}},
                             MilestoneCase{"Milestone1CoolingDown", 150, {600, 0, 0}, 1, {""}},
                             MilestoneCase{"CappedAt900StillPaysMilestone3", 850, {900, 1800, 0}, 1, {"3"}},
                             // Two video top-ups: 275 s left still reach milestone 1; 260 s do not.
                             MilestoneCase{"TwoTopUpsAVideoApart", 0, {0, 0, 0}, 2, {"", "1"}, 25},
                             MilestoneCase{"TwoTopUpsTooFarApart", 0, {0, 0, 0}, 2, {"", ""}, 40}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, MilestonesArePaidWhateverAddsTheTimeAndMilestone3SavesAtOnce) {
    Load();
    player.AddIncome(BigInt(100));
    // Adds the time on the player directly, so the milestones must answer to the change of time
    // and not to a purchase in the window. No crystals are spent here, which leaves the full 13.
    player.AddSpeedBoostTime(880);  // the lucky wheel or the tutorial, not this window
    EXPECT_EQ(player.HardCurrency(), 13);
    // The test does not save by hand, so what it finds in the record and the file was written by
    // the payment of milestone 3.
    const auto saved = world.SaveFileJson()["SpeedBoostRewardsSaveEntryDto"];
    EXPECT_EQ(world.Saves().GetLatestSaveFile()->SpeedBoostRewardsSaveEntryDto.Reward3NextAvailableTime,
              world.clock.LocalNow().AddSeconds(7200))
        << "the cooldown is in the record that holds the crystals";
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 13);
    EXPECT_FALSE(saved.is_null());
}

TEST_F(RewardsTest, MilestoneTimesSurviveARestart) {
    Load();
    player.AddSpeedBoostTime(300);
    const auto next = speedBoost->RewardNextAvailableTime(1);
    // 300 s reach milestone 1 only, and the immediate save belongs to milestone 3, so this test
    // saves before it reads the record back.
    ASSERT_TRUE(world.Saves().SaveNow());
    auto saves = world.LoadedSaves();
    EXPECT_EQ(saves->GetLatestSaveFile()->SpeedBoostRewardsSaveEntryDto.Reward1NextAvailableTime, next);
}

// ---------------------------------------------------------------- the load check

struct LoadCase {
    std::string name;
    // Counts from 1 to 3; the arrays below are indexed with one less.
    int milestone;
    int savedAhead;     // seconds after now of the saved time
    int expectedAhead;  // seconds after now once loaded
    bool logged;
};

class SpeedBoostLoad : public RewardsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SpeedBoostLoad, ATimeFurtherAheadThanItsCooldownIsCut) {
    const LoadCase& c = GetParam();
    Load(0, [&](GameSaveDtoV2& save) {
        auto& rewards = save.SpeedBoostRewardsSaveEntryDto;
        // Pointers to the three fields let the case choose one by number; the other two keep the
        // times of the save.
        engine::DateTimeOffset* times[3] = {&rewards.Reward1NextAvailableTime, &rewards.Reward2NextAvailableTime,
                                            &rewards.Reward3NextAvailableTime};
        *times[c.milestone - 1] = world.clock.LocalNow().AddSeconds(c.savedAhead);
    });
    // A time beyond one whole cooldown is brought back to exactly one cooldown from now, so a
    // clock once set forward cannot lock a milestone for longer than that.
    EXPECT_EQ(speedBoost->RewardNextAvailableTime(c.milestone), world.clock.LocalNow().AddSeconds(c.expectedAhead));
    // The logged text carries the cooldown of the milestone concerned, so the match also shows
    // that the right limit was used.
    const int cooldowns[3] = {900, 1800, 7200};
    EXPECT_EQ(logs.Contains(engine::LogLevel::Error, "Next speed boost reward is further away then " +
                                                         std::to_string(cooldowns[c.milestone - 1]) +
                                                         " seconds. Should never happen. Set default vaule."),
              c.logged);
}

// The limit itself is allowed: 7,200 s ahead is kept for milestone 3, while 1,801 s for milestone
// 2 is one second too far and becomes 1,800. A time in the past is left as it is and simply means
// ready.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedBoostLoad,
                         ::testing::Values(LoadCase{"Milestone1WithinCooldown", 1, 600, 600, false},
                                           LoadCase{"Milestone1ClockSetForward", 1, 5000, 900, true},
                                           LoadCase{"Milestone2ClockSetForward", 2, 1801, 1800, true},
                                           LoadCase{"Milestone3AWholeCooldownIsKept", 3, 7200, 7200, false},
                                           LoadCase{"Milestone3DaysAhead", 3, 86400 * 3, 7200, true},
                                           LoadCase{"Milestone2InThePast", 2, -100, -100, false}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the speedometer

struct MeterCase {
    std::string name;
    int seconds;
    // The needle runs from 125 degrees when empty to -125 when full: 125 - 250 x seconds / 900, so
    // 450 s gives 0.
    float angle;
    float fill;
    std::string clock;
};

class SpeedBoostMeter : public RewardsTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(SpeedBoostMeter, NeedleAndBarFollowTheTimeLeft) {
    const MeterCase& c = GetParam();
    Load(0, [&](GameSaveDtoV2& save) {
        Dragons(save).SpeedTimedBonusFinishTime = world.clock.UtcNow().AddSeconds(c.seconds);
    });
    // The time is already there when the window opens, so the needle stands at its place at once.
    // It turns only when time is added while the window is open.
    speedBoost->OpenWindow();
    EXPECT_NEAR(speedBoost->SpeedArrow->GetTransform().LocalRotation(), c.angle, 1e-3f);
    EXPECT_NEAR(speedBoost->ProgressBarImage->Value(), c.fill, 1e-4f);
    EXPECT_EQ(speedBoost->ClockText->GetText(), c.clock);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedBoostMeter,
                         ::testing::Values(MeterCase{"Empty", 0, 125.0f, 0.0f, "00:00"},
                                           MeterCase{"Half", 450, 0.0f, 0.5f, "07:30"},
                                           MeterCase{"Full", 900, -125.0f, 1.0f, "15:00"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, TheNeedleTurnsTowardANewTopUpAndTheTimersCountDown) {
    Load(100);
    speedBoost->OpenWindow();
    player.AddSpeedBoostTime(450);
    const float before = speedBoost->SpeedArrow->GetTransform().LocalRotation();
    // No frame has run since the top-up, so the needle still points to empty.
    EXPECT_FLOAT_EQ(before, 125.0f);
    // The place for 450 s is close to 0 degrees, so an angle between 0 and 125 after 0.2 s shows
    // that it is on its way.
    world.Wait(0.2f);
    const float during = speedBoost->SpeedArrow->GetTransform().LocalRotation();
    EXPECT_LT(during, before);
    EXPECT_GT(during, 0.0f) << "turning, not jumping";
    world.Wait(3.0f);
    // 3.2 s have passed in all, which leaves 446.8 s and a target of 125 - 124.1 = 0.9 degrees.
    // The tolerance of 2 degrees allows for the rest of the turn.
    EXPECT_NEAR(speedBoost->SpeedArrow->GetTransform().LocalRotation(), 125.0f - 250.0f * (446.8f / 900.0f), 2.0f);
    // Milestone 1 was paid by the 450 s: its timer shows its cooldown, the others are ready.
    EXPECT_TRUE(speedBoost->Timer1->GetGameObject()->GetTransform().Parent()->GetGameObject()->ActiveSelf());
    // 900 - 3.2 = 896.8 s, and the fraction is dropped: 896 s is 14:56. The timer's parent is what
    // gets shown or hidden, so that is the object asked for its state.
    EXPECT_EQ(speedBoost->Timer1->GetText(), "14:56");  // 900 s from the top-up, 3.2 s ago
    EXPECT_FALSE(speedBoost->Timer2->GetGameObject()->GetTransform().Parent()->GetGameObject()->ActiveSelf());
}

TEST(SpeedBoostCountdown, ShowsHoursOnceAnHourOrMoreIsLeft) {
    EXPECT_EQ(SpeedBoostWindowHandler::FormatCountdown(0), "00:00");
    // Seconds are cut and not rounded, so 899.6 does not show 15:00. Below zero the text stays at
    // 00:00, which covers a cooldown that has just run out.
    EXPECT_EQ(SpeedBoostWindowHandler::FormatCountdown(899.6), "14:59");
    EXPECT_EQ(SpeedBoostWindowHandler::FormatCountdown(3599), "59:59");
    EXPECT_EQ(SpeedBoostWindowHandler::FormatCountdown(7199), "1:59:59") << "not 59:59 for two hours";
    EXPECT_EQ(SpeedBoostWindowHandler::FormatCountdown(-5), "00:00");
}

// ---------------------------------------------------------------- buying

struct BuyCase {
    std::string name;
    int crystals;
    std::optional<AdShowResult> video;  // empty: pay with crystals
    // One purchase adds 150 s whichever way it is paid; a path that was not paid adds none.
    int secondsAdded;
    int crystalsLeft;
    bool noAdsMessage;
};

class SpeedBoostBuying : public RewardsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SpeedBoostBuying, EachPathAddsTimeOnlyWhenPaid) {
    const BuyCase& c = GetParam();
    Load(c.crystals);
    speedBoost->OpenWindow();
    if (c.video) {
        speedBoost->BuySpeedBoostTimeForAds();
        EXPECT_THAT(video.Placements, ElementsAre("SpeedBoost"));
        video.Answer(*c.video);
    } else {
        speedBoost->BuySpeedBoostTimeForHardCurrency();
    }
    // The clock does not move during the test, so the full 150 s can be compared exactly.
    EXPECT_EQ(player.GetSpeedBoostSecondsLeft(), c.secondsAdded);
    EXPECT_EQ(player.HardCurrency(), c.crystalsLeft);
    EXPECT_EQ(NoAdsMessageShown(), c.noAdsMessage);
    // The window stays open after a successful purchase too, so the player can top up again; the
    // offline earnings window closes after its boost.
    EXPECT_TRUE(speedBoost->IsOpened());
}

// Nine crystals are one short of the price, and none are taken. Only the failed video shows the
// message; a skipped one passes without it.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedBoostBuying,
                         ::testing::Values(BuyCase{"Crystals", 10, std::nullopt, 150, 0, false},
                                           BuyCase{"TooFewCrystals", 9, std::nullopt, 0, 9, false},
                                           BuyCase{"VideoFinished", 0, AdShowResult::Finished, 150, 0, false},
                                           BuyCase{"VideoSkipped", 0, AdShowResult::Skipped, 0, 0, false},
                                           BuyCase{"VideoFailed", 0, AdShowResult::Failed, 0, 0, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, TheSpeedBoostWindowClaimsTheMoneyDisplayWhileOpen) {
    Load();
    speedBoost->OpenWindow();
    // The window takes the money display when it opens and has to give it back when it closes, or
    // the display would stay on the main screen.
    EXPECT_TRUE(screen.Main->IsMoneyVisibleOnTopLeft());
    EXPECT_EQ(Count(SoundId::ClickBasic), 1);
    speedBoost->CloseWindow();
    EXPECT_FALSE(screen.Main->IsMoneyVisibleOnTopLeft());
    EXPECT_EQ(Count(SoundId::ClickCloseWindow), 1);
}

// ---------------------------------------------------------------- time warps

struct WarpCase {
    std::string name;
    int warp;
    float hours;
};

class TimeWarpAmounts : public RewardsTest, public ::testing::WithParamInterface<WarpCase> {};

TEST_P(TimeWarpAmounts, HoursOfBaseIncomeAtTheUpgradeWithoutBoosts) {
    const WarpCase& c = GetParam();
    Load(1000);
    player.AddIncome(BigInt(250));
    // 600 s also reach milestones 1 and 2, which pay money. The balance is therefore read further
    // down, after those payments and before the purchase.
    player.AddSpeedBoostTime(600);
    player.AddIncomeBoostTime(600);
    // income x upgrade x 3600 x hours; neither boost, the 0.85 nor the flight bonus counts.
    BigInt expected(250);
    expected.Multiply(player.IncomeUpgradeMultiplier());
    // For four hours this is 3,600 x 4 = 14,400 seconds, so an income of 250 gives 3,600,000 times
    // the upgrade multiplier.
    expected.Multiply(static_cast<int>(3600 * c.hours));
    timeWarps->OpenWindow();
    engine::Text* texts[3] = {timeWarps->MoneyText1, timeWarps->MoneyText2, timeWarps->MoneyText3};
    // The window must promise the same amount that the purchase pays below; both are compared with
    // one expected value.
    EXPECT_EQ(texts[c.warp]->GetText(), "+" + expected.ToString());

    const BigInt before = player.GetCurrentMoney();
    const int crystals = player.HardCurrency();
    if (c.warp == 0) timeWarps->BuyTimeWarp1ForHardCurrency();
    if (c.warp == 1) timeWarps->BuyTimeWarp2ForHardCurrency();
    if (c.warp == 2) timeWarps->BuyTimeWarp3ForHardCurrency();
    BigInt after = before.Clone();
    after.Add(expected);
    EXPECT_EQ(player.GetCurrentMoney(), after);
    EXPECT_EQ(player.HardCurrency(),
              crystals - TimewarpBoostWindowHandler::Warps[static_cast<std::size_t>(c.warp)].price);
    EXPECT_EQ(Count(SoundId::Purchase), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeWarpAmounts,
                         ::testing::Values(WarpCase{"FourHours", 0, 4.0f}, WarpCase{"OneDay", 1, 24.0f},
                                           WarpCase{"TwoDays", 2, 48.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, ATimeWarpWithTooFewCrystalsChangesNothing) {
    // 44 crystals are below the price of the first warp, so the purchase has to stop before it
    // touches money, crystals or sound.
    Load(44);
    player.AddIncome(BigInt(250));
    const BigInt before = player.GetCurrentMoney();
    timeWarps->OpenWindow();
    timeWarps->BuyTimeWarp1ForHardCurrency();
    EXPECT_EQ(player.GetCurrentMoney(), before);
    EXPECT_EQ(player.HardCurrency(), 44);
    EXPECT_EQ(Count(SoundId::Purchase), 0);
    EXPECT_TRUE(timeWarps->IsOpened());
}

TEST_F(RewardsTest, TheTalkingPersonExplainsTheTimeWarpsOnlyTheFirstTimeEver) {
    Load();
    timeWarps->OpenWindow();
    timeWarps->CloseWindow();
    // The second opening must add no further line to the list. The fact is kept with the player's
    // saved notification states, so it outlasts this window.
    timeWarps->OpenWindow();
    EXPECT_THAT(talkingPerson.Terms, ElementsAre("TalkingPersonTimeWarpsWindowOpen"));
    ASSERT_TRUE(world.Saves().SaveNow());
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["NotificationsStatuses"]["OpenedTimeWarpsWindow"],
              true);
}

TEST_F(RewardsTest, TheSpeedBoostWindowOpensTheTimeWarps) {
    Load();
    speedBoost->OpenWindow();
    // Lets two frames run before the tap, which goes through the pointer to the button and not
    // through a direct call.
    Frames(2);
    ASSERT_TRUE(world.pointer.TapObject(*speedBoost->TimeWarpsButton));
    EXPECT_TRUE(timeWarps->IsOpened());
}

}  // namespace
}  // namespace game::rewardstest

namespace game::rewardstest {
namespace {

// The badge follows the record last saved: shown while milestone 3 is ready again.
TEST_F(RewardsTest, TheMilestoneBadgeShowsWhileTheCrystalsAreReady) {
    engine::GameObject* badge = world.scene.CreateGameObject("SpeedBoostRewardIndicator");
    auto* indicator = badge->AddComponent<MainScreenSpeedBoostRewardIndicator>();
    Load();
    // Constructed after the load, because it decides from the saved record whether the badge
    // shows, and it does so at once.
    indicator->Construct(screen.Timers, world.Saves(), world.clock);
    EXPECT_TRUE(badge->ActiveSelf()) << "never paid: ready";
    player.AddSpeedBoostTime(900);  // pays milestone 3 and saves at once
    // The badge is not told about the payment; it looks again on a timer, so the test gives it a
    // little over a second.
    world.Wait(1.1f);
    EXPECT_FALSE(badge->ActiveSelf());
    // The cooldown of 7,200 s began 1.1 s before this wait, so it is over by the end of it.
    world.Wait(7200.0f, 1.0f);
    EXPECT_TRUE(badge->ActiveSelf()) << "two hours later";
}

}  // namespace
}  // namespace game::rewardstest
