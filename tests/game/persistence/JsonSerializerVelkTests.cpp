/*
 * Checks the text a JSON serializer writes and the records it reads back, using small records
 * built in the tests and a config folder on disk. The write tests compare whole lines or
 * fragments, and the round trip feeds indented output back to the reader. The parameterized suite
 * runs one reader call over a table that pairs input text with an id or with part of a logged
 * error. Where a test looks at the log, its LogCapture is created before the call under test.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Paths.h"
#include "engine/core/Log.h"
#include "game/core/GameItemDto.h"
#include "game/core/QuestInfoEntryDto.h"
#include "game/persistence/JsonSerializerVelk.h"
#include "engine/testing/TempFolder.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::testing::TempFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

QuestInfoEntryDto SampleQuest() {
    QuestInfoEntryDto quest;
    quest.Id = 5;
    // The c is written as \x63 because a hex escape takes all hex digits that follow: \xA4c would
    // be one escape, too large for a char.
    quest.Text = "Dr\xC3\xA4\x63hen \xE2\x80\x94 merge";  // non-ASCII stays raw UTF-8
    quest.QuestType = QuestType::Daily;
    quest.UnlockedAtLevel = 3;
    quest.CompleteCriteria = {LogicCriteriaType::GameItemsMerged, 20, 0};
    quest.QuestReward = {GameRewardType::SoftCurrency, 100};
    return quest;
}

TEST(JsonSerializerVelk, NoFormattingIsOneLineInDeclarationOrderWithNames) {
    const std::string text = JsonSerializerVelk::SerializeNoFormatting(SampleQuest());
    // The whole line is compared, so this fixes the order of the keys, the missing spaces and the
    // zero AdditionalCriteriaValue, which is written rather than left out.
    EXPECT_EQ(text,
              "{\"Id\":5,\"Text\":\"Dr\xC3\xA4\x63hen \xE2\x80\x94 merge\",\"QuestType\":\"Daily\",\"UnlockedAtLevel\":3,"
              "\"CompleteCriteria\":{\"CriteriaType\":\"GameItemsMerged\",\"CriteriaValue\":20,"
              "\"AdditionalCriteriaValue\":0},\"QuestReward\":{\"GameRewardType\":\"SoftCurrency\",\"GameRewardValue\":100}}");
}

TEST(JsonSerializerVelk, FormattingIndentsByTwoSpaces) {
    GameReward reward{GameRewardType::HardCurrency, 7};
    EXPECT_EQ(JsonSerializerVelk::SerializeWithFormatting(reward),
              "{\n  \"GameRewardType\": \"HardCurrency\",\n  \"GameRewardValue\": 7\n}");
}

TEST(JsonSerializerVelk, AmountsAreWrittenAsTheirText) {
    GameItemDto item;
    // The amount must come back as 1,234K and not expanded to digits; Earnings is left unset and
    // shows the default, 0.
    item.Price = BigInt("1,234K");
    const std::string text = JsonSerializerVelk::SerializeNoFormatting(item);
    EXPECT_THAT(text, HasSubstr("\"Price\":\"1,234K\""));
    EXPECT_THAT(text, HasSubstr("\"Earnings\":\"0\""));
    EXPECT_THAT(text, StartsWith("{\"Name\":"));  // no byte-order mark
}

TEST(JsonSerializerVelk, InvalidUtf8IsReplacedInsteadOfFailingTheWrite) {
    QuestInfoEntryDto quest;
    // The byte 0xFF occurs nowhere in valid UTF-8. The space after it ends the escape, which would
    // otherwise take the b of byte as a hex digit.
    quest.Text = "bad \xFF byte";
    LogCapture log;
    const std::string text = JsonSerializerVelk::SerializeNoFormatting(quest);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; the text around it is kept.
    EXPECT_THAT(text, HasSubstr("\"Text\":\"bad \xEF\xBF\xBD byte\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(JsonSerializerVelk, RoundTripGivesTheSameRecord) {
    const auto quest = SampleQuest();
    const auto back = JsonSerializerVelk::Deserialize<QuestInfoEntryDto>(JsonSerializerVelk::SerializeWithFormatting(quest));
    ASSERT_TRUE(back.has_value());
    // The records are compared through their one-line text, so a field that is not serialized
    // takes no part.
    EXPECT_EQ(JsonSerializerVelk::SerializeNoFormatting(*back), JsonSerializerVelk::SerializeNoFormatting(quest));
}

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<int> id;        // none: no record
    std::string error;            // part of the logged error, "" for none
};

class JsonSerializerVelkRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonSerializerVelkRead, GivesTheRecordOrNoneWithTheReason) {
    const auto& c = GetParam();
    LogCapture log;
    const auto quest = JsonSerializerVelk::Deserialize<QuestInfoEntryDto>(c.text);
    EXPECT_EQ(quest.has_value(), c.id.has_value());
    // The EXPECT above does not end the test on a mismatch, so both sides are checked before they
    // are dereferenced.
    if (quest && c.id) {
        EXPECT_EQ(quest->Id, *c.id);
    }
    // Empty and blank input give no record and no error, while the document null gives no record
    // and a type_error.
    if (c.error.empty()) {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        // Has to be an ASSERT, because the lines below index the first logged text.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_THAT(log.Texts(LogLevel::Error)[0], StartsWith("Could not read JSON: "));
        EXPECT_THAT(log.Texts(LogLevel::Error)[0], HasSubstr(c.error));
    }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores. The limit of 64 levels is tried with real and quoted brackets:
// 100000 real ones are refused, while 200 inside a text still give the record with id 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonSerializerVelkRead,
    ::testing::Values(ReadCase{"Empty", "", std::nullopt, ""}, ReadCase{"Blank", " \r\n\t ", std::nullopt, ""},
                      ReadCase{"Record", R"({"Id": 9})", 9, ""},
                      ReadCase{"UnknownKeysIgnored", R"({"Id": 9, "Later": {"x": [1]}})", 9, ""},
                      ReadCase{"EnumerationByNumber", R"({"Id": 2, "QuestType": 2})", 2, ""},
                      ReadCase{"Truncated", R"({"Id": 9, "Text": "a)", std::nullopt, "parse_error"},
                      ReadCase{"TrailingGarbage", R"({"Id": 9} x)", std::nullopt, "parse_error"},
                      ReadCase{"NullDocument", "null", std::nullopt, "type_error"},
                      ReadCase{"ListDocument", "[1, 2]", std::nullopt, "type_error"},
                      ReadCase{"WrongFieldType", R"({"Id": "nine"})", std::nullopt, "type_error"},
                      ReadCase{"UnknownEnumerationName", R"({"QuestType": "Monthly"})", std::nullopt,
                               "unknown QuestType name: Monthly"},
                      // Deep enough to overflow the stack of a recursive parser.
                      ReadCase{"NestedFarTooDeep", R"({"Id": 1, "Later": )" + std::string(100000, '[') +
                                                       std::string(100000, ']') + "}",
                               std::nullopt, "nested deeper than 64 levels"},
                      ReadCase{"BracketsInsideTextsDoNotCount",
                               R"({"Id": 4, "Text": ")" + std::string(200, '[') + R"("})", 4, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonSerializerVelk, ConfigFromShippedDataByNameWithEitherSeparator) {
    TempFolder folder;
    // The name Quests/Starter is looked up below Resources/Configs of the shipped folder, with or
    // without .json in the name.
    TempFolder::Write(folder / "shipped/Resources/Configs/Quests/Starter.json", R"({"Id": 31})");
    const engine::Paths paths(folder / "data", folder / "shipped");

    for (const char* name : {"Quests/Starter", "Quests\\Starter", "Quests/Starter.json"}) {
        const auto quest = JsonSerializerVelk::GetDtoFromConfigFor<QuestInfoEntryDto>(paths, name);
        ASSERT_TRUE(quest.has_value()) << name;
        EXPECT_EQ(quest->Id, 31);
    }

    LogCapture log;
    EXPECT_FALSE(JsonSerializerVelk::GetDtoFromConfigFor<QuestInfoEntryDto>(paths, "Quests/Missing").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Shipped config \"Configs/Quests/Missing\" not found."));
    EXPECT_FALSE(JsonSerializerVelk::GetDtoFromConfigFor<QuestInfoEntryDto>(paths, "../../outside").has_value());
}

TEST(JsonSerializerVelk, SavingConfigsWritesNothingAndSaysSo) {
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(JsonSerializerVelk::SetConfigFromDtoFor(SampleQuest(), "Quests/Starter").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Saving configs from file has been removed. If you need this functionality check the code if "
                             "it still works and update it."));
}

}  // namespace
}  // namespace game
