/*
 * Loads the creature and balance tables from their two JSON texts and checks the records,
 * defaults, events and log lines that come out. A text source, either the fixture folder or a
 * MemoryTextSource filled by the test, goes into ConfigsManager, whose Create gives a loaded
 * manager or null and whose Load reports success as a bool. The parameterized broken cases pair
 * one bad text with a valid one and expect a single logged error and no records kept.
 * FolderTextSource is also tested by itself, for the names it accepts and the bytes it returns. A
 * LogCapture has to be opened before the call whose messages it counts.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/TempFolder.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "tests/game/core/ConfigsTestSources.h"

namespace game {
namespace {

using configtest::FixtureFolder;
using configtest::MemoryTextSource;
using engine::LogCapture;
using engine::LogLevel;
using ::testing::HasSubstr;

TEST(ConfigsLoading, ReadsEveryRecordOfTheFixtureFolder) {
    LogCapture log;
    auto configs = ConfigsManager::Create(FolderTextSource(FixtureFolder()));
    ASSERT_NE(configs, nullptr);
    EXPECT_TRUE(configs->IsConfigsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The size is asserted before a row is indexed, because a failed EXPECT would carry on and
    // read rows that are not there.
    const auto& items = configs->GetGameItemsDto().GameItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Name, "Cinder");
    EXPECT_EQ(items[1].Level, 2);
    EXPECT_FLOAT_EQ(items[1].Speed, 0.45f);
    EXPECT_EQ(items[1].Earnings, BigInt("1,234K"));
    EXPECT_EQ(items[1].Price.ToString(), "2,500K");
    EXPECT_EQ(items[1].TopDownViewSpriteName, "dragon_2_top");
    EXPECT_EQ(items[1].AnimationName, "dragon_2");
    EXPECT_EQ(items[1].PriceHardCurrency, 20);
    EXPECT_EQ(items[1].ExperienceForMerging, 3);
    EXPECT_EQ(items[2].Price.ToString(), "40,000aa");
    EXPECT_EQ(items[2].PriceHardCurrency, 500) << "a missing key keeps its default";

    // The indexes below count on the fixture having at least 2 income rows, 3 discount rows, 5
    // player levels and 3 random rows.
    const auto& balance = configs->GetBalanceConfigDto();
    EXPECT_EQ(balance.IncomeUpgradeMultipliersByLevel[1].Color, "00FF7F");
    EXPECT_EQ(balance.ShopDiscountUpgradeMultipliersByLevel[2].Price, BigInt(5));
    EXPECT_EQ(balance.UserLevelsInfo[4].MoneyReward.ToString(), "9,000M");
    EXPECT_EQ(balance.RandomGameItemGenerationInfo[2].Weights, "85,12,3");
    // These three values differ from the defaults 2, 5 and 1.175 checked in the next test, so they
    // can only have come from the text.
    EXPECT_FLOAT_EQ(configs->GetSpeedTimedBonusMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(configs->GetIncomeTimedBonusMultiplier(), 4.0f);
    EXPECT_FLOAT_EQ(configs->GetGameItemPricesMultiplierOnPurchase(), 1.2f);

    // Quests keep the table order; enumerations come by name or by number.
    ASSERT_EQ(balance.QuestsInfo.size(), 3u);
    EXPECT_EQ(balance.QuestsInfo[0].Id, 7);
    EXPECT_EQ(balance.QuestsInfo[0].QuestType, QuestType::Daily);
    EXPECT_EQ(balance.QuestsInfo[0].CompleteCriteria.CriteriaType, LogicCriteriaType::GameItemsMerged);
    EXPECT_EQ(balance.QuestsInfo[0].QuestReward.GameRewardType, GameRewardType::HardCurrency);
    EXPECT_EQ(balance.QuestsInfo[1].QuestType, QuestType::Achievement);
    EXPECT_EQ(balance.QuestsInfo[1].CompleteCriteria.CriteriaType, LogicCriteriaType::GameItemsOfLevelCollected);
    EXPECT_EQ(balance.QuestsInfo[1].CompleteCriteria.AdditionalCriteriaValue, 3);
    EXPECT_EQ(balance.QuestsInfo[1].QuestReward.GameRewardType, GameRewardType::SoftCurrency);
    EXPECT_EQ(balance.QuestsInfo[1].QuestReward.GameRewardValue, 1000);
    EXPECT_EQ(balance.QuestsInfo[2].CompleteCriteria.CriteriaType, LogicCriteriaType::QuestFinished);
    EXPECT_EQ(balance.QuestsInfo[2].QuestReward.GameRewardType, GameRewardType::Unknown);
}

// Keys are left out at each depth: the multipliers at the root, fields within a row, and both
// nested records of a quest that has only an Id. An empty {} in a list still makes a record.
TEST(ConfigsLoading, MissingKeysKeepTheirDefaults) {
    MemoryTextSource source;
    source.Put("GameItems.json", R"({"GameItems": [{}]})")
        .Put("Balance.json",
             R"({"OfflineEarningsRewards": [{"HourUpperLimit": 5}], "RandomGameItemGenerationInfo": [{}],
                 "QuestsInfo": [{"Id": 1}], "IncomeUpgradeMultipliersByLevel": [{}]})");
    auto configs = ConfigsManager::Create(source);
    ASSERT_NE(configs, nullptr);

    const auto& item = configs->GetGameItemsDto().GameItems.at(0);
    EXPECT_EQ(item.Name, "");
    EXPECT_EQ(item.Level, 0);
    EXPECT_FLOAT_EQ(item.Speed, 1.0f);
    EXPECT_TRUE(item.Earnings.IsZero());
    EXPECT_TRUE(item.Price.IsZero());
    // Not every default is zero: 500 here and 1 for Speed have to survive the reading of an empty
    // record.
    EXPECT_EQ(item.PriceHardCurrency, 500);
    EXPECT_EQ(item.ExperienceForMerging, 0);

    const auto& balance = configs->GetBalanceConfigDto();
    EXPECT_FLOAT_EQ(balance.SpeedTimedBonusMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(balance.IncomeTimedBonusMultiplier, 5.0f);
    EXPECT_FLOAT_EQ(balance.GameItemPricesMultiplierOnPurchase, 1.175f);
    EXPECT_FLOAT_EQ(balance.OfflineEarningsRewards.at(0).RewardMultiplier, 0.01f);
    EXPECT_EQ(balance.RandomGameItemGenerationInfo.at(0).LevelsToGenerate, "");
    EXPECT_EQ(balance.RandomGameItemGenerationInfo.at(0).Weights, "");
    EXPECT_EQ(balance.IncomeUpgradeMultipliersByLevel.at(0).Color, "");
    const auto& quest = balance.QuestsInfo.at(0);
    EXPECT_EQ(quest.Text, "");
    EXPECT_EQ(quest.QuestType, QuestType::Unknown);
    EXPECT_EQ(quest.UnlockedAtLevel, 0);
    EXPECT_EQ(quest.CompleteCriteria.CriteriaType, LogicCriteriaType::None);
    EXPECT_EQ(quest.CompleteCriteria.CriteriaValue, 0);
    EXPECT_EQ(quest.QuestReward.GameRewardType, GameRewardType::Unknown);
    EXPECT_EQ(quest.QuestReward.GameRewardValue, 0);
    // A list missing from the text becomes an empty list and does not fail the load.
    EXPECT_TRUE(balance.UserLevelsInfo.empty());
}

// The item's values sit at the limits of their fields: 3.0 has no fraction, so an int field takes
// it; 2147483647 and -2147483648 are the ends of a 32-bit int; 3.4e38 is just under the largest
// float. ConfigsBroken steps over the same limits with 2.5, 5000000000, -3000000000 and 1e39,
// which must fail.
TEST(ConfigsLoading, NumbersAtTheEdgesOfTheirFieldsAreRead) {
    MemoryTextSource source;
    source.Put("GameItems.json",
               R"({"GameItems": [{"Level": 3.0, "PriceHardCurrency": 2147483647, "ExperienceForMerging": -2147483648,
                                  "Speed": 3.4e38}]})")
        .Put("Balance.json", R"({"SpeedTimedBonusMultiplier": 3})");
    auto configs = ConfigsManager::Create(source);
    ASSERT_NE(configs, nullptr);
    const auto& item = configs->GetGameItemsDto().GameItems.at(0);
    EXPECT_EQ(item.Level, 3);
    EXPECT_EQ(item.PriceHardCurrency, 2147483647);
    // The literal 2147483648 does not fit a 32-bit int, so its negation would have a wider type;
    // the subtraction keeps the constant an int.
    EXPECT_EQ(item.ExperienceForMerging, -2147483647 - 1);
    EXPECT_FLOAT_EQ(item.Speed, 3.4e38f);
    EXPECT_FLOAT_EQ(configs->GetSpeedTimedBonusMultiplier(), 3.0f);
}

TEST(ConfigsLoading, RaisesOnConfigsLoadedOnceAndNeverUnloads) {
    const FolderTextSource source(FixtureFolder());
    ConfigsManager configs;
    EXPECT_FALSE(configs.IsConfigsLoaded());
    int raised = 0;
    auto subscription = configs.OnConfigsLoaded.Subscribe([&] {
        ++raised;
        EXPECT_TRUE(configs.IsConfigsLoaded()) << "listeners may already read the records";
        EXPECT_EQ(configs.GetGameItemsDto().GameItems.size(), 3u);
    });
    EXPECT_TRUE(configs.Load(source));
    // The count is already 1 here, so listeners run before Load returns.
    EXPECT_EQ(raised, 1);

    // A second load (even of a broken source) changes nothing.
    LogCapture log;
    MemoryTextSource broken;
    // This source holds no text, and a first load from it would fail. The result is still true
    // because it tells that records are loaded, not that this source was read.
    EXPECT_TRUE(configs.Load(broken));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(configs.IsConfigsLoaded());
    EXPECT_EQ(configs.GetGameItemsDto().GameItems.size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Configs are already loaded; loading them again is ignored."));
}

// std::nullopt and "" are different inputs: with none the text is never put into the source and is
// reported as missing, while "" is put there and fails in the JSON parser.
struct BrokenConfigCase {
    const char* name;
    std::optional<std::string> gameItems;  // none: the text is missing
    std::optional<std::string> balance;
    std::string expectedError;  // part of the logged error
};

class ConfigsBroken : public ::testing::TestWithParam<BrokenConfigCase> {};

// Sends the same source through both entries: Create, which must give null, and then Load on a
// default manager, which must return false and leave it as constructed.
TEST_P(ConfigsBroken, FailTheLoadWithTheFileNameAndTheReason) {
    const auto& c = GetParam();
    MemoryTextSource source;
    if (c.gameItems) source.Put("GameItems.json", *c.gameItems);
    if (c.balance) source.Put("Balance.json", *c.balance);

    LogCapture log;
    EXPECT_EQ(ConfigsManager::Create(source), nullptr);
    // Asserted because the next line reads element 0. The count is taken before the second load
    // below, so it covers Create alone.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << ::testing::PrintToString(log.Texts(LogLevel::Error));
    EXPECT_THAT(log.Texts(LogLevel::Error)[0], HasSubstr(c.expectedError));

    // The manager the game holds stays unloaded, silent and empty.
    ConfigsManager configs;
    int raised = 0;
    auto subscription = configs.OnConfigsLoaded.Subscribe([&] { ++raised; });
    EXPECT_FALSE(configs.Load(source));
    EXPECT_FALSE(configs.IsConfigsLoaded());
    EXPECT_EQ(raised, 0);
    // A load is all or nothing. In BalanceMissing the creature text is valid and has one row, yet
    // this table must stay empty, so reading one text well is not enough to publish it.
    EXPECT_TRUE(configs.GetGameItemsDto().GameItems.empty());
    EXPECT_TRUE(configs.GetBalanceConfigDto().QuestsInfo.empty());
    EXPECT_EQ(configs.GetQuestInfoById(1), nullptr);
}

// Smallest valid partners for the broken texts. Both have to stay loadable, or a case could fail
// for a reason other than its own; the two quest ids must differ because a repeated id fails the
// load.
const std::string kItems = R"({"GameItems": [{"Level": 1, "Price": "10"}]})";
const std::string kBalance = R"({"QuestsInfo": [{"Id": 1}, {"Id": 2}]})";

// "null" parses, so the check of the root stops it and not the parser. 2.5 and 1e20 share one
// message because both are floats that an int field cannot take, while 5000000000 is whole but
// above 2147483647 and is quoted in its error. The repeated quest id 4 has a 9 between its two
// rows, so comparing neighbours alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigsBroken,
    ::testing::Values(
        BrokenConfigCase{"GameItemsMissing", std::nullopt, kBalance,
                         "Could not load config \"GameItems.json\": the text is missing."},
        BrokenConfigCase{"BalanceMissing", kItems, std::nullopt,
                         "Could not load config \"Balance.json\": the text is missing."},
        BrokenConfigCase{"GameItemsNotJson", R"({"GameItems": [)", kBalance,
                         "Could not load config \"GameItems.json\": [json.exception.parse_error"},
        BrokenConfigCase{"BalanceEmptyText", kItems, "", "Could not load config \"Balance.json\": [json.exception.parse_error"},
        BrokenConfigCase{"RootIsAList", "[]", kBalance,
                         "Could not load config \"GameItems.json\": the root is not a JSON object."},
        BrokenConfigCase{"RootIsNull", kItems, "null",
                         "Could not load config \"Balance.json\": the root is not a JSON object."},
        BrokenConfigCase{"RowIsNotARecord", R"({"GameItems": [5]})", kBalance,
                         "Could not load config \"GameItems.json\": [json.exception.type_error.302]"},
        BrokenConfigCase{"ListIsARecord", kItems, R"({"UserLevelsInfo": {"Level": 1}})",
                         "Could not load config \"Balance.json\": [json.exception.type_error"},
        BrokenConfigCase{"FloatIsText", R"({"GameItems": [{"Speed": "fast"}]})", kBalance,
                         "Could not load config \"GameItems.json\": [json.exception.type_error.302]"},
        BrokenConfigCase{"BigIntIsARecord", R"({"GameItems": [{"Price": {"value": 3}}]})", kBalance,
                         "Could not load config \"GameItems.json\": [json.exception.type_error.302] BigInt"},
        BrokenConfigCase{"UnknownEnumerationName", kItems, R"({"QuestsInfo": [{"Id": 1, "QuestType": "Weekly"}]})",
                         "Could not load config \"Balance.json\": [json.exception.other_error.501] unknown QuestType name: Weekly"},
        BrokenConfigCase{"NestedRecordIsANumber", kItems, R"({"QuestsInfo": [{"Id": 1, "QuestReward": 5}]})",
                         "Could not load config \"Balance.json\": [json.exception.type_error.302]"},
        // Numbers that do not fit their field: wrapped, truncated or undefined if taken as they are.
        BrokenConfigCase{"IntBeyondItsRange", R"({"GameItems": [{"PriceHardCurrency": 5000000000}]})", kBalance,
                         "Could not load config \"GameItems.json\": [json.exception.type_error.302] the value of "
                         "\"PriceHardCurrency\" does not fit a whole number field: 5000000000"},
        BrokenConfigCase{"IntBelowItsRange", kItems, R"({"UserLevelsInfo": [{"Experience": -3000000000}]})",
                         "Could not load config \"Balance.json\": [json.exception.type_error.302] the value of "
                         "\"Experience\" does not fit a whole number field"},
        BrokenConfigCase{"IntWrittenAsAHugeFloat", R"({"GameItems": [{"Level": 1e20}]})", kBalance,
                         "the value of \"Level\" is not a whole number that fits the field"},
        BrokenConfigCase{"IntWithAFraction", kItems, R"({"QuestsInfo": [{"Id": 2.5}]})",
                         "the value of \"Id\" is not a whole number that fits the field"},
        BrokenConfigCase{"IntIsABoolean", kItems, R"({"QuestsInfo": [{"Id": 1, "UnlockedAtLevel": true}]})",
                         "the value of \"UnlockedAtLevel\" must be a number"},
        BrokenConfigCase{"FloatBeyondItsRange", R"({"GameItems": [{"Speed": 1e39}]})", kBalance,
                         "the value of \"Speed\" does not fit a number field"},
        BrokenConfigCase{"DuplicateQuestId", kItems,
                         R"({"QuestsInfo": [{"Id": 4}, {"Id": 9}, {"Id": 4, "Text": "again"}]})",
                         "Could not load config \"Balance.json\": two quests have the id 4."}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextNameCase {
    const char* name;
    bool found;
};

class ConfigsFolderSource : public ::testing::TestWithParam<TextNameCase> {};

TEST_P(ConfigsFolderSource, ReadsOnlyFilesInsideItsFolder) {
    const engine::testing::TempFolder root;
    engine::testing::TempFolder::Write(root / "world" / "Balance.json", "{}");
    engine::testing::TempFolder::Write(root / "world" / "sub" / "Nested.json", "[1]");
    // This file really exists, one level above the source's folder. A name that climbs to it must
    // come back empty because of the folder rule, not because there is nothing to read.
    engine::testing::TempFolder::Write(root / "outside.json", "secret");

    const FolderTextSource source(root / "world");
    const auto& c = GetParam();
    EXPECT_EQ(source.GetTextAsset(c.name).has_value(), c.found) << c.name;
}

// "sub" names a folder and gives no text. "sub/../../outside.json" starts inside, but its first ..
// returns to world and the second leaves it, so the start of a name does not decide.
// "/etc/hostname" is absolute, and joining it to a folder with the / operator of std::filesystem
// would replace the folder. Dots and slashes are not allowed in gtest case names, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Names, ConfigsFolderSource,
                         ::testing::Values(TextNameCase{"Balance.json", true}, TextNameCase{"sub/Nested.json", true},
                                           TextNameCase{"GameItems.json", false}, TextNameCase{"", false},
                                           TextNameCase{"sub", false}, TextNameCase{"../outside.json", false},
                                           TextNameCase{"sub/../../outside.json", false},
                                           TextNameCase{"/etc/hostname", false}),
                         [](const auto& info) { return engine::testing::CaseName(info.param.name); });

TEST(ConfigsLoading, FolderSourceGivesTheTextUnchanged) {
    const FolderTextSource source(FixtureFolder());
    const auto text = source.GetTextAsset("GameItems.json");
    ASSERT_TRUE(text.has_value());
    // Binary mode keeps the line endings as they are on disk; text mode on Windows would turn CRLF
    // into LF before the comparison.
    std::ifstream in(FixtureFolder() + "/GameItems.json", std::ios::binary);
    // istreambuf_iterator keeps whitespace, which istream_iterator would skip by default. The
    // braces stop the statement from being parsed as a function declaration.
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(*text, expected);
}

}  // namespace
}  // namespace game
