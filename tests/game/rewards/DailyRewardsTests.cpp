#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/rewards/DailyRewardPanelHandler.h"
#include "tests/game/rewards/DailyFixture.h"

namespace game::dailytest {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;

// The ladder is due `dueIn` from now (negative: already waiting) at day index `day`.
std::function<void(GameSaveDtoV2&)> Ladder(const engine::Clock& clock, int day, TimeSpan dueIn) {
    return [&clock, day, dueIn](GameSaveDtoV2& save) {
        save.DailyRewardsSaveEntryDto.CurrentDayOfRewards = day;
        save.DailyRewardsSaveEntryDto.NextDailyRewardAvailableTime = clock.LocalNow() + dueIn;
    };
}

// One step of a day on the ladder: let time pass, see whether a gift waits, maybe take it.
struct Step {
    TimeSpan advance;
    bool collectable;
    bool claim;
    int hardCurrencyAfter;
    int dayAfter;
};

struct LadderCase {
    const char* name;
    TimeSpan offset;
    int startHour, startMinute;  // local time on 2026-03-14
    int day;                     // index the save holds, its gift waiting
    std::vector<Step> steps;
};

class LadderAcrossDays : public DailyTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderAcrossDays, GiftsFollowLocalMidnights) {
    const LadderCase& c = GetParam();
    SetLocal(2026, 3, 14, c.startHour, c.startMinute, c.offset);
    Load(0, Ladder(world.clock, c.day, -TimeSpan::FromMinutes(1)));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        Advance(step.advance);
        EXPECT_EQ(daily->CanCollect(), step.collectable);
        if (step.claim) daily->Collect();
        EXPECT_EQ(player.HardCurrency(), step.hardCurrencyAfter);
        EXPECT_EQ(daily->CurrentDayOfRewards(), step.dayAfter);
    }
}

const TimeSpan Now = TimeSpan::Zero();
const TimeSpan Minute = TimeSpan::FromMinutes(1);
const TimeSpan Second = TimeSpan::FromSeconds(1);

