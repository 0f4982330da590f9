/*
 * Checks which events advance which quests, and which quests become active as the player's best
 * item level rises. The progress cases activate a table covering the criteria, play a few events
 * and compare the progress of every quest, including those that must stay at 0. The unlock tests
 * raise the best level on the player and read the resulting list of active entries, where order
 * and kept progress matter as well as membership.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/quests/QuestsTestWorld.h"

namespace game {
namespace {

using questtest::QuestRow;
using questtest::QuestsWorld;

// Every criterion once, so that each event shows whom it counts for.
nlohmann::json CountingTable() {
    // The last number is the item level a collecting quest asks for: 20 counts level 4 and 21
    // level 1. Rows 30 to 33 have a goal of 1 and no case expects them to move, so a single stray
    // count shows.
    return nlohmann::json::array({
        QuestRow(1, "Daily", 1, "GameItemsMerged", 40, 0),
        QuestRow(2, "Daily", 1, "RewardedAdsWatched", 3, 0),
        QuestRow(10, "Achievement", 1, "GameItemsMerged", 5, 0),
        QuestRow(11, "Achievement", 1, "RewardedAdsWatched", 5, 0),
        QuestRow(20, "Achievement", 1, "GameItemsOfLevelCollected", 3, 4),
        QuestRow(21, "Achievement", 1, "GameItemsOfLevelCollected", 3, 1),
        QuestRow(30, "Achievement", 1, "PlayeLevel", 1, 0),
        QuestRow(31, "Achievement", 1, "MaxGameItemReached", 1, 0),
        QuestRow(32, "Achievement", 1, "None", 1, 0),
        QuestRow(33, "Achievement", 1, "QuestFinished", 1, 0),
    });
}

// Must list the same ids as CountingTable; a row missing here would go unchecked.
const std::vector<int> CountingIds = {1, 2, 10, 11, 20, 21, 30, 31, 32, 33};

struct ProgressCase {
    std::string name;
    std::function<void(QuestsWorld&)> play;
    std::map<int, int> expected;  // quest id -> progress; every other quest stays at 0
};

class QuestsProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(QuestsProgress, EachEventAddsOneToTheQuestsItCountsFor) {
    QuestsWorld w(CountingTable());
    // Empties the list first, then activates by level 1, which every row of the table allows, so
    // the cases start from fresh entries.
    w.SetActive({});
    w.quests->AddQuestsToActiveByLevel(1, w.player->QuestsProgress);

    GetParam().play(w);

    for (int id : CountingIds) {
        const auto it = GetParam().expected.find(id);
        // A quest the case does not name is expected at 0, so an event that counts for too many
        // quests fails too.
        EXPECT_EQ(w.Progress(id), it == GetParam().expected.end() ? 0 : it->second) << "quest " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByCriterionAndLevel, QuestsProgress,
    ::testing::Values(
        // Two level-3 creatures make one of level 4: a merge and a level-4 creature collected.
        ProgressCase{"MergeIntoLevel4", [](QuestsWorld& w) { w.Merge(4); }, {{1, 1}, {10, 1}, {20, 1}}},
        ProgressCase{"MergeIntoLevel2", [](QuestsWorld& w) { w.Merge(2); }, {{1, 1}, {10, 1}}},
        ProgressCase{"BoughtLevel1", [](QuestsWorld& w) { w.quests->NewGameItemCollected(1); }, {{21, 1}}},
        ProgressCase{"CollectedLevel4Twice",
                     [](QuestsWorld& w) {
                         w.quests->NewGameItemCollected(4);
                         w.quests->NewGameItemCollected(4);
                     },
                     {{20, 2}}},
        // Level 0 is no creature: it must not count for every level's chain at once.
        ProgressCase{"CollectedLevel0", [](QuestsWorld& w) { w.quests->NewGameItemCollected(0); }, {}},
        ProgressCase{"Video", [](QuestsWorld& w) { w.quests->WatchedRewardedAd(); }, {{2, 1}, {11, 1}}},
        // A new best level counts for nothing, not even the best-level quest.
        ProgressCase{"NewBestLevel", [](QuestsWorld& w) { w.player->UpdateMaxGameItemLevelReached(9); }, {}},
        ProgressCase{"StopsAtTheTarget",
                     [](QuestsWorld& w) {
                         // Seven merges give quest 1 its full 7 of 40, while quest 10 stops at its
                         // goal of 5.
                         for (int i = 0; i < 7; ++i) w.Merge(2);
                     },
                     {{1, 7}, {10, 5}}},
        ProgressCase{"ClaimedCountsNothing",
                     [](QuestsWorld& w) {
                         // Five ads bring quest 11 to its goal; quest 2 sees the same ads and
                         // stops at 3.
                         for (int i = 0; i < 5; ++i) w.quests->WatchedRewardedAd();
                         // A failed assertion here leaves only this lambda, and the progress
                         // checks of the test still run.
                         ASSERT_TRUE(w.quests->ClaimQuestReward(11, w.world.clock.LocalNow()));
                         w.quests->WatchedRewardedAd();
                     },
                     {{2, 3}, {11, 5}}}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// Id 999 has no row in the table. The entry stays in the player's list, but events, the claimable
// check and a claim must all pass over it without a definition.
TEST(QuestsProgressWithoutDefinition, AnEntryWhoseQuestIsNotConfiguredNeverCountsNorClaims) {
    QuestsWorld w(CountingTable());
    w.SetActive({{999, 0, false, std::nullopt}});
    w.Merge(2);
    w.quests->WatchedRewardedAd();
    EXPECT_EQ(w.Progress(999), 0);
    EXPECT_FALSE(w.quests->IsAnyRewardClaimable());
    EXPECT_FALSE(w.quests->ClaimQuestReward(999, w.world.clock.LocalNow()));
}

// ---------------------------------------------------------------- unlocking

struct UnlockCase {
    std::string name;
    // Best level reached in a single jump, so several quests may unlock in one update.
    int newBestLevel;
    std::vector<int> active;  // ids in list order afterwards
};

class QuestsUnlock : public ::testing::TestWithParam<UnlockCase> {};

// The rows are out of order both by id and by unlock level, the third value, so configuration
// order cannot be confused with either. A jump to level 7 gives 305, 303, 304 after the quest
// already active.
TEST_P(QuestsUnlock, ANewBestLevelActivatesEveryQuestUpToItInConfigurationOrder) {
    QuestsWorld w(nlohmann::json::array({
        QuestRow(1, "Daily", 1, "GameItemsMerged", 40, 0),
        QuestRow(305, "Achievement", 7, "GameItemsOfLevelCollected", 3, 5),
        QuestRow(303, "Achievement", 2, "GameItemsOfLevelCollected", 3, 5),
        QuestRow(304, "Achievement", 4, "GameItemsOfLevelCollected", 1, 4),
        QuestRow(306, "Achievement", 9, "GameItemsOfLevelCollected", 3, 9),
    }));
    // Only quest 1 is active, with progress 12, to show that unlocking appends to the list and
    // does not rebuild it.
    w.SetActive({{1, 12, false, std::nullopt}});
    // Creatures of level 4 were collected before the goal unlocked: they do not count for it.
    w.quests->NewGameItemCollected(4);

    w.player->UpdateMaxGameItemLevelReached(GetParam().newBestLevel);

    std::vector<int> ids;
    for (const auto& entry : w.player->QuestsProgress) ids.push_back(entry.QuestId);
    EXPECT_EQ(ids, GetParam().active);
    EXPECT_EQ(w.Progress(1), 12) << "an active quest keeps its progress";
    // Starts at 1 because slot 0 holds quest 1, checked above. Quest 304 needs just one level 4
    // creature, so it would show 1 here if the earlier one counted.
    for (size_t i = 1; i < w.player->QuestsProgress.size(); ++i) {
        EXPECT_EQ(w.player->QuestsProgress[i].QuestProgress, 0);
        EXPECT_FALSE(w.player->QuestsProgress[i].QuestRewardClaimed);
    }
}

// The unlock level is inclusive: level 2 already brings quest 303 and level 4 brings 304.
INSTANTIATE_TEST_SUITE_P(ByBestLevel, QuestsUnlock,
                         ::testing::Values(UnlockCase{"Level1", 1, {1}}, UnlockCase{"Level2", 2, {1, 303}},
                                           UnlockCase{"Level4", 4, {1, 303, 304}},
                                           UnlockCase{"Level7", 7, {1, 305, 303, 304}},
                                           UnlockCase{"Level30", 30, {1, 305, 303, 304, 306}}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

// Each step meets quests that earlier steps activated; a quest added twice would push the size
// past the configured count. The equality also needs every configured quest to unlock by level 40,
// the last step.
TEST(QuestsUnlock, TheBestLevelRisingStepByStepAddsEachQuestOnce) {
    QuestsWorld w;
    const size_t before = w.player->QuestsProgress.size();
    for (int level = 2; level <= 40; ++level) w.player->UpdateMaxGameItemLevelReached(level);
    EXPECT_EQ(w.player->QuestsProgress.size(), w.world.Configs().GetBalanceConfigDto().QuestsInfo.size());
    EXPECT_GT(w.player->QuestsProgress.size(), before);
}

}  // namespace
}  // namespace game
