/*
 * Checks what the lookups of a loaded ConfigsManager return inside their tables, at the edges and
 * beyond them, and which lines they log on the way. Tests on the fixture share one constant
 * manager, while the others load small or empty tables from memory. Outside a table a lookup gives
 * null, an empty string, a neutral value or the nearest row, depending on the table, so each test
 * states the fallback together with its message. A LogCapture is opened just before the lookup it
 * watches, because the expected texts are compared with the captured lines as a whole.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/CaseName.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "tests/game/core/ConfigsTestSources.h"

namespace game {
namespace {

using configtest::FixtureFolder;
using configtest::MemoryTextSource;
using engine::LogCapture;
using engine::LogLevel;
using ::testing::ElementsAre;

// The fixture folder: 3 creature levels; income 1, 1.5, 2.25; discount 1, 0.9,
// 0.75; player levels 0..4 (experience 0, 10, 25, 60, 150; hard currency at 2
// and 4); offline brackets below 1, 3 and 24 hours at 0.5, 0.3, 0.1; random
// rows for best levels 1, 2 and 4; quests 7, 3 and 12.
const ConfigsManager& Fixture() {
    // Loaded once, at the first call, and then shared by the tests of this program; const access
    // keeps them from changing it for each other. That first call may happen while a LogCapture is
    // open, as in ConfigsItemLookup, whose found levels expect no lines at all, so loading the
    // fixture has to be silent. It also has to succeed, as the pointer is dereferenced right away.
    static const std::unique_ptr<ConfigsManager> configs = ConfigsManager::Create(FolderTextSource(FixtureFolder()));
    return *configs;
}

// A loaded manager whose tables are all empty.
std::unique_ptr<ConfigsManager> EmptyTables() {
    // Both texts are needed even for empty tables, since a missing one fails the load; "{}" is a
    // valid root with no lists.
    MemoryTextSource source;
    source.Put("GameItems.json", "{}").Put("Balance.json", "{}");
    return ConfigsManager::Create(source);
}

// The one line logged at `level`, "" when there is none.
std::string OnlyLine(const LogCapture& log, LogLevel level) {
    // Two or more lines also give "", so an expected message matches only when it was logged
    // exactly once.
    const auto lines = log.Texts(level);
    return lines.size() == 1 ? lines[0] : std::string();
}

struct ItemLevelCase {
    int level;
    std::optional<std::string> name;  // none: absent
};

class ConfigsItemLookup : public ::testing::TestWithParam<ItemLevelCase> {};

TEST_P(ConfigsItemLookup, GivesTheRowOfTheLevelOrAbsentWithTheError) {
    const auto& c = GetParam();
    LogCapture log;
    const GameItemDto* row = Fixture().GetGameItemConfigByLevel(c.level);
    const std::string sprite = Fixture().GetSpiteNameById(c.level);
    const std::string animation = Fixture().GetSkeletonDataById(c.level);
    // The 3 is the fixture's row count, so adding a creature there changes this text.
    const std::string error = "Trying to get GameItem config for an itemlevel(" + std::to_string(c.level) +
                              ") that is not defined.(known items: 3).";
    if (c.name) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name, *c.name);
        EXPECT_EQ(row->Level, c.level);
        EXPECT_EQ(sprite, "dragon_" + std::to_string(c.level) + "_top");
        EXPECT_EQ(animation, "dragon_" + std::to_string(c.level));
        EXPECT_EQ(log.Lines().size(), 0u);
    } else {
        EXPECT_EQ(row, nullptr);
        EXPECT_EQ(sprite, "");
        EXPECT_EQ(animation, "");
        // One error for each of the three calls above: the row, the sprite and the animation
        // lookup each report the bad level.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>(3, error));
    }
}

// Levels count from 1, so 0 is already outside, 1 and 3 are the first and last rows, and 4 is one
// past the end.
INSTANTIATE_TEST_SUITE_P(Levels, ConfigsItemLookup,
                         ::testing::Values(ItemLevelCase{-1, std::nullopt}, ItemLevelCase{0, std::nullopt},
                                           ItemLevelCase{1, "Ember"}, ItemLevelCase{3, "Blaze"},
                                           ItemLevelCase{4, std::nullopt}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a gtest case name, so the level goes
                             // through CaseName; the index keeps the names unique whatever that
                             // returns.
                             return "Case" + std::to_string(info.index) + "_Level" +
                                    engine::testing::CaseName(std::to_string(info.param.level));
                         });

struct UpgradeCase {
    int level;
    float income;
    std::string color;
    float discount;
    bool outOfTable;
};

class ConfigsUpgradeLookup : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(ConfigsUpgradeLookup, GivesTheRowOrTheNeutralFallbackWithTheError) {
    const auto& c = GetParam();
    const std::string level = std::to_string(c.level);
    {
        // Each lookup gets a capture of its own. With a shared one, the errors of an out-of-table
        // level would add up to several lines and OnlyLine would give "".
        LogCapture log;
        EXPECT_FLOAT_EQ(Fixture().GetIncomeMultiplierFromUpgradeLevel(c.level), c.income);
        EXPECT_EQ(OnlyLine(log, LogLevel::Error),
                  c.outOfTable ? "Trying to get income upgradeLevel info(" + level + ") that is not in config. count(3);" : "");
    }
    {
        LogCapture log;
        EXPECT_EQ(Fixture().GetColorForIncomeUpgradeLevel(c.level), c.color);
        EXPECT_EQ(OnlyLine(log, LogLevel::Error),
                  c.outOfTable ? "Trying to get income upgradeLevel info(" + level + ") that is not in config. count(3);" : "");
    }
    {
        LogCapture log;
        EXPECT_FLOAT_EQ(Fixture().GetShopDiscountMultiplierFromUpgradeLevel(c.level), c.discount);
        EXPECT_EQ(OnlyLine(log, LogLevel::Error),
                  c.outOfTable ? "Trying to get discount upgradeLevel info(" + level + ") that is not in config. count(3);"
                               : "");
    }
}

// Upgrade levels count from 0, unlike creature levels, so 2 is the last of the three rows and 3 is
// the first level outside. The fallback equals row 0 in all three values, so only the logged error
// tells level 3 from level 0.
INSTANTIATE_TEST_SUITE_P(Levels, ConfigsUpgradeLookup,
                         ::testing::Values(UpgradeCase{0, 1.0f, "FFFFFF", 1.0f, false},
                                           UpgradeCase{1, 1.5f, "00FF7F", 0.9f, false},
                                           UpgradeCase{2, 2.25f, "1E90FF", 0.75f, false},
                                           // Past the table: no income bonus, white, and no discount (not free).
                                           UpgradeCase{3, 1.0f, "FFFFFF", 1.0f, true},
                                           UpgradeCase{-1, 1.0f, "FFFFFF", 1.0f, true}),
                         [](const auto& info) {
                             return "Case" + std::to_string(info.index) + "_Level" +
                                    engine::testing::CaseName(std::to_string(info.param.level));
                         });

struct PlayerLevelCase {
    int level;
    int expectedRow;
    std::string warning;
    std::string error;
};

class ConfigsPlayerLevels : public ::testing::TestWithParam<PlayerLevelCase> {};

// The table has a row for level 0, but this lookup does not give it: 0 and -5 both end at row 1
// with a warning. Levels past the end, such as 5 and 90, end at row 4 with an error.
TEST_P(ConfigsPlayerLevels, ClampTheLevelIntoTheTable) {
    const auto& c = GetParam();
    LogCapture log;
    const auto& row = Fixture().GetPlayerLevelsInfoForLevel(c.level);
    EXPECT_EQ(row.Level, c.expectedRow);
    EXPECT_EQ(OnlyLine(log, LogLevel::Warning), c.warning);
    EXPECT_EQ(OnlyLine(log, LogLevel::Error), c.error);
    // Called after the log checks, so that a line it may log cannot disturb OnlyLine. It clamps in
    // the same way: level 90 needs the 150 of row 4.
    EXPECT_EQ(Fixture().GetPlayerExpRequiredForLevelUp(c.level), row.Experience);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ConfigsPlayerLevels,
    ::testing::Values(PlayerLevelCase{0, 1, "Trying to get playerLevelsinfo for level(0) lower than 1.", ""},
                      PlayerLevelCase{-5, 1, "Trying to get playerLevelsinfo for level(-5) lower than 1.", ""},
                      PlayerLevelCase{1, 1, "", ""}, PlayerLevelCase{3, 3, "", ""}, PlayerLevelCase{4, 4, "", ""},
                      PlayerLevelCase{5, 4, "", "Trying to get playerLevelsinfo for level(5) larger than maximum(4)."},
                      PlayerLevelCase{90, 4, "",
                                      "Trying to get playerLevelsinfo for level(90) larger than maximum(4)."}),
    [](const auto& info) {
        return "Case" + std::to_string(info.index) + "_Level" +
               engine::testing::CaseName(std::to_string(info.param.level));
    });

TEST(ConfigsPlayerLevelTable, MaximumCapAndRewardLevels) {
    // The maximum is the highest level, 4, and not the number of rows, which is 5 because the
    // table starts at level 0.
    EXPECT_EQ(Fixture().GetPlayerMaxLevel(), 4);
    EXPECT_EQ(Fixture().GetMaxPlayerExperience(), 150);
    std::vector<int> rewarded;
    for (const auto& row : Fixture().GetLevelsWithRewards()) rewarded.push_back(row.Level);
    EXPECT_THAT(rewarded, ElementsAre(2, 4));
}

TEST(ConfigsPlayerLevelTable, EmptyTableFallsBackWithoutReadingOutsideIt) {
    auto configs = EmptyTables();
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->GetPlayerMaxLevel(), -1);
    EXPECT_EQ(configs->GetMaxPlayerExperience(), 1);
    EXPECT_TRUE(configs->GetLevelsWithRewards().empty());
    LogCapture log;
    // With a maximum of -1, level 1 counts as too high and not as too low, hence an error and no
    // warning. There is no last row to clamp to, so the reference leads to a record of zeros.
    const auto& row = configs->GetPlayerLevelsInfoForLevel(1);
    EXPECT_EQ(row.Level, 0);
    EXPECT_EQ(row.Experience, 0);
    EXPECT_EQ(OnlyLine(log, LogLevel::Error), "Trying to get playerLevelsinfo for level(1) larger than maximum(-1).");
}

TEST(ConfigsOfflineEarnings, PercentFollowsTheBracketOfTheHour) {
    struct Case {
        int hour;
        float percent;
    };
    // A limit is exclusive: hour 0 is below 1 and pays 0.5, hour 1 already belongs to the next
    // bracket and pays 0.3, and hour 24 is past the last limit and pays nothing. A negative hour
    // pays like hour 0.
    const std::vector<Case> cases = {{-3, 0.5f}, {0, 0.5f}, {1, 0.3f}, {2, 0.3f},  {3, 0.1f},
                                     {12, 0.1f}, {23, 0.1f}, {24, 0.0f}, {25, 0.0f}, {1000, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Fixture().GetOfflineRewardPercentForHour(c.hour), c.percent) << c.hour;

    auto empty = EmptyTables();
    EXPECT_FLOAT_EQ(empty->GetOfflineRewardPercentForHour(0), 0.0f);
}

TEST(ConfigsOfflineEarnings, WalksFromTheLastRowDown) {
    // Rows out of order show the walk: it stops at the first row (from the end)
    // whose limit is not above the hour, and pays the row visited before it.
    MemoryTextSource source;
    source.Put("GameItems.json", "{}")
        .Put("Balance.json", R"({"OfflineEarningsRewards": [
            {"HourUpperLimit": 10, "RewardMultiplier": 0.4},
            {"HourUpperLimit": 2, "RewardMultiplier": 0.2},
            {"HourUpperLimit": 5, "RewardMultiplier": 0.3}]})");
    auto configs = ConfigsManager::Create(source);
    ASSERT_NE(configs, nullptr);
    // The walk meets the limits 5, 2 and 10 in that order. For hour 3, 5 is above it, then 2 is
    // not, so the row of 5 pays 0.3. For hour 6 the walk ends at 5 with no row passed and pays 0,
    // although the limit 10 is never compared.
    EXPECT_FLOAT_EQ(configs->GetOfflineRewardPercentForHour(1), 0.4f);  // no row stops the walk
    EXPECT_FLOAT_EQ(configs->GetOfflineRewardPercentForHour(3), 0.3f);  // stops at limit 2
    EXPECT_FLOAT_EQ(configs->GetOfflineRewardPercentForHour(6), 0.0f);  // the last row already stops it
}

struct RandomRowCase {
    int maxLevelReached;
    std::optional<int> expectedRow;  // MaxGameItemLevelReached of the row given, none: absent
    std::string warning;
};

class ConfigsRandomGeneration : public ::testing::TestWithParam<RandomRowCase> {};

TEST_P(ConfigsRandomGeneration, PicksTheRowForTheBestLevelReached) {
    const auto& c = GetParam();
    LogCapture log;
    const auto* row = Fixture().GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(c.maxLevelReached);
    if (c.expectedRow) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->MaxGameItemLevelReached, *c.expectedRow);
    } else {
        EXPECT_EQ(row, nullptr);
    }
    // An absent row within the range is no reason to warn: for 3 the result is null and the
    // expected warning is "".
    EXPECT_EQ(OnlyLine(log, LogLevel::Warning), c.warning);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The range check uses the number of rows, and only then is a row matched by its own
// MaxGameItemLevelReached. The fixture rows are for 1, 2 and 4, so 3 passes the check but matches
// nothing, while 0 and -2 fall back to the first row.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigsRandomGeneration,
    ::testing::Values(
        RandomRowCase{0, 1,
                      "Trying to get wrong informations from config. Requested GameItem random generation level is too "
                      "low: 0"},
        RandomRowCase{-2, 1,
                      "Trying to get wrong informations from config. Requested GameItem random generation level is too "
                      "low: -2"},
        RandomRowCase{1, 1, ""}, RandomRowCase{2, 2, ""},
        RandomRowCase{3, std::nullopt, ""},  // within range, no row for it
        // Above the row count (3) gives the last row even though that row is for level 4 itself.
        RandomRowCase{4, 4,
                      "Trying to get wrong informations from config. Requested GameItem random generation level is too "
                      "high: 4"},
        RandomRowCase{5, 4,
                      "Trying to get wrong informations from config. Requested GameItem random generation level is too "
                      "high: 5"}),
    [](const auto& info) {
        return "Case" + std::to_string(info.index) + "_Best" +
               engine::testing::CaseName(std::to_string(info.param.maxLevelReached));
    });

TEST(ConfigsRandomGenerationTable, EmptyTableGivesAbsentForEveryValue) {
    auto configs = EmptyTables();
    for (int value : {-1, 0, 1, 7}) {
        // A fresh capture for each value makes the count below one warning per lookup. With no
        // first or last row to fall back to, the result is null.
        LogCapture log;
        EXPECT_EQ(configs->GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(value), nullptr) << value;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << value;
    }
}

TEST(ConfigsQuests, LookUpByIdAndAbsentForUnknownIds) {
    const auto* quest = Fixture().GetQuestInfoById(3);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Text, "ACHIEVEMENT_COLLECT_LEVEL");
    // Comparing addresses shows that no copy is made, so the pointer is good only as long as the
    // manager's records are.
    EXPECT_EQ(quest, &Fixture().GetBalanceConfigDto().QuestsInfo[1]) << "the lookup shares the loaded record";
    ASSERT_NE(Fixture().GetQuestInfoById(12), nullptr);
    EXPECT_EQ(Fixture().GetQuestInfoById(12)->CompleteCriteria.CriteriaValue, 3);

    LogCapture log;
    // 0 and 1 would be valid positions in this table of three, so null for them shows that the
    // argument is matched against Id and not used as an index. Unlike an unknown creature level,
    // an unknown id logs nothing.
    for (int id : {0, 1, 8, -7}) EXPECT_EQ(Fixture().GetQuestInfoById(id), nullptr) << id;
    EXPECT_TRUE(log.Lines().empty()) << "an unknown quest id is not a failure";
}

}  // namespace
}  // namespace game
