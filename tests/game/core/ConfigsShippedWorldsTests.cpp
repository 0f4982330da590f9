/*
 * Loads the shipped tables of each listed world through ConfigsManager and checks that they fit
 * together. One parameterised test does the work: creature rows first, then upgrades, player
 * levels and offline brackets, then the spawn rows, and last the quests. The spawn check leans on
 * the creature check, because the number of creature rows sets the range of best levels it asks
 * for. An ASSERT ends the run for that world where later steps would have nothing sound to read,
 * while an EXPECT lets the remaining rows be checked too.
 */
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/CaseName.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Splits "1,2,3"; a piece that is not a whole decimal number becomes -1.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream in(text);
    // An empty text gives an empty list, and a trailing comma adds no piece, so "1,2," gives 1 and
    // 2, while "1,,2" gives 1, -1 and 2.
    for (std::string piece; std::getline(in, piece, ',');) {
        // At most nine digits are accepted, so the largest value is 999999999 and std::stoi cannot
        // overflow a 32-bit int.
        const bool digits = !piece.empty() && piece.size() < 10 &&
                            std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); });
        numbers.push_back(digits ? std::stoi(piece) : -1);
    }
    return numbers;
}

// The parameter is the name of the world's folder under content/.
class ConfigsShippedWorlds : public ::testing::TestWithParam<const char*> {};

// The tables every world ships must load and hold together: the lookups of the
// game index them by level, by upgrade level and by best level reached.
TEST_P(ConfigsShippedWorlds, LoadAndHoldTogether) {
    // Declared before the load, so that the error count at the end covers loading as well as the
    // lookups.
    LogCapture log;
    auto configs = ConfigsManager::Create(FolderTextSource(std::string(PROJECT_SOURCE_ROOT) + "/content/" + GetParam()));
    ASSERT_NE(configs, nullptr) << ::testing::PrintToString(log.Texts(LogLevel::Error));

    const auto& items = configs->GetGameItemsDto().GameItems;
    ASSERT_FALSE(items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("creature row " + std::to_string(i));
        // Creature levels start at 1 and have no gaps: row 0 is level 1, row 4 is level 5.
        EXPECT_EQ(items[i].Level, static_cast<int>(i) + 1);
        EXPECT_GT(items[i].Speed, 0.0f);
        EXPECT_FALSE(items[i].Price.IsZero());
        EXPECT_FALSE(items[i].Earnings.IsZero());
        EXPECT_FALSE(items[i].TopDownViewSpriteName.empty());
        EXPECT_FALSE(items[i].AnimationName.empty());
    }

    const auto& balance = configs->GetBalanceConfigDto();
    ASSERT_FALSE(balance.IncomeUpgradeMultipliersByLevel.empty());
    for (const auto& row : balance.IncomeUpgradeMultipliersByLevel) {
        EXPECT_EQ(row.Color.size(), 6u) << row.Color;
        EXPECT_TRUE(std::all_of(row.Color.begin(), row.Color.end(), [](unsigned char c) { return std::isxdigit(c); }))
            << row.Color;
    }
    ASSERT_FALSE(balance.ShopDiscountUpgradeMultipliersByLevel.empty());
    for (const auto& row : balance.ShopDiscountUpgradeMultipliersByLevel) {
        EXPECT_GT(row.Multiplier, 0.0f);
        EXPECT_LE(row.Multiplier, 1.0f);
    }

    EXPECT_GE(configs->GetPlayerMaxLevel(), 1);
    // Unlike creature rows, player level rows start at level 0, so the index equals the level.
    for (std::size_t i = 0; i < balance.UserLevelsInfo.size(); ++i) EXPECT_EQ(balance.UserLevelsInfo[i].Level, static_cast<int>(i));
    // The top level is left out because nothing follows it; with a maximum of 5, levels 1 to 4 are
    // checked.
    for (int level = 1; level < configs->GetPlayerMaxLevel(); ++level) EXPECT_GT(configs->GetPlayerExpRequiredForLevelUp(level), 0);

    // Starting from 0 also forces the first bracket to have a positive limit.
    int previousLimit = 0;
    for (const auto& row : balance.OfflineEarningsRewards) {
        EXPECT_GT(row.HourUpperLimit, previousLimit) << "brackets must rise";
        previousLimit = row.HourUpperLimit;
    }

    // One spawn row for every best level the player can reach.
    for (int best = 1; best <= static_cast<int>(items.size()); ++best) {
        SCOPED_TRACE("best level " + std::to_string(best));
        const auto* row = configs->GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(best);
        ASSERT_NE(row, nullptr);
        const auto levels = Numbers(row->LevelsToGenerate);
        const auto weights = Numbers(row->Weights);
        // Levels and weights are paired by position, so both lists need the same length.
        ASSERT_EQ(levels.size(), weights.size());
        ASSERT_FALSE(levels.empty());
        // The lower bound also catches the -1 that Numbers gives for a malformed piece; the weight
        // check below does the same.
        for (int level : levels) {
            EXPECT_GE(level, 1);
            EXPECT_LE(level, best);
        }
        for (int weight : weights) EXPECT_GE(weight, 0);
    }

    for (const auto& quest : balance.QuestsInfo) {
        EXPECT_NE(quest.QuestType, QuestType::Unknown) << quest.Id;
        EXPECT_NE(quest.CompleteCriteria.CriteriaType, LogicCriteriaType::None) << quest.Id;
        EXPECT_NE(quest.QuestReward.GameRewardType, GameRewardType::Unknown) << quest.Id;
        EXPECT_FALSE(quest.Text.empty()) << quest.Id;
        // Comparing addresses means the lookup must return this very row, so two quests sharing an
        // id would fail for at least one of them.
        EXPECT_EQ(configs->GetQuestInfoById(quest.Id), &quest);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, ConfigsShippedWorlds, ::testing::Values("dragons", "monsters", "babydragons"),
                         engine::testing::PrintedCaseName());

}  // namespace
}  // namespace game
