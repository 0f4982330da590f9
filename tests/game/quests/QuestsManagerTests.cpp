/*
 * Checks how unlocked quests are merged into a player's active list: new ids go to the end in the
 * order given, and ids already there are left alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/quests/QuestsManager.h"

namespace game {
namespace {

QuestInfoEntryDto Quest(int id, int unlockedAtLevel) {
    QuestInfoEntryDto quest;
    quest.Id = id;
    quest.UnlockedAtLevel = unlockedAtLevel;
    return quest;
}

std::vector<int> IdsOf(const std::vector<PlayerQuestInfo>& quests) {
    std::vector<int> ids;
    for (const auto& q : quests) ids.push_back(q.QuestId);
    return ids;
}

TEST(QuestsManagerAddQuestsToActive, AppendsNewQuestsInTheGivenOrderAndKeepsActiveOnes) {
    const auto claimedAt = engine::DateTimeOffset(2026, 3, 15, 0, 0, 0, engine::TimeSpan::FromHours(2));
    // Progress 3, a claimed reward and a set time differ from a new quest's values, so overwriting
    // quest 2 would show.
    std::vector<PlayerQuestInfo> active = {{2, 3, true, claimedAt}};
    // Out of id order, with an id that is already active and one given twice.
    const std::vector<QuestInfoEntryDto> unlocked = {Quest(11, 5), Quest(2, 1), Quest(1, 1), Quest(11, 5), Quest(10, 3)};

    QuestsManager::AddQuestsToActive(active, unlocked);

    // Traced: 11 is appended, 2 is already active, 1 is appended, the second 11 is skipped and 10
    // is appended.
    EXPECT_EQ(IdsOf(active), (std::vector<int>{2, 11, 1, 10}));
    EXPECT_EQ(active[0], (PlayerQuestInfo{2, 3, true, claimedAt})) << "an active quest keeps its progress";
    for (size_t i = 1; i < active.size(); ++i) {
        EXPECT_EQ(active[i].QuestProgress, 0);
        EXPECT_FALSE(active[i].QuestRewardClaimed);
        EXPECT_FALSE(active[i].NextQuestAvailableTime.has_value());
    }

    QuestsManager::AddQuestsToActive(active, unlocked);
    EXPECT_EQ(active.size(), 4u) << "adding again changes nothing";
}

}  // namespace
}  // namespace game
