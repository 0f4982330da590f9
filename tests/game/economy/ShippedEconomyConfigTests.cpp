/*
 * Checks the economy content of three worlds under content/ in the source tree instead of made-up
 * data. Each test runs once for each entry of Worlds, and SetUp loads that world's configs afresh
 * before the test body. The tests then compare rows with their neighbours and tables with each
 * other: prices that rise, merges that pay, reward levels without gaps and a spawn row for each
 * best level. Many loops rely on the position of a row matching its level, and that match is
 * itself checked.
 */
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"

namespace game {
namespace {

// The folder is both the directory under content/ and the name of the test instance, so it may
// hold only letters, digits and underscores. The prefix starts the asset names, such as
// dragon_flier_1 and dragon_1.
struct World {
    const char* folder;
    const char* assetPrefix;
};

// GoogleTest finds this overload by itself and prints the folder when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const World& world, std::ostream* out) { *out << world.folder; }

const World Worlds[] = {{"dragons", "dragon"}, {"monsters", "monster"}, {"babydragons", "babydragon"}};

// The groups are read as base 1000 digits with the lowest first, so the sum starts at the top:
// {500, 1} gives 1, then 1 * 1000 + 500 = 1500. A double rounds very large values, so use this for
// comparing sizes and not for exact sums.
double AsDouble(const BigInt& value) {
    double result = 0;
    auto groups = value.Value();
    // The index is signed because an unsigned one would never drop below zero and end the loop. An
    // empty list gives 0.
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) result = result * 1000 + groups[i];
    return result;
}

// An empty text gives an empty list. A piece that does not start with a number, as in "3,,4",
// makes std::stoi throw, which fails the test.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) values.push_back(std::stoi(piece));
    return values;
}

class ShippedEconomyConfig : public ::testing::TestWithParam<World> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use configs without
    // checking it for null.
    void SetUp() override {
        FolderTextSource source(std::string(PROJECT_SOURCE_ROOT) + "/content/" + GetParam().folder);
        configs = ConfigsManager::Create(source);
        ASSERT_NE(configs, nullptr);
    }
    std::unique_ptr<ConfigsManager> configs;
};

TEST_P(ShippedEconomyConfig, LoadsWithoutASingleLoggedProblem) {
    // SetUp has already loaded these configs with no capture open, so a second manager is built
    // here with the capture in place first.
    engine::LogCapture logs;
    FolderTextSource source(std::string(PROJECT_SOURCE_ROOT) + "/content/" + GetParam().folder);
    ConfigsManager manager(source);
    EXPECT_TRUE(manager.IsConfigsLoaded());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(logs.Texts(engine::LogLevel::Error));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_P(ShippedEconomyConfig, CreatureRowsAreCompleteAndEveryMergePays) {
    const auto& rows = configs->GetGameItemsDto().GameItems;
    ASSERT_GE(rows.size(), 40u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        int level = static_cast<int>(i) + 1;
        SCOPED_TRACE(level);
        EXPECT_EQ(row.Level, level);
        EXPECT_FALSE(row.Name.empty());
        names.insert(row.Name);
        EXPECT_EQ(row.TopDownViewSpriteName, std::string(GetParam().assetPrefix) + "_flier_" + std::to_string(level));
        EXPECT_EQ(row.AnimationName, std::string(GetParam().assetPrefix) + "_" + std::to_string(level));
        EXPECT_GT(row.Speed, 0.0f);
        EXPECT_FALSE(row.Earnings.IsZero());
        EXPECT_GT(row.PriceHardCurrency, 0);
        EXPECT_GT(row.ExperienceForMerging, 0);
        // The first row has nothing below it, and i - 1 would wrap around to a huge index.
        if (i == 0) continue;
        // Earnings times Speed is compared as the rate of income. If the level below makes 10 at
        // speed 1, this one has to come out above 20: 11 at speed 2 gives 22 and passes, 20 at
        // speed 1 does not.
        const auto& below = rows[i - 1];
        EXPECT_GT(row.Price, below.Price);
        EXPECT_GE(row.PriceHardCurrency, below.PriceHardCurrency);
        // One creature of this level must earn more than the two it was merged from.
        EXPECT_GT(AsDouble(row.Earnings) * row.Speed, 2 * AsDouble(below.Earnings) * below.Speed);
    }
    // A set drops repeats, so a name used twice leaves it smaller than the list of rows.
    EXPECT_EQ(names.size(), rows.size());
}

// Entry 0 is the starting point with a multiplier of 1, and entry 1 is the first one with a price
// to check. The sizes are asserted up front because entry 1 is read straight away.
TEST_P(ShippedEconomyConfig, TheFirstUpgradeOfEachTableCostsOne) {
    const auto& balance = configs->GetBalanceConfigDto();
    const auto& income = balance.IncomeUpgradeMultipliersByLevel;
    const auto& discount = balance.ShopDiscountUpgradeMultipliersByLevel;
    ASSERT_GE(income.size(), 2u);
    ASSERT_GE(discount.size(), 2u);
    EXPECT_EQ(income[1].Price.ToString(), "1");
    EXPECT_EQ(discount[1].Price.ToString(), "1");
    EXPECT_FLOAT_EQ(income[0].Multiplier, 1.0f);
    EXPECT_FLOAT_EQ(discount[0].Multiplier, 1.0f);
    for (std::size_t i = 1; i < income.size(); ++i) {
        EXPECT_GT(income[i].Multiplier, income[i - 1].Multiplier);
        EXPECT_GT(income[i].Price, income[i - 1].Price);
    }
    for (const auto& row : income) {
        // The colour is six bare hex digits with no leading sign. The lambda takes unsigned char
        // because std::isxdigit is undefined for negative values.
        EXPECT_EQ(row.Color.size(), 6u);
        EXPECT_TRUE(std::all_of(row.Color.begin(), row.Color.end(), [](unsigned char c) { return std::isxdigit(c); }));
    }
    // Discounts run the other way from income: the multiplier falls from 1 with each entry, yet
    // has to stay above zero.
    for (std::size_t i = 1; i < discount.size(); ++i) {
        EXPECT_LT(discount[i].Multiplier, discount[i - 1].Multiplier);
        EXPECT_GT(discount[i].Multiplier, 0.0f);
        EXPECT_GT(discount[i].Price, discount[i - 1].Price);
    }
}

TEST_P(ShippedEconomyConfig, TheLevelUpBarFindsABlockOfFourRewardLevelsAtEveryLevel) {
    const auto rewards = configs->GetLevelsWithRewards();
    ASSERT_GE(rewards.size(), 4u);
    const int count = static_cast<int>(rewards.size());
    for (int level = 2; level <= configs->GetPlayerMaxLevel(); ++level) {
        SCOPED_TRACE(level);
        // Levels below the fourth reward belong to the first block, even those at or under the
        // first reward level, which the loop below would miss.
        bool found = level < rewards[3].Level;
        // Neighbouring blocks share an end, so the step is 3. With reward levels 2, 5, 8, 12, 15,
        // 18, 22, level 12 falls in the first block (2 < 12 <= 12) and level 13 in the second (12
        // < 13 <= 22). The bound count - 3 keeps i + 3 inside the list.
        for (int i = 0; !found && i < count - 3; i += 3)
            found = rewards[i].Level < level && level <= rewards[i + 3].Level;
        EXPECT_TRUE(found);
    }
    const auto& levels = configs->GetBalanceConfigDto().UserLevelsInfo;
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].Level, static_cast<int>(i));
    // The comparison starts with entries 1 and 2, so entry 0 is held to no order.
    for (std::size_t i = 2; i < levels.size(); ++i) EXPECT_GE(levels[i].Experience, levels[i - 1].Experience);
}

