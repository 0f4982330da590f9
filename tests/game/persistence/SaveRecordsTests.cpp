/*
 * Pins down the JSON text form of the save records, from single board cells up to the whole save.
 * Written and Read turn a record into compact text and back, and the tests compare either the
 * exact text or the fields of what was read. One group of tests fixes key order and encodings,
 * another covers missing, null and unknown keys, and a third feeds damaged values and counts them
 * through ReadCounting. That count lives in a trail reached through ReadTrail::Current(), which
 * has to be begun before the read it is to measure. The last test sends a filled save through both
 * directions and expects the same bytes.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/persistence/GameSaveDto.h"
#include "game/persistence/GameSaveDtoV2.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using engine::DateTimeOffset;
using engine::TimeSpan;

// Goes through ordered_json, which keeps keys in the order they were inserted, so a comparison
// with this text also checks key order. A sorting JSON type would make the expected strings below
// fail. dump() without an indent adds no spaces or line breaks.
template <class T>
std::string Written(const T& record) {
    return Json(record).dump();
}

// Malformed JSON makes parse throw and the test fail, so the damaged inputs further down are all
// well-formed text whose values have the wrong kind, range or name.
template <class T>
T Read(const std::string& text) {
    return Json::parse(text).get<T>();
}

// Hides the record type behind a function returning text, so records of different types can share
// one table and one loop.
struct WrittenCase {
    std::string name;
    std::function<std::string()> write;
    std::string expected;
};

// The expected strings are the storage contract: adding, renaming or reordering a written field
// changes them. The rows with default-constructed records also fix the defaults, such as Level 1
// and an amount of "0" beside amounts that start as null.
TEST(SaveRecords, WriteEveryFieldWithItsStoredEncoding) {
    // Both dates are captured by reference in the rows below, so they must stay alive until the
    // loop has run. The 250 in the second one is written as ".25", which shows that trailing zeros
    // of the fraction are dropped.
    const auto plus3 = DateTimeOffset(2021, 3, 2, 0, 0, 0, TimeSpan::FromHours(3));
    const auto fraction = DateTimeOffset(2020, 1, 15, 13, 30, 0, 250, TimeSpan::Zero());
    const std::vector<WrittenCase> cases = {
        {"flying creature on a cell", [] { return Written(ParkingPlatformSaveEntryDto{GameItemSaveEntryDto{3, true}}); },
         R"({"ParkedItem":{"Level":3,"IsFlying":true}})"},
        {"free cell", [] { return Written(ParkingPlatformSaveEntryDto{}); }, R"({"ParkedItem":null})"},
        {"claimed daily quest", [&] { return Written(PlayerQuestInfo{2, 0, true, plus3}); },
         R"({"QuestId":2,"QuestProgress":0,"QuestRewardClaimed":true,"NextQuestAvailableTime":"2021-03-02T00:00:00+03:00"})"},
        {"tutorial step by name", [] { return Written(TutorialStepSaveEntryDto{8, TutorialSteps::GameItemMerge1, true}); },
         R"({"StepOrder":8,"TutorialStep":"GameItemMerge1","Completed":true})"},
        {"skin sets as arrays", [] { return Written(GameEnvironmentOptionsV2{1, {3, 1}, 2, {}}); },
         R"({"PlatformSkinId":1,"PlatformSkinsBought":[1,3],"BackgroundSkinId":2,"BackgroundSkinsBought":[]})"},
        {"fraction without trailing zeros",
         [&] { return Written(SpeedBoostRewardsSaveEntryDto{fraction, DateTimeOffset::MinValue(), plus3}); },
         R"({"Reward1NextAvailableTime":"2020-01-15T13:30:00.25+00:00","Reward2NextAvailableTime":"0001-01-01T00:00:00+00:00","Reward3NextAvailableTime":"2021-03-02T00:00:00+03:00"})"},
        {"empty options", [] { return Written(OptionsSaveEntryDto{}); }, R"({"MusicOn":true,"SfxOn":true})"},
        {"empty world entry: nulls and defaults", [] { return Written(PlayerInfoSaveEntryDtoV2{}); },
         R"({"GameEnvironment":"Dragons","Level":1,"Experience":0,"MaxGameItemLevelReached":0,"Money":null,)"
         R"("MoneyEarnedAllTime":"0","MoneyEarnedOnEvent":"0","Tier2Currency":null,"Income":null,)"
         R"("IncomeUpgradeLevel":0,"ShopDiscountUpgradeLevel":0,)"
         R"("IncomeTimedBonusFinishTime":"0001-01-01T00:00:00+00:00","SpeedTimedBonusFinishTime":"0001-01-01T00:00:00+00:00",)"
         R"("TimeWhenGameItemForAdsAvailable":"0001-01-01T00:00:00+00:00","TimeWhenGameItemUpgradeAvailable":"0001-01-01T00:00:00+00:00",)"
         R"("CurrentGameItemsPrices":[],"SpinAttemptsAvailabilityTimes":[],"FreeLuckySpinAvailabilityTime":"0001-01-01T00:00:00+00:00",)"
         R"("LuckySpinsBought":0,"QuestsProgress":[],"GameEnvironmentOptions":null,"PlatformInfoDtos":[],)"
         R"("SaveTime":"0001-01-01T00:00:00+00:00"})"},
        {"empty root: keys in stored order", [] { return Written(GameSaveDtoV2{}); },
         R"({"SaveDataVersion":0,"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":0,"MoneyEarnedAllTimeGlobal":"0",)"
         R"("MoneyEarnedOnEvent":"0","RateUsCompleted":false,"NextPremiumDailyRewardAvailableTime":null,)"
         R"("NextFreeGoldAvailableTime":"0001-01-01T00:00:00+00:00","NotificationsStatuses":{"OpenedAchievementsWindow":false,)"
         R"("OpenedLuckySpinWindow":false,"OpenedTimeWarpsWindow":false,"OpenedCrossPromoWindow":false,)"
         R"("OpenedSkinsWindow":false,"OpenedMapWindow":false},"PlayerInfoSaveEntrysList":[]},"TutorialV2StepsList":[],)"
         R"("OptionsSaveEntryDto":{"MusicOn":true,"SfxOn":true},"DailyRewardsSaveEntryDto":{"CurrentDayOfRewards":0,)"
         R"("NextDailyRewardAvailableTime":"0001-01-01T00:00:00+00:00"},"SpeedBoostRewardsSaveEntryDto":{)"
         R"("Reward1NextAvailableTime":"0001-01-01T00:00:00+00:00","Reward2NextAvailableTime":"0001-01-01T00:00:00+00:00",)"
         R"("Reward3NextAvailableTime":"0001-01-01T00:00:00+00:00"},"SaveTime":"0001-01-01T00:00:00+00:00"})"},
        {"amounts as text forms", [] {
             PlayerInfoSaveEntryDtoV2 entry;
             // 1234567 is written as "1,234K": the last three digits are cut off, not rounded,
             // which would have given 1,235K. 1000500 likewise becomes "1,000K", while 10000 keeps
             // all its digits as "10,000". Large amounts therefore lose precision when saved.
             entry.Money = BigInt(1234567);
             entry.MoneyEarnedAllTime = BigInt(10000);
             entry.CurrentGameItemsPrices = {BigInt(107), BigInt(1000500)};
             auto j = Json(entry);
             // Picks out three keys so that the row need not repeat the whole entry. The nested
             // braces form an object because each inner pair starts with a string. A key that was
             // not written would come out as null here and fail the comparison.
             return Json{{"Money", j["Money"]}, {"All", j["MoneyEarnedAllTime"]}, {"Prices", j["CurrentGameItemsPrices"]}}.dump();
         },
         R"({"Money":"1,234K","All":"10,000","Prices":["107","1,000K"]})"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), c.expected) << c.name;
    }
}

// Here the function takes text, reads it as the record type of the row and writes the result
// again. emptyRecord holds what a default-constructed record of that type writes.
struct EmptyCase {
    std::string name;
    std::function<std::string(const std::string&)> readAndWrite;
    std::string emptyRecord;
};

// The lambda captures nothing, because T is fixed when the template is instantiated. Comparing
// written text instead of records means the record types need no equality operator.
template <class T>
EmptyCase EmptyCaseFor(std::string name) {
    return {std::move(name), [](const std::string& text) { return Written(Read<T>(text)); }, Written(T{})};
}

// A new record type belongs in this table. The expectation comes from T{} itself, so changing a
// default does not break this test, though it may break the literal texts above.
TEST(SaveRecords, MissingOrNullKeysReadAsTheEmptyRecord) {
    const std::vector<EmptyCase> cases = {
        EmptyCaseFor<GameSaveVersionedDto>("versioned"),
        EmptyCaseFor<GameSaveDtoV2>("root"),
        EmptyCaseFor<GlobalPlayerInfoSaveEntryDto>("global"),
        EmptyCaseFor<PlayerInfoSaveEntryDtoV2>("world entry"),
        EmptyCaseFor<NotificationsStatus>("notifications"),
        EmptyCaseFor<GameEnvironmentOptionsV2>("skins"),
        EmptyCaseFor<ParkingPlatformSaveEntryDto>("cell"),
        EmptyCaseFor<GameItemSaveEntryDto>("creature"),
        EmptyCaseFor<PlayerQuestInfo>("quest"),
        EmptyCaseFor<TutorialStepSaveEntryDto>("tutorial step"),
        EmptyCaseFor<OptionsSaveEntryDto>("options"),
        EmptyCaseFor<DailyRewardsSaveEntryDto>("daily rewards"),
        EmptyCaseFor<SpeedBoostRewardsSaveEntryDto>("speed boost rewards"),
        EmptyCaseFor<GameSaveDto>("older root"),
        EmptyCaseFor<PlayerInfoSaveEntryDto>("older player"),
        EmptyCaseFor<PlayerCustomizationOptions>("older customization"),
        EmptyCaseFor<GameEnvironmentOptions>("older skins"),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.readAndWrite("{}"), c.emptyRecord) << c.name << " from {}";
        // An unknown key must be passed over whatever it holds, here a nested object with an array
        // and a null. This lets a save carry keys this build does not have.
        EXPECT_EQ(c.readAndWrite(R"({"UnknownKey":{"Nested":[1,2,3]},"AnotherOne":null})"), c.emptyRecord)
            << c.name << " with unknown keys";
    }
}

// Level is the ordinary value that has to come through intact among its neighbours.
TEST(SaveRecords, KnownKeysSurviveMissingNullAndUnknownNeighbours) {
    // A world entry saved before the lucky spin existed, with nulls where an old
    // build wrote them and keys of a newer build.
    const auto entry = Read<PlayerInfoSaveEntryDtoV2>(
        R"({"GameEnvironment":"Monsters","Level":7,"Money":null,"MoneyEarnedAllTime":null,)"
        R"("CurrentGameItemsPrices":null,"PlatformSkinsBoughtInFuture":[9],"GameEnvironmentOptions":null,)"
        R"("PlatformInfoDtos":[null,{"ParkedItem":{"Level":2}}],"SaveTime":"2021-03-01T09:30:00+03:00"})");
    EXPECT_EQ(entry.GameEnvironment, GameEnvironment::Monsters);
    EXPECT_EQ(entry.Level, 7);
    // Null leaves Money without a value, whereas MoneyEarnedAllTime, which is a plain amount,
    // turns null into zero. Code using Money has to tell "no value" from "0".
    EXPECT_FALSE(entry.Money.has_value());
    EXPECT_EQ(entry.MoneyEarnedAllTime.ToString(), "0");
    EXPECT_TRUE(entry.CurrentGameItemsPrices.empty());
    EXPECT_FALSE(entry.GameEnvironmentOptions.has_value());
    // This key is absent from the text, so the date keeps its default, the minimum value.
    EXPECT_EQ(entry.FreeLuckySpinAvailabilityTime.ToIsoString(), "0001-01-01T00:00:00+00:00");
    // Asserted because the next lines index the list. The null element counts as a cell, so the
    // creature stays at index 1; dropping the null would move it to index 0.
    ASSERT_EQ(entry.PlatformInfoDtos.size(), 2u);
    EXPECT_FALSE(entry.PlatformInfoDtos[0].ParkedItem.has_value());
    ASSERT_TRUE(entry.PlatformInfoDtos[1].ParkedItem.has_value());
    EXPECT_EQ(entry.PlatformInfoDtos[1].ParkedItem->Level, 2);
    EXPECT_FALSE(entry.PlatformInfoDtos[1].ParkedItem->IsFlying);
    EXPECT_EQ(entry.SaveTime.ToIsoString(), "2021-03-01T09:30:00+03:00");
}

// The numbers are part of the stored format as much as the names: 1 must go on meaning Monsters
// and 8 GameItemMerge1, or saves holding numbers would change their meaning.
TEST(SaveRecords, EnumerationsReadByNameOrNumber) {
    struct Case {
        std::string text;
        GameEnvironment environment;
        TutorialSteps step;
    };
    const std::vector<Case> cases = {
        {R"({"GameEnvironment":"BabyDragons","TutorialStep":"RankingAppear1"})", GameEnvironment::BabyDragons,
         TutorialSteps::RankingAppear1},
        {R"({"GameEnvironment":1,"TutorialStep":8})", GameEnvironment::Monsters, TutorialSteps::GameItemMerge1},
        {R"({"GameEnvironment":3,"TutorialStep":"TalkingPersonRankingWindowOpen"})", GameEnvironment::DragonsEvent,
         TutorialSteps::TalkingPersonRankingWindowOpen},
    };
    for (const auto& c : cases) {
        // The same text is read as two different record types. Each takes the key it knows and
        // ignores the other one, so one row serves both enumerations.
        EXPECT_EQ(Read<PlayerInfoSaveEntryDtoV2>(c.text).GameEnvironment, c.environment) << c.text;
        EXPECT_EQ(Read<TutorialStepSaveEntryDto>(c.text).TutorialStep, c.step) << c.text;
    }
    // Written back by name whatever the form read.
    EXPECT_EQ(Json(Read<TutorialStepSaveEntryDto>(R"({"TutorialStep":8})"))["TutorialStep"], "GameItemMerge1");
}

// Duplicates collapse and the stored order is not kept: [3,1,3,1] is read as {1, 3} and written as
// [1,3], since std::set iterates in ascending order. Null gives an empty set.
TEST(SaveRecords, OwnedSkinsAreSets) {
    const auto options = Read<GameEnvironmentOptionsV2>(
        R"({"PlatformSkinId":3,"PlatformSkinsBought":[3,1,3,1],"BackgroundSkinsBought":null})");
    EXPECT_EQ(options.PlatformSkinsBought, (std::set<int>{1, 3}));
    EXPECT_TRUE(options.BackgroundSkinsBought.empty());
    EXPECT_EQ(options.BackgroundSkinId, 0);
    EXPECT_EQ(Json(options)["PlatformSkinsBought"].dump(), "[1,3]");
}

// A date is not normalised to UTC: the local time and its offset must both come back as they were.
// The samples include a negative offset with a half hour and a fraction of seven digits, which
// must not be shortened.
TEST(SaveRecords, DatesKeepTheirOffsetAndFraction) {
    for (const std::string text : {"2021-03-02T00:00:00+03:00", "2019-07-11T00:00:00-05:30",
                                   "2020-01-15T13:30:00.25+00:00", "2020-01-15T13:30:00.1234567+14:00",
                                   "0001-01-01T00:00:00+00:00"}) {
        const auto quest = Read<PlayerQuestInfo>(R"({"NextQuestAvailableTime":")" + text + R"("})");
        ASSERT_TRUE(quest.NextQuestAvailableTime.has_value()) << text;
        // Compares the JSON string value with the text, so no quotes are involved, unlike in the
        // comparisons of dumped text.
        EXPECT_EQ(Json(quest)["NextQuestAvailableTime"], text);
    }
    const auto read = Read<PlayerQuestInfo>(R"({"NextQuestAvailableTime":"2021-03-02T00:00:00+03:00"})");
    // Looks at the parsed offset itself, because matching text alone would not show that Offset()
    // gives three hours.
    EXPECT_EQ(read.NextQuestAvailableTime->Offset().Ticks(), TimeSpan::FromHours(3).Ticks());
}

// Reads `text` and tells how many values the reader could not take.
template <class T>
std::pair<T, int> ReadCounting(const std::string& text) {
    // Begin has to come first so that problems from earlier reads do not enter this count; the
    // tests below rely on it when they call this repeatedly and expect exact numbers. Problems is
    // asked for once the read has finished.
    savejson::ReadTrail::Current().Begin();
    T record = Read<T>(text);
    return {record, savejson::ReadTrail::Current().Problems()};
}

// "Empty" here means the default of the field, which need not be zero.
TEST(SaveRecords, AValueOfTheWrongKindLeavesOnlyItsFieldEmpty) {
    // Beside each damaged value stands a good one, which must survive it.
    struct Case {
        std::string text;
        std::function<bool(const PlayerInfoSaveEntryDtoV2&)> damagedFieldIsEmpty;
    };
    // The outcome depends on the field. Level falls back to 1 and SaveTime to the minimum date. A
    // damaged Tier2Currency becomes an amount of zero, not the null that an empty entry writes.
    // The number 5 in the cell list is dropped, leaving one cell, while a quest with a bad
    // QuestProgress stays in its list and keeps its QuestId.
    const std::vector<Case> cases = {
        {R"({"Level":"seven","Experience":5})", [](const auto& e) { return e.Level == 1; }},
        {R"({"SaveTime":"yesterday","Experience":5})", [](const auto& e) { return e.SaveTime == DateTimeOffset::MinValue(); }},
        {R"({"PlatformInfoDtos":[5,{"ParkedItem":{"Level":2}}],"Experience":5})",
         [](const auto& e) { return e.PlatformInfoDtos.size() == 1 && e.PlatformInfoDtos[0].ParkedItem->Level == 2; }},
        {R"({"GameEnvironmentOptions":[1,2],"Experience":5})", [](const auto& e) { return !e.GameEnvironmentOptions; }},
        {R"({"Tier2Currency":[1],"Experience":5})", [](const auto& e) { return e.Tier2Currency == BigInt(0); }},
        {R"({"QuestsProgress":[{"QuestId":3,"QuestProgress":"x"}],"Experience":5})",
         [](const auto& e) { return e.QuestsProgress.size() == 1 && e.QuestsProgress[0].QuestId == 3; }},
    };
    for (const auto& c : cases) {
        const auto [entry, problems] = ReadCounting<PlayerInfoSaveEntryDtoV2>(c.text);
        EXPECT_TRUE(c.damagedFieldIsEmpty(entry)) << c.text;
        EXPECT_EQ(entry.Experience, 5) << c.text;
        // A damaged value deep inside a list counts once; the records and lists around it must not
        // report it again.
        EXPECT_EQ(problems, 1) << c.text;
    }
    // Absent keys are not problems: nearly the whole root is missing here and the count is still
    // 0.
    EXPECT_EQ(ReadCounting<GameSaveDtoV2>(R"({"SaveDataVersion":19})").second, 0);
}

TEST(SaveRecords, WholeNumbersAreReadOnlyWhenTheyFitAnInt) {
    // Accepted: what the number spells, also as a float without a fraction.
    struct Accepted {
        // Kept as text so that it enters the JSON exactly as spelled; as a C++ number, 7.0 and 7
        // could no longer be told apart in form.
        std::string value;
        int expected;
    };
    // The two ten-digit values are the ends of the int range. The lower one is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit in an int before the minus is
    // applied.
    for (const auto& c : std::vector<Accepted>{{"7", 7}, {"-7", -7}, {"7.0", 7}, {"2147483647", 2147483647},
                                               {"-2147483648", -2147483647 - 1}, {"1e3", 1000}}) {
        // The same values go through a plain field and through a set element, so both reading
        // paths must follow one rule.
        EXPECT_EQ(Read<GameItemSaveEntryDto>(R"({"Level":)" + c.value + "}").Level, c.expected) << c.value;
        EXPECT_EQ(Read<GameEnvironmentOptionsV2>(R"({"PlatformSkinsBought":[)" + c.value + "]}").PlatformSkinsBought,
                  (std::set<int>{c.expected}))
            << c.value;
    }
    // Refused rather than wrapped, truncated or cast out of range (which is
    // undefined): 4294967315 would otherwise read as 19. The field stays
    // empty; an owned skin that cannot be read is not owned.
    for (const std::string value : {"2147483648", "-2147483649", "4294967315", "18446744073709551615", "7.5", "1e30",
                                    "-1e300", "true", "\"7\"", "[7]"}) {
        // IsFlying stands after the refused value and shows that reading goes on past it. Among
        // the values, 18446744073709551615 would turn into -1 if it were simply cut to 32 bits.
        const auto [item, itemProblems] = ReadCounting<GameItemSaveEntryDto>(R"({"Level":)" + value + R"(,"IsFlying":true})");
        EXPECT_EQ(item.Level, GameItemSaveEntryDto{}.Level) << value;
        EXPECT_TRUE(item.IsFlying) << value;
        EXPECT_EQ(itemProblems, 1) << value;
        // In a set there is no default to fall back on, so the bad element is left out and the
        // good 1 beside it stays.
        const auto [options, problems] =
            ReadCounting<GameEnvironmentOptionsV2>(R"({"BackgroundSkinsBought":[1,)" + value + "]}");
        EXPECT_EQ(options.BackgroundSkinsBought, std::set<int>{1}) << value;
        EXPECT_EQ(problems, 1) << value;
    }
    // A bare number is not taken as a set of one element.
    EXPECT_TRUE(ReadCounting<GameEnvironmentOptionsV2>(R"({"PlatformSkinsBought":3})").first.PlatformSkinsBought.empty());

    // Enumerations by number follow the same rule.
    EXPECT_EQ(Read<TutorialStepSaveEntryDto>(R"({"TutorialStep":34.0})").TutorialStep,
              TutorialSteps::TalkingPersonRankingWindowOpen);
}

// The world of an entry and the step of a tutorial record say what the
// element is: one this build does not know makes the element unusable, and
// the list it stands in drops it.
TEST(SaveRecords, AnElementWhoseIdentityIsUnknownIsDroppedFromItsList) {
    // "dragons" is refused although "Dragons" is known, so names are matched with their case.
    // 4294967296 would become 0 if cut to 32 bits, so the range has to be checked before the value
    // is converted.
    for (const std::string value : {"\"Atlantis\"", "\"dragons\"", "7", "4294967296", "1.5", "true"}) {
        const auto [global, problems] = ReadCounting<GlobalPlayerInfoSaveEntryDto>(
            R"({"PlayerInfoSaveEntrysList":[{"GameEnvironment":"Monsters","Level":4},{"GameEnvironment":)" + value +
            R"(,"Level":9}]})");
        // The good entry comes first and must remain, unlike with a damaged ordinary field, where
        // the element itself is kept.
        ASSERT_EQ(global.PlayerInfoSaveEntrysList.size(), 1u) << value;
        EXPECT_EQ(global.PlayerInfoSaveEntrysList[0].Level, 4) << value;
        EXPECT_EQ(problems, 1) << value;
    }
    const auto [save, problems] = ReadCounting<GameSaveDtoV2>(
        R"({"TutorialV2StepsList":[{"StepOrder":1,"TutorialStep":"TalkingPerson1"},{"StepOrder":2,"TutorialStep":"Teleport"},)"
        R"({"StepOrder":3,"TutorialStep":99}]})");
    ASSERT_EQ(save.TutorialV2StepsList.size(), 1u);
    EXPECT_EQ(save.TutorialV2StepsList[0].TutorialStep, TutorialSteps::TalkingPerson1);
    // An unknown name and an unknown number are each dropped and counted, which makes two.
    EXPECT_EQ(problems, 2);
}

// Reading null as a default entry would add a second Dragons world at level 1 beside the real one
// at level 14, since Dragons is the default environment. The skipped null is counted as a problem.
TEST(SaveRecords, ANullWorldEntryIsSkippedNotReadAsABlankDragonsWorld) {
    const auto [global, problems] = ReadCounting<GlobalPlayerInfoSaveEntryDto>(
        R"({"PlayerInfoSaveEntrysList":[null,{"GameEnvironment":"Dragons","Level":14}]})");
    ASSERT_EQ(global.PlayerInfoSaveEntrysList.size(), 1u);
    EXPECT_EQ(global.PlayerInfoSaveEntrysList[0].Level, 14);
    EXPECT_EQ(problems, 1);
    // Elsewhere a null element is still the empty record: a free board cell stays a cell.
    EXPECT_EQ(Read<PlayerInfoSaveEntryDtoV2>(R"({"PlatformInfoDtos":[null,null]})").PlatformInfoDtos.size(), 2u);
}

TEST(SaveRecords, FullRootRoundTripsByteForByte) {
    // To survive unchanged, this text must already be in the form the writer produces: all keys
    // present and in stored order, no spaces, sets ascending without duplicates, and date
    // fractions without trailing zeros. A key left out here would be written back with its default
    // and break the match. Large amounts such as "150,000K" are given in their shortened form, so
    // no digits are left to lose.
    const std::string text =
        R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":42,"MoneyEarnedAllTimeGlobal":"150,000K",)"
        R"("MoneyEarnedOnEvent":"2,500","RateUsCompleted":true,"NextPremiumDailyRewardAvailableTime":"2021-03-02T00:00:00+01:00",)"
        R"("NextFreeGoldAvailableTime":"2021-03-01T12:00:00+01:00","NotificationsStatuses":{"OpenedAchievementsWindow":true,)"
        R"("OpenedLuckySpinWindow":false,"OpenedTimeWarpsWindow":true,"OpenedCrossPromoWindow":false,"OpenedSkinsWindow":true,)"
        R"("OpenedMapWindow":false},"PlayerInfoSaveEntrysList":[{"GameEnvironment":"Monsters","Level":8,"Experience":24,)"
        R"("MaxGameItemLevelReached":7,"Money":"60,000","MoneyEarnedAllTime":"77,000K","MoneyEarnedOnEvent":"0",)"
        R"("Tier2Currency":"14","Income":"3,100","IncomeUpgradeLevel":5,"ShopDiscountUpgradeLevel":2,)"
        R"("IncomeTimedBonusFinishTime":"2021-03-01T10:00:00+00:00","SpeedTimedBonusFinishTime":"2021-03-01T10:30:00+00:00",)"
        R"("TimeWhenGameItemForAdsAvailable":"2021-03-01T11:00:00+00:00","TimeWhenGameItemUpgradeAvailable":"0001-01-01T00:00:00+00:00",)"
        R"("CurrentGameItemsPrices":["107","345","1,020"],"SpinAttemptsAvailabilityTimes":["2021-03-01T08:00:00+00:00"],)"
        R"("FreeLuckySpinAvailabilityTime":"2021-03-02T08:00:00.5+00:00","LuckySpinsBought":2,"QuestsProgress":[{"QuestId":1,)"
        R"("QuestProgress":4,"QuestRewardClaimed":false,"NextQuestAvailableTime":null}],"GameEnvironmentOptions":{)"
        R"("PlatformSkinId":2,"PlatformSkinsBought":[1,2],"BackgroundSkinId":1,"BackgroundSkinsBought":[1]},)"
        R"("PlatformInfoDtos":[{"ParkedItem":{"Level":7,"IsFlying":true}},{"ParkedItem":null}],)"
        R"("SaveTime":"2021-02-27T10:00:00+00:00"}]},"TutorialV2StepsList":[{"StepOrder":1,"TutorialStep":"TalkingPerson1",)"
        R"("Completed":true}],"OptionsSaveEntryDto":{"MusicOn":false,"SfxOn":true},"DailyRewardsSaveEntryDto":{)"
        R"("CurrentDayOfRewards":3,"NextDailyRewardAvailableTime":"2021-03-02T00:00:00+01:00"},)"
        R"("SpeedBoostRewardsSaveEntryDto":{"Reward1NextAvailableTime":"2021-03-02T00:00:00+01:00",)"
        R"("Reward2NextAvailableTime":"0001-01-01T00:00:00+00:00","Reward3NextAvailableTime":"2021-03-01T18:00:00+01:00"},)"
        R"("SaveTime":"2021-03-01T09:59:00+00:00"})";
    // Text to record to text is the direction that can be exact. Starting from a record would not
    // guarantee equal values, because writing shortens large amounts.
    EXPECT_EQ(Written(Read<GameSaveDtoV2>(text)), text);
}

}  // namespace
}  // namespace game
