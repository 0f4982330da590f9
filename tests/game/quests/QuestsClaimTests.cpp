/*
 * Checks what happens to a quest around its reward: the claim, the single payout, the daily
 * quest's return at local midnight, the claimable signal and the choice of listed achievements. A
 * test usually builds a QuestsWorld from a small table, earns progress through merges and watched
 * ads, then claims with the world's local time. The clock moves only when a test moves it, and a
 * claimed daily quest returns only when Tick runs after that. Tests that restart the world call
 * Save first, so that the claim is part of what is loaded again.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/LogListener.h"
#include "tests/game/quests/QuestsTestWorld.h"

namespace game {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;
using questtest::QuestRow;
using questtest::QuestsWorld;

// Each criterion appears once as a daily quest and once as an achievement, so one merge counts for
// both 1 and 10, and one ad for both 2 and 11. Merge goals need two events and ad goals one. Row
// 11 carries the reward type that cannot be paid.
nlohmann::json DailyTable() {
    return nlohmann::json::array({
        QuestRow(1, "Daily", 1, "GameItemsMerged", 2, 0, "HardCurrency", 10),
        QuestRow(2, "Daily", 1, "RewardedAdsWatched", 1, 0, "SoftCurrency", 700),
        QuestRow(10, "Achievement", 1, "GameItemsMerged", 2, 0, "HardCurrency", 5),
        QuestRow(11, "Achievement", 1, "RewardedAdsWatched", 1, 0, "Unknown", 9),
    });
}

// ---------------------------------------------------------------- the daily return

struct MidnightCase {
    std::string name;
    TimeSpan offset;
    DateTimeOffset claimedAt;  // local time of the claim
    // Time from the claim to a moment still before midnight; it must be shorter than backAfter,
    // because the test later advances the clock by the difference.
    TimeSpan stillWaitingAfter;
    TimeSpan backAfter;  // the time from the claim to the local midnight
};

class QuestsDailyReturn : public ::testing::TestWithParam<MidnightCase> {};

// The frame tick runs all along, as the game loop runs it while the player plays across midnight.
TEST_P(QuestsDailyReturn, AClaimedDailyQuestComesBackAtTheComingLocalMidnight) {
    const MidnightCase& c = GetParam();
    QuestsWorld w(DailyTable(), c.offset);
    // The claim time is written with its local offset but sets the clock as an instant: 23:59 at
    // +02:00 is 21:59 UTC.
    w.world.clock.SetUtcNow(c.claimedAt);
    w.Merge(2);
    w.Merge(2);
    ASSERT_TRUE(w.quests->ClaimQuestReward(1, w.world.clock.LocalNow()));
    // Claiming a daily quest clears its progress at once, not when it returns; an achievement
    // keeps its progress.
    EXPECT_EQ(w.Entry(1).QuestProgress, 0);
    const DateTimeOffset midnight = *w.Entry(1).NextQuestAvailableTime;
    EXPECT_EQ(midnight.Offset(), c.offset) << "midnight of the device's zone";
    EXPECT_EQ(midnight, c.claimedAt + c.backAfter) << "the coming local midnight";
    EXPECT_EQ(midnight.Hour(), 0);

    w.world.clock.Advance(c.stillWaitingAfter);
    w.quests->Tick(w.world.clock.LocalNow());
    EXPECT_TRUE(w.Entry(1).QuestRewardClaimed) << "still waiting";
    // This merge would raise the progress to 1 if the claimed flag did not block counting.
    w.Merge(2);
    EXPECT_EQ(w.Entry(1).QuestProgress, 0) << "a waiting quest counts nothing";

    // Adds just the remainder, for example 1 second after the first 59, so the clock stands
    // exactly on midnight. The quest must be back at that very instant, not only after it.
    w.world.clock.SetUtcNow(w.world.clock.UtcNow() + (c.backAfter - c.stillWaitingAfter));
    w.quests->Tick(w.world.clock.LocalNow());
    EXPECT_FALSE(w.Entry(1).QuestRewardClaimed) << "back at midnight";
    // The old time stays in the entry, so a set time does not mean that the quest is waiting; the
    // claimed flag tells that.
    EXPECT_EQ(w.Entry(1).NextQuestAvailableTime, midnight) << "the time is kept";
    w.Merge(2);
    EXPECT_EQ(w.Entry(1).QuestProgress, 1) << "counts again from 0";
}

// The cases claim one minute before midnight, one minute after it with almost a whole day to wait,
// and in zones where the UTC day differs. At 03:00 with +05:30 it is still 21:30 UTC of the day
// before, so a UTC midnight would come after 2.5 hours instead of 21.
INSTANTIATE_TEST_SUITE_P(
    InTimeZones, QuestsDailyReturn,
    ::testing::Values(
        MidnightCase{"At2359PlusTwo", TimeSpan::FromHours(2), DateTimeOffset(2026, 3, 14, 23, 59, 0, TimeSpan::FromHours(2)),
                     TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1)},
        MidnightCase{"At0001PlusTwo", TimeSpan::FromHours(2), DateTimeOffset(2026, 3, 14, 0, 1, 0, TimeSpan::FromHours(2)),
                     TimeSpan::FromHours(23) + TimeSpan::FromMinutes(58), TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59)},
        // At 22:30 in New York UTC has already passed midnight: the quest must still wait 1:30.
        MidnightCase{"At2230MinusFive", TimeSpan::FromHours(-5), DateTimeOffset(2026, 3, 14, 22, 30, 0, TimeSpan::FromHours(-5)),
                     TimeSpan::FromMinutes(89), TimeSpan::FromMinutes(90)},
        MidnightCase{"At0300PlusFiveThirty", TimeSpan::FromMinutes(330),
                     DateTimeOffset(2026, 3, 14, 3, 0, 0, TimeSpan::FromMinutes(330)), TimeSpan::FromHours(20.9),
                     TimeSpan::FromHours(21)}),
    [](const ::testing::TestParamInfo<MidnightCase>& info) { return info.param.name; });

// 21:00 plus 4 hours is 01:00 the next day, and no tick runs in between. Loading brings the quest
// back still claimed; the first Tick after the restart has to notice that midnight has passed.
TEST(QuestsDailyReturn, AfterARestartPastMidnightTheDailyQuestIsBack) {
    QuestsWorld w(DailyTable());
    w.world.clock.SetUtcNow(DateTimeOffset(2026, 3, 14, 21, 0, 0, TimeSpan::FromHours(2)));
    w.quests->WatchedRewardedAd();
    ASSERT_TRUE(w.quests->ClaimQuestReward(2, w.world.clock.LocalNow()));
    w.Save();

    w.world.clock.Advance(TimeSpan::FromHours(4));
    w.Restart();
    EXPECT_TRUE(w.Entry(2).QuestRewardClaimed) << "as saved";
    w.quests->Tick(w.world.clock.LocalNow());
    EXPECT_FALSE(w.Entry(2).QuestRewardClaimed);
    // The goal of quest 2 is one ad, so a single event makes it claimable again.
    w.quests->WatchedRewardedAd();
    EXPECT_TRUE(w.quests->IsClaimable(w.Entry(2)));
}

TEST(QuestsDailyReturn, WithoutTheDailyEntriesTheTickDoesNothing) {
    QuestsWorld w(DailyTable());
    // Leaves one claimed achievement with no return time as the only active entry, so Tick finds
    // neither daily quest of the table in the list.
    w.SetActive({{10, 2, true, std::nullopt}});
    w.quests->Tick(w.world.clock.LocalNow());
    EXPECT_TRUE(w.Entry(10).QuestRewardClaimed) << "an achievement never comes back";
}

// ---------------------------------------------------------------- claims

struct ClaimCase {
    std::string name;
    int questId;
    // Gain over all three claim attempts together, so a second payout of quest 1 would show as 20
    // instead of 10.
    int hardCurrencyGained;
    std::string money;  // after the claim, from "0"
};

class QuestsClaim : public ::testing::TestWithParam<ClaimCase> {};

// Tries the same claim three times: when it is due, again at once, and after a save and restart.
// The clock stands still throughout, so a daily quest cannot return in between and make a later
// claim valid.
TEST_P(QuestsClaim, AClaimPaysOnceAndASecondClaimPaysNothing) {
    const ClaimCase& c = GetParam();
    QuestsWorld w(DailyTable());
    // The balances before play are the baseline, so the expected gains do not depend on what the
    // player starts with.
    const BigInt moneyBefore = w.player->GetCurrentMoney().Clone();
    const int crystalsBefore = w.player->HardCurrency();
    // Two merges and one ad reach the goal of every row in the table, so the same play serves each
    // case.
    w.Merge(2);
    w.Merge(2);
    w.quests->WatchedRewardedAd();

    EXPECT_TRUE(w.quests->ClaimQuestReward(c.questId, w.world.clock.LocalNow()));
    EXPECT_TRUE(w.Entry(c.questId).QuestRewardClaimed);
    // The second tap during the coins' flight.
    EXPECT_FALSE(w.quests->ClaimQuestReward(c.questId, w.world.clock.LocalNow()));
    w.Save();
    // A claim raised again after a restart.
    w.Restart();
    EXPECT_FALSE(w.quests->ClaimQuestReward(c.questId, w.world.clock.LocalNow()));

    EXPECT_EQ(w.player->HardCurrency() - crystalsBefore, c.hardCurrencyGained);
    const std::optional<BigInt> gained = w.player->GetCurrentMoney().TrySubstract(moneyBefore);
    // The difference is optional and must hold a value before the next line reads it.
    ASSERT_TRUE(gained);
    EXPECT_EQ(gained->ToString(), c.money);
}

INSTANTIATE_TEST_SUITE_P(ByRewardType, QuestsClaim,
                         ::testing::Values(ClaimCase{"DailyHardCurrency", 1, 10, "0"},
                                           ClaimCase{"DailySoftCurrency", 2, 0, "700"},
                                           ClaimCase{"Achievement", 10, 5, "0"}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

TEST(QuestsClaim, AnUnknownRewardTypeIsLoggedGivesNothingAndStaysClaimed) {
    QuestsWorld w(DailyTable());
    const int crystals = w.player->HardCurrency();
    w.quests->WatchedRewardedAd();
    std::vector<std::string> errors;
    std::optional<GameReward> paid;
    {
        // Listens only while the claim runs, so the exact comparison below sees just the errors of
        // that call.
        engine::LogListener listen([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
        paid = w.quests->ClaimQuestReward(11, w.world.clock.LocalNow());
    }
    // A claim that pays nothing still returns its reward and sets the flag; a caller cannot take a
    // returned reward as proof that a balance changed.
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->GameRewardType, GameRewardType::Unknown);
    EXPECT_EQ(errors, std::vector<std::string>{"Trying to give unknown reward type for quest: Unknown, amount: 9"});
    EXPECT_EQ(w.player->HardCurrency(), crystals);
    EXPECT_TRUE(w.Entry(11).QuestRewardClaimed);
}

// One merge of the two needed: the refused claim must leave both the flag and the progress as they
// were.
TEST(QuestsClaim, AQuestNotYetReachedCannotBeClaimed) {
    QuestsWorld w(DailyTable());
    w.Merge(2);
    EXPECT_FALSE(w.quests->ClaimQuestReward(1, w.world.clock.LocalNow()));
    EXPECT_FALSE(w.Entry(1).QuestRewardClaimed);
    EXPECT_EQ(w.Entry(1).QuestProgress, 1);
}

// ---------------------------------------------------------------- the badge's source

TEST(QuestsBadgeSource, TheChangeEventFollowsWhetherAnyRewardIsClaimable) {
    QuestsWorld w(DailyTable());
    std::vector<bool> raised;
    // The subscription is held in a local so that it lasts through all the steps below.
    auto watch = w.quests->OnClaimableRewardAvailableChanged.Subscribe([&](bool value) {
        raised.push_back(value);
        EXPECT_EQ(value, w.quests->IsAnyRewardClaimable()) << "never raised against the state";
    });

    w.Merge(2);
    EXPECT_EQ(raised, std::vector<bool>{}) << "nothing reached yet";
    w.Merge(2);  // the daily and the achievement reach their goal together
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));
    ASSERT_TRUE(w.quests->ClaimQuestReward(1, w.world.clock.LocalNow()));
    // Claiming takes two calls here, ClaimQuestReward and then RewardClaimed with the same id.
    // Only the last raised value is checked after them, so the number of raises is left open.
    w.quests->RewardClaimed(1);
    EXPECT_EQ(raised.back(), true) << "the achievement still waits";
    ASSERT_TRUE(w.quests->ClaimQuestReward(10, w.world.clock.LocalNow()));
    w.quests->RewardClaimed(10);
    EXPECT_EQ(raised.back(), false);
    EXPECT_FALSE(w.quests->IsAnyRewardClaimable());
}

// ---------------------------------------------------------------- the chains listed

struct ListCase {
    std::string name;
    nlohmann::json table;
    // The player's active entries in list order, which decides the order of the rows.
    std::vector<PlayerQuestInfo> entries;
    std::vector<int> listed;
};

class QuestsListedAchievements : public ::testing::TestWithParam<ListCase> {};

TEST_P(QuestsListedAchievements, OneRowPerChainWithItsClaimableGoalFirstThenItsSmallestTarget) {
    // Builds the json directly inside the optional, which keeps json's own implicit conversions
    // out of the choice of constructor.
    QuestsWorld w(std::optional<nlohmann::json>(std::in_place, GetParam().table));
    w.SetActive(GetParam().entries);
    std::vector<int> ids;
    for (const PlayerQuestInfo* entry : w.quests->ListedAchievements()) ids.push_back(entry->QuestId);
    EXPECT_EQ(ids, GetParam().listed);
}

// Quests 101 and 201 share one chain although their criteria differ. The collecting quests form a
// chain per item level: 301 and 302 for level 5, 303 alone for level 3.
nlohmann::json MergeAndVideoChains() {
    return nlohmann::json::array({
        QuestRow(1, "Daily", 1, "GameItemsMerged", 40, 0),
        QuestRow(101, "Achievement", 1, "GameItemsMerged", 50, 0),
        QuestRow(201, "Achievement", 1, "RewardedAdsWatched", 5, 0),
        QuestRow(301, "Achievement", 1, "GameItemsOfLevelCollected", 10, 5),
        QuestRow(302, "Achievement", 1, "GameItemsOfLevelCollected", 25, 5),
        QuestRow(303, "Achievement", 1, "GameItemsOfLevelCollected", 3, 3),
    });
}

PlayerQuestInfo Open(int id, int progress = 0) { return {id, progress, false, std::nullopt}; }
// Progress 1 is below most goals in the table; the claimed flag alone takes the entry out of the
// listing.
PlayerQuestInfo Claimed(int id) { return {id, 1, true, std::nullopt}; }

// In the mixed case 303 opens the first row. 302 opens the second, but 301 takes it because 10 is
// less than 25. 201 opens the third and keeps it against 101, because 5 is less than 50. The
// result is 303, 301, 201.
INSTANTIATE_TEST_SUITE_P(
    ByChain, QuestsListedAchievements,
    ::testing::Values(
        ListCase{"SmallestTargetOfTheSharedGroup", MergeAndVideoChains(), {Open(1), Open(101), Open(201)}, {201}},
        // The player who never watches a video: the merge goal is reached and must show its claim.
        ListCase{"ReachedMergeGoalBeforeTheVideoGoal", MergeAndVideoChains(), {Open(101, 50), Open(201)}, {101}},
        ListCase{"BothReachedTheSmallerFirst", MergeAndVideoChains(), {Open(101, 50), Open(201, 5)}, {201}},
        ListCase{"LevelChainSmallestTarget", MergeAndVideoChains(), {Open(302), Open(301)}, {301}},
        ListCase{"ClaimedGoalGivesTheRowToTheNext", MergeAndVideoChains(), {Claimed(301), Open(302)}, {302}},
        ListCase{"ChainsInTheOrderOfTheirFirstEntry", MergeAndVideoChains(),
                 {Open(1), Open(303), Open(302), Open(201), Open(301), Open(101)}, {303, 301, 201}},
        ListCase{"DailyAndUnknownAreNotListed", MergeAndVideoChains(), {Open(1, 40), Open(999)}, {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// The shipped tables put the merge and the video chains in one group.
TEST(QuestsListedAchievements, TheShippedChainsListTheReachedMergeGoalOfAPlayerWhoNeverWatchesVideos) {
    // Without a table argument the world runs on the shipped configuration, so this test depends
    // on its ids and goals.
    QuestsWorld w;
    for (int i = 0; i < 10; ++i) w.Merge(2);
    ASSERT_TRUE(w.quests->IsAnyRewardClaimable());
    const auto listed = w.quests->ListedAchievements();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front()->QuestId, 100) << "the merge goal of 10, not the video goal of 1";
    EXPECT_TRUE(w.quests->IsClaimable(*listed.front()));
}

}  // namespace
}  // namespace game