TEST_P(ShippedEconomyConfig, EveryBestLevelHasASpawnRowOfReachedLevels) {
    const int creatureLevels = static_cast<int>(configs->GetGameItemsDto().GameItems.size());
    for (int best = 1; best <= creatureLevels; ++best) {
        SCOPED_TRACE(best);
        const auto* row = configs->GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(best);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->MaxGameItemLevelReached, best);
        auto levels = SplitInts(row->LevelsToGenerate);
        ASSERT_FALSE(levels.empty());
        // A row with a single level has nothing to weigh, so its Weights are not looked at.
        if (levels.size() > 1) {
            EXPECT_EQ(SplitInts(row->Weights).size(), levels.size());
        }
        for (int level : levels) {
            EXPECT_GE(level, 1);
            // Only levels below the best one may spawn, except that level 1 is always allowed:
            // best 1 and best 2 both permit just level 1, and best 7 permits 1 to 6.
            EXPECT_LT(level, std::max(best, 2));
        }
    }
}

TEST_P(ShippedEconomyConfig, OfflineBracketsRiseAndQuestsCoverEveryProgressingCriterion) {
    const auto& balance = configs->GetBalanceConfigDto();
    const auto& brackets = balance.OfflineEarningsRewards;
    ASSERT_FALSE(brackets.empty());
    // The limits have to rise strictly, as two equal ones would leave the later bracket no hours
    // of its own.
    for (std::size_t i = 1; i < brackets.size(); ++i) EXPECT_GT(brackets[i].HourUpperLimit, brackets[i - 1].HourUpperLimit);
    EXPECT_GE(brackets.back().HourUpperLimit, 50);

    const auto* daily1 = configs->GetQuestInfoById(1);
    const auto* daily2 = configs->GetQuestInfoById(2);
    ASSERT_NE(daily1, nullptr);
    ASSERT_NE(daily2, nullptr);
    EXPECT_EQ(daily1->QuestType, QuestType::Daily);
    EXPECT_EQ(daily2->QuestType, QuestType::Daily);
    std::set<LogicCriteriaType> chains;
    const int creatureLevels = static_cast<int>(configs->GetGameItemsDto().GameItems.size());
    for (const auto& quest : balance.QuestsInfo) {
        EXPECT_FALSE(quest.Text.empty());
        EXPECT_GT(quest.CompleteCriteria.CriteriaValue, 0);
        EXPECT_GT(quest.QuestReward.GameRewardValue, 0);
        // Only achievements are collected, so a criterion that appears in daily quests alone does
        // not count as covered. The final comparison is exact: an extra type fails it just as a
        // missing one does.
        if (quest.QuestType == QuestType::Achievement) chains.insert(quest.CompleteCriteria.CriteriaType);
        if (quest.CompleteCriteria.CriteriaType == LogicCriteriaType::GameItemsOfLevelCollected) {
            EXPECT_GE(quest.CompleteCriteria.AdditionalCriteriaValue, 1);
            EXPECT_LE(quest.CompleteCriteria.AdditionalCriteriaValue, creatureLevels);
            // A quest has to unlock no later than the creature level it asks for: one about level
            // 9 creatures may unlock at 9 or earlier.
            EXPECT_LE(quest.UnlockedAtLevel, quest.CompleteCriteria.AdditionalCriteriaValue);
        }
    }
    EXPECT_EQ(chains, (std::set<LogicCriteriaType>{LogicCriteriaType::GameItemsMerged,
                                                   LogicCriteriaType::RewardedAdsWatched,
                                                   LogicCriteriaType::GameItemsOfLevelCollected}));
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedEconomyConfig, ::testing::ValuesIn(Worlds),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace game