INSTANTIATE_TEST_SUITE_P(
    Days, LadderAcrossDays,
    ::testing::Values(
        // Day 3 taken at 23:59 in India: day 4 waits at local midnight, a minute later (UTC is still at 18:30).
        LadderCase{"ClaimAt2359NextAtLocalMidnight", TimeSpan::FromMinutes(330), 23, 59, 2,
                   {{Now, true, true, 5, 3},
                    {Minute - Second, false, true, 5, 3},
                    {Second * 2, true, true, 12, 4}}},
        // West of UTC the day changes at local midnight, not at UTC's (which passed hours ago).
        LadderCase{"WestOfUtcWaitsForLocalMidnight", -TimeSpan::FromHours(8), 20, 0, 0,
                   {{Now, true, true, 2, 1},
                    {TimeSpan::FromHours(3), false, false, 2, 1},
                    {TimeSpan::FromHours(1) + Second, true, false, 2, 1}}},
        // A player who takes day 2 and comes back a week later gets day 3, once.
        LadderCase{"MissedWeekKeepsTheLadder", TimeSpan::FromHours(2), 12, 0, 1,
                   {{Now, true, true, 3, 2},
                    {TimeSpan::FromDays(7), true, true, 8, 3},
                    {Minute, false, true, 8, 3}}},
        // The seventh day pays 13 and the ladder starts again at day 1 the next day.
        LadderCase{"SeventhDayAndAfter", TimeSpan::FromHours(2), 9, 0, 6,
                   {{Now, true, true, 13, 0},
                    {TimeSpan::FromHours(15) + Second, true, true, 15, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, TheVideoDoublesTheGiftAndTheSeventhWrapsWithEveryPanelClaimed) {
    Load(0, Ladder(world.clock, 6, -Minute));
    daily->OpenWindow();
    daily->CollectForAds();
    ASSERT_THAT(video.Placements, ::testing::ElementsAre("daily_reward"));
    video.Answer(AdShowResult::Finished);
    EXPECT_EQ(player.HardCurrency(), 26);
    EXPECT_EQ(daily->CurrentDayOfRewards(), 0);
    // Until midnight every card shows taken, the seventh marked as today.
    daily->CloseWindow();
    daily->OpenWindow();
    for (int i = 0; i < DailyRewardsWindow::DaysRewardedTotal; ++i) {
        EXPECT_EQ(daily->DailyRewardPanels[i]->State(), DailyRewardPanelState::Claimed) << i;
        EXPECT_EQ(daily->DailyRewardPanels[i]->IsToday(), i == 6) << i;
    }
    // Saved at once: the file holds the crystals and the ladder.
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 26);
    EXPECT_EQ(world.SaveFileJson()["DailyRewardsSaveEntryDto"]["CurrentDayOfRewards"], 0);
}

struct VideoCase {
    const char* name;
    AdShowResult result;
    int hardCurrency;
    bool noAdsMessage;
};

class DailyVideo : public DailyTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DailyVideo, PaysOnlyForAFinishedVideo) {
    Load(0, Ladder(world.clock, 2, -Minute));
    daily->OpenWindow();
    daily->CollectForAds();
    video.Answer(GetParam().result);
    EXPECT_EQ(player.HardCurrency(), GetParam().hardCurrency);
    EXPECT_EQ(NoAdsMessageShown(), GetParam().noAdsMessage);
}

INSTANTIATE_TEST_SUITE_P(Results, DailyVideo,
                         ::testing::Values(VideoCase{"Finished", AdShowResult::Finished, 10, false},
                                           VideoCase{"Skipped", AdShowResult::Skipped, 0, false},
                                           VideoCase{"Failed", AdShowResult::Failed, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A video result that comes after the gift was already taken (the spinner gave
// up, the player tapped Claim) pays nothing more that day.
TEST_F(DailyTest, ALateVideoResultDoesNotPayASecondGift) {
    Load(0, Ladder(world.clock, 0, -Minute));
    daily->OpenWindow();
    daily->CollectForAds();
    daily->Collect();
    ASSERT_EQ(player.HardCurrency(), 2);
    video.Answer(AdShowResult::Finished);
    EXPECT_EQ(player.HardCurrency(), 2);
    EXPECT_EQ(daily->CurrentDayOfRewards(), 1);
}

TEST_F(DailyTest, DamagedLadderValuesAreCorrectedWithTheirErrors) {
    Load(0, Ladder(world.clock, 9, TimeSpan::FromDays(3)));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Next daily reward is further away then 1 day. Should never happen. Set default vaule."));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "_currentDayOfRewards is not wthing the expected bonds (9). "
                                                       "Should never happen. Set default vaule."));
    EXPECT_EQ(daily->CurrentDayOfRewards(), 0);
    EXPECT_EQ(daily->NextDailyRewardAvailableTime(), daily->GetNextDayStartTime());
}

TEST_F(DailyTest, TheBadgeShowsWhileAGiftWaitsAndClearsWhenTaken) {
    Load(0, Ladder(world.clock, 0, -Minute));
    Frames(2);
    EXPECT_TRUE(dailyBadge->ActiveSelf());
    daily->OpenWindow();
    daily->Collect();
    EXPECT_FALSE(dailyBadge->ActiveSelf());
}

// ---------------------------------------------------------------- free gold

TEST_F(DailyTest, FreeGoldPaysNineMinutesOfIncomeAndWaitsTenMinutesAcrossARestart) {
    Load(0, [this](GameSaveDtoV2& save) {
        save.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime = world.clock.LocalNow() - Minute;
    });
    player.AddIncome(BigInt(100));
    const BigInt before = player.GetCurrentMoney();
    const BigInt expected = player.GetTimeWarpRewardForHours(FreeGoldTimedWindow::TimeWarpRewardHours);
    freeGold->OpenWindow();
    EXPECT_EQ(freeGold->GoldAmountText->GetText(), "+" + expected.ToString());
    freeGold->Collect();
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(before).Add(expected));
    freeGold->Collect();  // the timer runs: nothing more
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(before).Add(expected));
    EXPECT_EQ(freeGold->GetTimeLeftForNextReward(), "10:00");

    // A restart five minutes later reads the same timer from the file.
    Advance(TimeSpan::FromMinutes(5));
    FreeGoldTimedWindow* again = nullptr;
    {
        engine::Scene::ActivationBatch batch(world.scene);
        again = FreeGoldTimedWindow::Build(*screen.Main->GetViews().PopupWindowsParent, theme);
    }
    auto saves = world.LoadedSaves();
    again->Construct(player, world.clock, saves.get());
    again->LoadGameData(*saves->GetLatestSaveFile());
    EXPECT_FALSE(again->CanCollect());
    EXPECT_EQ(again->GetTimeLeftForNextReward(), "05:00");
    Advance(TimeSpan::FromMinutes(5) + Second);
    EXPECT_TRUE(again->CanCollect());
}

TEST_F(DailyTest, FreeGoldTooFarAheadIsCorrectedToTenMinutes) {
    Load(0, [this](GameSaveDtoV2& save) {
        save.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime = world.clock.LocalNow() + TimeSpan::FromMinutes(20);
    });
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Next free gold reward is further away then 600 seconds. Should never happen. Set default vaule."));
    EXPECT_EQ(freeGold->NextFreeGoldAvailableTime(), world.clock.LocalNow() + TimeSpan::FromMinutes(10));
}

TEST_F(DailyTest, FreeGoldBadgeOrCountdownOnTheButton) {
    Load(0, [this](GameSaveDtoV2& save) {
        save.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime = world.clock.LocalNow() + TimeSpan::FromMinutes(3);
    });
    Frames(2);
    EXPECT_FALSE(freeGoldBadge->ActiveSelf());
    EXPECT_TRUE(freeGoldBadgeHandler->TimerPlate->ActiveSelf());
    EXPECT_EQ(freeGoldBadgeHandler->TimerText->GetText(), "03:00");
    Advance(TimeSpan::FromMinutes(3) + Second);
    world.AdvanceSeconds(1.1f);
    EXPECT_TRUE(freeGoldBadge->ActiveSelf());
    EXPECT_FALSE(freeGoldBadgeHandler->TimerPlate->ActiveSelf());
}

}  // namespace
}  // namespace game::dailytest
