/*
 * Checks what loading, and then saving, makes of a stored game that is damaged, incomplete or
 * impossible to examine. Small helpers alter one place of a golden document and hand back a
 * function that yields the file text, paired with the change expected in the golden record. A test
 * puts the stored state into its own SaveTestWorld, lets a manager load it, and then looks at the
 * record, the log lines or the files left in the save folder. Order matters throughout: the stored
 * state comes before the load, and a LogCapture is created before the step whose lines are
 * checked. Later tests cover missing worlds, the event reset and clearing the save.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/persistence/NotificationsStatus.h"
#include "tests/game/persistence/SaveTestWorld.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;
using savetest::SaveTestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The stored save of a player far into the game, and the record the load makes of it.
std::string GoldenText(const std::string& name) {
    return savetest::ReadFile(std::string(TEST_SOURCE_DIR) + "/golden/" + name);
}

// Parsing and dumping again evens out the layout of the golden file, so a comparison depends on
// content and key order and not on its whitespace. The ordered JSON type keeps the keys in file
// order, which means a record written with its fields in another order counts as different.
std::string GoldenRecord() { return Json::parse(GoldenText("expected_v19.json")).dump(2); }

// The golden file with one value replaced, written on one line like the game does.
std::function<std::string()> WithValue(const Json::json_pointer& where, Json value) {
    // Both arguments are captured by copy because the function runs later, inside the test, when
    // the caller's temporaries are gone. The golden file is likewise read only at that point.
    return [where, value] {
        auto document = Json::parse(GoldenText("v19.json"));
        // On a missing object key this access adds the key instead of failing. That is how a case
        // can plant an unknown key, but it also means a misspelt pointer adds a value and leaves
        // the intended one undamaged.
        document[where] = value;
        return document.dump();
    };
}

// Nested(3, "1") gives [[[1]]]; without an inner text the innermost array is empty. The depth must
// not be negative, since the cast would turn it into a huge length.
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// The golden file with the value at `where` replaced by raw text (a number no JSON writer would write).
std::function<std::string()> WithRawValueAt(const Json::json_pointer& where, const std::string& rawValue) {
    return [where, rawValue] {
        auto document = Json::parse(GoldenText("v19.json"));
        // A marker text holds the place, because the wanted raw text may be something the JSON
        // type cannot hold, such as 1e400.
        document[where] = "@raw@";
        auto text = document.dump();
        // The 7 covers the five characters of the marker and its two quotes, so the raw text lands
        // as a bare value and not inside a string. Only the first match is replaced, so the golden
        // file must not contain the marker itself.
        return text.replace(text.find("\"@raw@\""), 7, rawValue);
    };
}

// The golden file with the value of a top-level key replaced by text that
// cannot be built as a JSON value here (nesting too deep for the writer).
std::function<std::string()> WithRawValue(const std::string& key, const std::string& rawValue) {
    // The key becomes part of a JSON pointer, where a slash separates levels and a tilde starts an
    // escape, so it has to be a plain name without either.
    return WithRawValueAt(Json::json_pointer("/" + key), rawValue);
}

// What the load makes of a damaged file.
enum class Outcome {
    Intact,          // the record is the golden one, nothing is logged as an error
    FieldLevel,      // the record is the golden one but for the damaged value; the file is copied aside at the first save
    WholeFileAside,  // the file is moved aside and a default save takes its place
};

// One damaged file and what is expected of it. The content is a function, so large texts are built
// when the case runs. The last two members default to empty and can be left out when the record
// should equal the golden one or when the whole file is given up.
struct DamageCase {
    std::string name;
    std::function<std::string()> content;
    Outcome outcome;
    // FieldLevel: the path named by the one error, and how the golden record differs.
    std::string path = {};
    // May also be set for an Intact case: an amount text that is no number reads as 0 without an
    // error being logged, yet the record differs from the golden one.
    std::function<void(Json& expected)> change = {};
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which
// would otherwise be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const Json::json_pointer Global("/GlobalPlayerInfoSaveEntryDto");
const Json::json_pointer FirstWorld("/GlobalPlayerInfoSaveEntryDto/PlayerInfoSaveEntrysList/0");
// The same place as FirstWorld, spelt the way the error lines spell it, with dots and an index in
// brackets. It ends in a dot so that a field name can be appended directly.
const std::string FirstWorldPath = "GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0].";
// What a time field is expected to hold after its stored text could not be read.
const std::string MinTime = "0001-01-01T00:00:00+00:00";

// The value given is the one the record shows after the load, in its written form: money is the
// text "0", while hard currency is the number 0.
std::function<void(Json&)> Becomes(const Json::json_pointer& where, Json value) {
    return [where, value](Json& expected) { expected[where] = value; };
}

// Erasing moves later entries up by one, so after dropping index 1 the former index 2 is found
// there. The expected record closes the gap in the same way as the load. Spin times differ: an
// unreadable one keeps its position and gets MinTime.
std::function<void(Json&)> Dropped(const Json::json_pointer& list, std::size_t index) {
    return [list, index](Json& expected) { expected[list].erase(index); };
}

class SaveDamagedGolden : public ::testing::TestWithParam<DamageCase> {};

// Runs each case through a load and a first save. After the load the record, the log and the
// folder are checked against the expected outcome; after the save, the new file and any copy made
// of the old one. Damage to a single field must leave the disk untouched until that save, while an
// unreadable file is moved aside during the load itself.
TEST_P(SaveDamagedGolden, NeverThrowsAndKeepsEveryValueItCanRead) {
    const auto& c = GetParam();
    // Built once and kept, because the copy set aside is later compared with exactly these bytes.
    const std::string content = c.content();
    SaveTestWorld world;
    world.PutSaveFile(content);
    LogCapture log;

    auto manager = world.NewSaves();
    // No loader callback is passed; the record is fetched from the manager afterwards. The
    // assertions stop the test here, since everything below dereferences that record.
    ASSERT_NO_THROW(manager->LoadNow(nullptr));
    const auto* save = manager->GetLatestSaveFile();
    ASSERT_NE(save, nullptr);

    // The stamp in the name is a constant, so the test relies on SaveTestWorld giving the manager
    // a fixed time.
    const std::string copy = "SaveFile.bin.unreadable-20260314T100000Z";
    if (c.outcome == Outcome::WholeFileAside) {
        EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(copy));
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / copy), content) << "the kept copy is the file as it was";
        // Contains leaves room for further error lines, but one single line must hold both the
        // reason and the full path of the kept file, so that a player's save can be found again.
        EXPECT_THAT(log.Texts(LogLevel::Error),
                    ::testing::Contains(AllOf(HasSubstr("Save file is not readable."),
                                              HasSubstr((world.SaveFolder() / copy).generic_string()))));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
        // The golden record has 8 here, so 0 shows that the default save was taken and not some
        // part of the damaged file.
        EXPECT_EQ(save->GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
        EXPECT_EQ(save->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    } else {
        // Starts from the golden record and applies only the difference the case declares.
        // Comparing whole dumps means that damage spreading to a neighbouring field also fails the
        // test.
        auto expected = Json::parse(GoldenRecord());
        // Calling an empty std::function throws, hence the check for cases that declare no
        // difference.
        if (c.change) c.change(expected);
        EXPECT_EQ(savetest::ToJson(*save).dump(2), expected.dump(2));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty()) << "nothing is moved or copied before a save";
        EXPECT_EQ(world.SaveFileText(), content);
        if (c.outcome == Outcome::Intact) {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            // ElementsAre with one matcher demands exactly one error line. The closing quote after
            // the path matters: an error naming a deeper field or a list index would not match.
            EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(HasSubstr("Save file value \"" + c.path + "\"")));
        }
    }

    ASSERT_TRUE(manager->SaveNow());
    const std::string written = world.SaveFileText();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // starts-with test. A byte-order mark carried over from the loaded file would push the text to
    // position 3 and give npos.
    EXPECT_EQ(written.rfind("{\"SaveDataVersion\":19,", 0), 0u) << "written without a byte-order mark";
    EXPECT_EQ(written.find('\n'), std::string::npos);
    if (c.outcome == Outcome::FieldLevel) {
        EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(copy));
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / copy), content) << "copied aside before it was replaced";
        // The second save replaces a file the manager wrote itself, so the folder must still hold
        // just the one copy of the damaged original.
        ASSERT_TRUE(manager->SaveNow());
        EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(copy)) << "copied once";
    } else if (c.outcome == Outcome::Intact) {
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
    }
}

// The numbers are picked to sit beyond a limit. 4294967315 is 4294967296 + 19, so cutting it to 32
// bits would give the current version 19. 5000000000 exceeds the largest 32-bit int, 2147483647,
// and 1e400 exceeds the largest double, about 1.8e308. A stored 8.0 equals the golden 8 and so
// expects no change, while 7.5 has no whole value and costs the field. Nesting of 30 under an
// unknown key is accepted; 20000 gives up the whole file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDamagedGolden,
    ::testing::Values(
        DamageCase{"ByteOrderMark", [] { return "\xEF\xBB\xBF" + GoldenText("v19.json"); }, Outcome::Intact},
        DamageCase{"NestingUnderAnUnknownKey", WithRawValue("FromANewerBuild", Nested(30, "1")), Outcome::Intact},
        DamageCase{"WholeFloatForAnInteger", WithValue(Global / "HardCurrency", 8.0), Outcome::Intact},
        DamageCase{"TruncatedEarly", [] { return GoldenText("v19.json").substr(0, 40); }, Outcome::WholeFileAside},
        DamageCase{"TruncatedInTheMiddle",
                   [] {
                       const auto text = GoldenText("v19.json");
                       // Half the text leaves the outer object without its closing brace, so the
                       // parser reaches the end too early.
                       return text.substr(0, text.size() / 2);
                   },
                   Outcome::WholeFileAside},
        DamageCase{"LastByteMissing",
                   [] {
                       // Anything after the last brace, such as a final line break, is removed
                       // first. Otherwise the next step could take off only that line break and
                       // leave a complete document.
                       auto text = GoldenText("v19.json");
                       while (!text.empty() && text.back() != '}') text.pop_back();
                       text.pop_back();
                       return text;
                   },
                   Outcome::WholeFileAside},
        DamageCase{"TrailingGarbage", [] { return GoldenText("v19.json") + "}{"; }, Outcome::WholeFileAside},
        DamageCase{"DeepNestingInAList", WithRawValue("TutorialV2StepsList", Nested(20000)), Outcome::WholeFileAside},
        DamageCase{"DeepNestingUnderAnUnknownKey", WithRawValue("FromANewerBuild", Nested(20000, "1")),
                   Outcome::WholeFileAside},
        DamageCase{"DeepNestingOfObjects",
                   [] {
                       std::string deep;
                       // Each round opens one more object as the value of the key "a". The number
                       // 1 then fills the innermost one, and 20000 closing braces balance the
                       // text, so depth is the only thing wrong with it.
                       for (int i = 0; i < 20000; ++i) deep += "{\"a\":";
                       // The trailing call runs the function WithRawValue returns, since this
                       // lambda has to yield the text itself.
                       return WithRawValue("GlobalPlayerInfoSaveEntryDto", deep + "1" + std::string(20000, '}'))();
                   },
                   Outcome::WholeFileAside},
        DamageCase{"BracketsInsideTextsDoNotCount",
                   [] {
                       // Yields one JSON string with 200 opening brackets, an escaped quote and
                       // 200 opening braces. A depth count that ignored strings would see deep
                       // nesting, and one that took the escaped quote for the end of the string
                       // would start counting at the braces.
                       return WithRawValue("FromANewerBuild", "\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"")();
                   },
                   Outcome::Intact},
        DamageCase{"DeepNestingUnclosed", [] { return "{\"SaveDataVersion\":19,\"X\":" + std::string(20000, '['); },
                   Outcome::WholeFileAside},
        DamageCase{"VersionThatWrapsToTheCurrentOne", WithValue(Json::json_pointer("/SaveDataVersion"), 4294967315LL),
                   Outcome::WholeFileAside},
        DamageCase{"VersionHugeFloat", WithValue(Json::json_pointer("/SaveDataVersion"), 1e30), Outcome::WholeFileAside},
        DamageCase{"VersionAsText", WithValue(Json::json_pointer("/SaveDataVersion"), "19"), Outcome::WholeFileAside},
        // An unreadable amount text keeps the number type's own rule: 0 with its warning.
        DamageCase{"AmountTextThatIsNoNumber", WithValue(FirstWorld / "Money", "abc"), Outcome::Intact, "",
                   Becomes(FirstWorld / "Money", "0")},
        // A number beyond a double is refused by the parser; it must cost only its own field.
        DamageCase{"MoneyNumberBeyondDouble", WithRawValueAt(FirstWorld / "Money", "1e400"), Outcome::FieldLevel,
                   FirstWorldPath + "Money", Becomes(FirstWorld / "Money", "0")},
        DamageCase{"HardCurrencyNumberBeyondDouble", WithRawValueAt(Global / "HardCurrency", "-2.5E+999"),
                   Outcome::FieldLevel, "GlobalPlayerInfoSaveEntryDto.HardCurrency",
                   Becomes(Global / "HardCurrency", 0)},
        DamageCase{"HardCurrencyBeyondInt", WithValue(Global / "HardCurrency", 5000000000LL), Outcome::FieldLevel,
                   "GlobalPlayerInfoSaveEntryDto.HardCurrency", Becomes(Global / "HardCurrency", 0)},
        DamageCase{"HardCurrencyHugeFloat", WithValue(Global / "HardCurrency", 1e300), Outcome::FieldLevel,
                   "GlobalPlayerInfoSaveEntryDto.HardCurrency", Becomes(Global / "HardCurrency", 0)},
        DamageCase{"BooleanWrittenAsOne", WithValue(Global / "RateUsCompleted", 1), Outcome::FieldLevel,
                   "GlobalPlayerInfoSaveEntryDto.RateUsCompleted", Becomes(Global / "RateUsCompleted", false)},
        DamageCase{"LevelWithAFraction", WithValue(FirstWorld / "Level", 7.5), Outcome::FieldLevel,
                   FirstWorldPath + "Level", Becomes(FirstWorld / "Level", 1)},
        DamageCase{"LevelAsBoolean", WithValue(FirstWorld / "Level", true), Outcome::FieldLevel,
                   FirstWorldPath + "Level", Becomes(FirstWorld / "Level", 1)},
        DamageCase{"FractionalMoneyNumber", WithValue(FirstWorld / "Money", 1250.5), Outcome::FieldLevel,
                   FirstWorldPath + "Money", Becomes(FirstWorld / "Money", "0")},
        DamageCase{"MoneyOfTheWrongKind", WithValue(FirstWorld / "Money", Json::object()), Outcome::FieldLevel,
                   FirstWorldPath + "Money", Becomes(FirstWorld / "Money", "0")},
        DamageCase{"TimeWithEightFractionDigits",
                   WithValue(FirstWorld / "IncomeTimedBonusFinishTime", "2021-03-01T10:00:00.12345678+00:00"),
                   Outcome::FieldLevel, FirstWorldPath + "IncomeTimedBonusFinishTime",
                   Becomes(FirstWorld / "IncomeTimedBonusFinishTime", MinTime)},
        DamageCase{"UnreadableSpinTimeKeepsItsPlace", WithValue(FirstWorld / "SpinAttemptsAvailabilityTimes" / 1, 5),
                   Outcome::FieldLevel, FirstWorldPath + "SpinAttemptsAvailabilityTimes[1]",
                   Becomes(FirstWorld / "SpinAttemptsAvailabilityTimes" / 1, MinTime)},
        DamageCase{"OwnedSkinBeyondInt",
                   WithValue(FirstWorld / "GameEnvironmentOptions" / "PlatformSkinsBought", Json::array({2, 1e30})),
                   Outcome::FieldLevel, FirstWorldPath + "GameEnvironmentOptions.PlatformSkinsBought[1]",
                   Becomes(FirstWorld / "GameEnvironmentOptions" / "PlatformSkinsBought", Json::array({2}))},
        DamageCase{"CellThatIsNotARecord", WithValue(FirstWorld / "PlatformInfoDtos" / 0, "cell"), Outcome::FieldLevel,
                   FirstWorldPath + "PlatformInfoDtos[0]", Dropped(FirstWorld / "PlatformInfoDtos", 0)},
        DamageCase{"UnknownTutorialStep", WithValue(Json::json_pointer("/TutorialV2StepsList/1/TutorialStep"), "FlyToMars"),
                   Outcome::FieldLevel, "TutorialV2StepsList[1]",
                   Dropped(Json::json_pointer("/TutorialV2StepsList"), 1)},
        DamageCase{"TutorialStepNumberWithoutAName",
                   WithValue(Json::json_pointer("/TutorialV2StepsList/1/TutorialStep"), 99), Outcome::FieldLevel,
                   "TutorialV2StepsList[1]", Dropped(Json::json_pointer("/TutorialV2StepsList"), 1)},
        DamageCase{"NestedRecordOfTheWrongKind", WithValue(Global / "NotificationsStatuses", 6), Outcome::FieldLevel,
                   "GlobalPlayerInfoSaveEntryDto.NotificationsStatuses",
                   Becomes(Global / "NotificationsStatuses", Json(NotificationsStatus{}))}),
    [](const auto& info) { return info.param.name; });

// A world entry that names no world of this build is dropped; its world then
// starts afresh, and every other world and global value is kept.
// A 10 MB value costs its field, not a 10 MB log line.
TEST(SaveDamagedValues, HugeValuesAreLoggedCutToAReadableLength) {
    SaveTestWorld world;
    auto document = Json::parse(GoldenText("v19.json"));
    // The final x keeps this from being a number, so it takes the path of an unreadable amount,
    // which logs a warning. The next three put long texts where an integer, a list and a time
    // belong.
    document[FirstWorld / "Money"] = std::string(10 * 1024 * 1024, '7') + "x";
    document[FirstWorld / "Level"] = std::string(10 * 1024 * 1024, 'L');
    document[FirstWorld / "TutorialV2StepsList"] = std::string(1024 * 1024, 'T');
    document[FirstWorld / "IncomeTimedBonusFinishTime"] = std::string(1024 * 1024, '9');
    auto text = document.dump();
    // The quoted key with its colon is 15 characters long, so the replacement starts at the value.
    // Replacing one character suffices because the golden value is the single digit 8. 400 nines
    // followed by e9 are far beyond a double, which tests a huge number as well as huge texts.
    text.replace(text.find("\"HardCurrency\":") + 15, 1, std::string(400, '9') + "e9");
    world.PutSaveFile(text);
    LogCapture log;
    auto manager = world.NewSaves();
    manager->LoadNow(nullptr);
    ASSERT_NE(manager->GetLatestSaveFile(), nullptr);
    EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u)
        << "field by field, not the whole file";
    int logged = 0;
    // All three levels are scanned because the damaged values are not reported alike: the amount
    // text gives a warning, the others errors.
    for (auto level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        for (const auto& line : log.Texts(level)) {
            // The limit applies to the whole line, including the path and the wording around the
            // value. On failure only the first 200 characters are shown, so that the test's own
            // output stays short.
            EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
            // The comparison adds 1 for a line that carries the length note and 0 for any other.
            logged += line.find("characters)") != std::string::npos;
        }
    }
    EXPECT_GE(logged, 3) << "a cut value says how long it was";
}

TEST(SaveDamagedWorldList, AnEntryForAnUnknownWorldIsDroppedAndTheOthersKept) {
    // Covers a known name in the wrong case, an unknown name, a number and a number with a
    // fraction. Names are thus matched case-sensitively.
    for (const Json& name : std::vector<Json>{"dragons", "Atlantis", 7, 1.5}) {
        SCOPED_TRACE(name.dump());
        // A new world for each name, so no file or copy from the previous round takes part.
        SaveTestWorld world;
        auto document = Json::parse(GoldenText("v19.json"));
        document[FirstWorld / "GameEnvironment"] = name;
        world.PutSaveFile(document.dump());
        LogCapture log;

        auto manager = world.LoadedSaves();
        const auto& save = *manager->GetLatestSaveFile();

        EXPECT_THAT(log.Texts(LogLevel::Error),
                    ElementsAre(HasSubstr("Save file value \"GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0]\"")));
        const auto& entries = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
        auto expected = Json::parse(GoldenRecord());
        const auto& expectedEntries = expected[Global / "PlayerInfoSaveEntrysList"];
        // Dropping the first entry moves the golden entries 1 and 2 to places 0 and 1. The default
        // Dragons entry is added behind them, at place 2, which is why the indices on the two
        // sides differ by one.
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(Json(entries[0]).dump(), expectedEntries[1].dump()) << "Monsters kept as it was";
        EXPECT_EQ(Json(entries[1]).dump(), expectedEntries[2].dump()) << "BabyDragons kept as it was";
        EXPECT_EQ(entries[2].GameEnvironment, GameEnvironment::Dragons);
        EXPECT_EQ(entries[2].Money, BigInt(10000)) << "a new Dragons world";
        EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 8);
        // The list of tutorial steps sits outside the world entries and must come through
        // unchanged.
        EXPECT_EQ(Json(save.TutorialV2StepsList), expected["TutorialV2StepsList"]);
    }
}

// A list of the wrong kind is read as empty: with no world entries left, each
// world gets a default one, and the rest of the file is kept.
TEST(SaveDamagedWorldList, AWorldListThatIsNotAListKeepsTheGlobalValues) {
    SaveTestWorld world;
    world.PutSaveFile(WithValue(Global / "PlayerInfoSaveEntrysList", 3)());
    LogCapture log;

    auto manager = world.LoadedSaves();
    const auto& save = *manager->GetLatestSaveFile();

    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(HasSubstr("Save file value \"GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList\"")));
    // None of these entries came from the file, since the stored value was the number 3; the
    // golden global values checked next show that the rest of the file was still used.
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 8);
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.MoneyEarnedAllTimeGlobal, BigInt("150,000K"));
}

// A current-layout file that lost the entry of a world (edited by hand, or left
// by a save that failed before the event world was first written).
struct MissingWorldCase {
    std::string name;
    // In file order, as the loaders are expected to see the stored entries first and in that
    // order.
    std::vector<std::string> storedWorlds;
    // The world the provider reports during the load. It decides whether a missing event entry has
    // to exist before the loaders run.
    GameEnvironment current;
    // The list at the moment the loader callback runs, with added entries behind the stored ones.
    // It can be shorter than the final list, because an event entry that is neither stored nor
    // current is not there yet.
    std::vector<GameEnvironment> seenByLoaders;
    std::vector<std::string> warnings;  // about added entries, in order
};

void PrintTo(const MissingWorldCase& c, std::ostream* out) { *out << c.name; }

class SaveMissingWorld : public ::testing::TestWithParam<MissingWorldCase> {};

// Writes a minimal file with the chosen worlds, then looks at the list twice: inside the loader
// callback and after the load. Loaders look up the entry of the current world, so it must exist by
// the time they run.
TEST_P(SaveMissingWorld, GetsADefaultEntryBeforeTheLoadersRunAndKeepsTheOthers) {
    const auto& c = GetParam();
    SaveTestWorld world;
    world.worldProvider.value = c.current;
    // Made an array explicitly: with no stored worlds a default JSON value would stay null, and
    // the file would hold null where an empty list is meant.
    Json entries = Json::array();
    // Level 30 marks an entry as stored, since a default entry starts at level 1. All other fields
    // are left out, and their absence must not count as an error.
    for (const auto& name : c.storedWorlds) entries.push_back({{"GameEnvironment", name}, {"Level", 30}});
    world.PutSaveFile(Json{{"SaveDataVersion", 19},
                           {"GlobalPlayerInfoSaveEntryDto", {{"HardCurrency", 12}, {"PlayerInfoSaveEntrysList", entries}}}}
                          .dump());
    LogCapture log;
    auto manager = world.NewSaves();

    std::vector<GameEnvironment> seen;
    bool currentFound = false;
    // Runs inside the load, so it records what a loader would find there. The lookup goes through
    // the manager, just as a loader's would.
    manager->LoadNow([&](GameSaveDtoV2& save) {
        for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) seen.push_back(e.GameEnvironment);
        currentFound = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save) != nullptr;
    });

    EXPECT_EQ(seen, c.seenByLoaders);
    EXPECT_TRUE(currentFound);
    std::vector<std::string> added;
    for (const auto& text : log.Texts(LogLevel::Warning)) {
        // Other warnings are let through; only those about added entries are compared, in the
        // order they were logged.
        if (text.find("A default entry is added.") != std::string::npos) added.push_back(text);
    }
    EXPECT_EQ(added, c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty()) << "the file itself is fine to read";

    const auto& save = *manager->GetLatestSaveFile();
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 12);
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        // Compares by enum name because the case lists its stored worlds as text, the form they
        // have in the file.
        const bool stored = std::find(c.storedWorlds.begin(), c.storedWorlds.end(), EnumName(e.GameEnvironment)) !=
                            c.storedWorlds.end();
        EXPECT_EQ(e.Level, stored ? 30 : 1) << EnumName(e.GameEnvironment);
    }
    std::vector<GameEnvironment> worlds;
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) worlds.push_back(e.GameEnvironment);
    // Order is ignored here, as the callback's list has already checked it. All four worlds must
    // be present by now, even the event world that the loaders of the EmptyList case did not see.
    EXPECT_THAT(worlds, ::testing::UnorderedElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters,
                                                        GameEnvironment::BabyDragons, GameEnvironment::DragonsEvent));
}

// The full warning text. Its second sentence is the phrase the test filters the log by, so the two
// have to change together.
std::string Added(const std::string& world) {
    return "Save file has no entry for the game environment " + world + ". A default entry is added.";
}

// In EmptyList the current world is Dragons, so three entries are added before the loaders run and
// three warnings are logged; the event entry follows later without one. In the last case the event
// world is current, so its entry is added in time and announced.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveMissingWorld,
    ::testing::Values(
        MissingWorldCase{"AllThere",
                         {"Dragons", "Monsters", "BabyDragons", "DragonsEvent"},
                         GameEnvironment::Dragons,
                         {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                          GameEnvironment::DragonsEvent},
                         {}},
        MissingWorldCase{"MonstersLost",
                         {"Dragons", "BabyDragons", "DragonsEvent"},
                         GameEnvironment::Monsters,
                         {GameEnvironment::Dragons, GameEnvironment::BabyDragons, GameEnvironment::DragonsEvent,
                          GameEnvironment::Monsters},
                         {Added("Monsters")}},
        MissingWorldCase{"EmptyList",
                         {},
                         GameEnvironment::Dragons,
                         {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons},
                         {Added("Dragons"), Added("Monsters"), Added("BabyDragons")}},
        MissingWorldCase{"EventWorldLoadedWithoutItsEntry",
                         {"Dragons", "Monsters", "BabyDragons"},
                         GameEnvironment::DragonsEvent,
                         {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                          GameEnvironment::DragonsEvent},
                         {Added("DragonsEvent")}}),
    [](const auto& info) { return info.param.name; });

// A loader may keep a pointer to its entry after the load, so the reset has to overwrite the event
// entry where it stands. After the load the order is Dragons, DragonsEvent, Monsters, BabyDragons.
// Erasing the second and appending a new one would move the others up, and a pointer to the third
// place in contiguous storage would then read BabyDragons.
TEST(SaveManagerEventReset, ReplacesTheEventEntryInItsPlaceSoOtherWorldsDoNotMove) {
    SaveTestWorld world;
    // The event entry stored between two worlds, and a duplicate with less progress behind them.
    world.PutSaveFile(Json::parse(R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"PlayerInfoSaveEntrysList":[
        {"GameEnvironment":"Dragons","Level":11},{"GameEnvironment":"DragonsEvent","Level":6,"MaxGameItemLevelReached":4},
        {"GameEnvironment":"Monsters","Level":12},{"GameEnvironment":"BabyDragons","Level":13},
        {"GameEnvironment":"DragonsEvent","Level":5,"MaxGameItemLevelReached":3}]}})")
                          .dump());
    world.worldProvider.value = GameEnvironment::Monsters;
    auto manager = world.NewSaves();
    PlayerInfoSaveEntryDtoV2* monsters = nullptr;
    // The pointer is deliberately kept beyond the callback; the checks after the reset read
    // through it.
    manager->LoadNow([&](GameSaveDtoV2& save) { monsters = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save); });
    ASSERT_NE(monsters, nullptr);
    // Created after the load, so the lines searched below come from the reset alone.
    LogCapture log;

    manager->ResetProgressOnEvent();

    // Level 6 shows that the entry with more progress was kept from the two stored ones, and that
    // its old state is logged before it is lost.
    EXPECT_TRUE(log.ContainsSubstring("sallowen progress is:{\"GameEnvironment\":\"DragonsEvent\",\"Level\":6"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "progress reseted"));
    EXPECT_EQ(monsters->GameEnvironment, GameEnvironment::Monsters) << "a loader's entry is still its own world";
    EXPECT_EQ(monsters->Level, 12);
    std::vector<std::pair<std::string, int>> stored;
    // Read back from disk with no SaveNow in between, so the reset must have written the file
    // itself.
    const auto file = world.SaveFileJson();
    for (const auto& e : file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
        stored.emplace_back(e["GameEnvironment"].get<std::string>(), e["Level"].get<int>());
    }
    // The stale duplicate was dropped at the load; the reset entry takes the place of the one kept.
    EXPECT_THAT(stored, ElementsAre(std::pair<std::string, int>{"Dragons", 11}, std::pair<std::string, int>{"DragonsEvent", 1},
                                    std::pair<std::string, int>{"Monsters", 12},
                                    std::pair<std::string, int>{"BabyDragons", 13}));
}

TEST(SaveManagerLoad, ASaveWhoseStateCannotBeCheckedIsNotTakenAsMissing) {
    SaveTestWorld world;
    // The folder has to exist before the link can be made. The link's target is its own file name,
    // resolved within the same folder, so following it never reaches a file and ends in an error
    // instead of a plain "not there".
    std::filesystem::create_directories(world.SaveFolder());
    // A link to itself: asking whether it exists fails, which says nothing
    // about whether the player's save is there.
    std::filesystem::create_symlink(world.SavePath().filename(), world.SavePath());
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Save file not found."));
    const std::string kept = "SaveFile.bin.unreadable-20260314T100000Z";
    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(kept));
    // is_symlink looks at the link itself without following it, so it works even though this link
    // leads nowhere.
    EXPECT_TRUE(std::filesystem::is_symlink(world.SaveFolder() / kept)) << "moved aside as it was";
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ::testing::Contains(HasSubstr((world.SaveFolder() / kept).generic_string())));
    // Moving the link away has freed the path, so an ordinary file can be written there again.
    EXPECT_TRUE(manager->SaveNow());
    EXPECT_EQ(world.SaveFileJson()["SaveDataVersion"], 19);
}

// Stores recognisable progress, leaves it behind both as the save and as a temporary file, and
// clears. A new manager on the same folder must then find nothing to restore.
TEST(SaveManagerClear, AlsoRemovesATemporaryFileThatWouldBringTheProgressBack) {
    SaveTestWorld world;
    {
        // The inner block ends this manager before the next one is created, so only the files
        // carry the 77 over.
        auto first = world.NewSaves();
        first->LoadNow([](GameSaveDtoV2& save) { save.GlobalPlayerInfoSaveEntryDto.HardCurrency = 77; });
        ASSERT_TRUE(first->SaveNow());
    }
    // A complete temporary file left by a write that stopped before its rename.
    savetest::WriteFile(world.SavePath().string() + "tmp", world.SaveFileText());
    auto manager = world.LoadedSaves();

    manager->ClearSaveFile();

    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath().string() + "tmp"));
    // Starts at a value that neither the old save (77) nor the default (0) has, so a final 0 also
    // proves that the loader ran.
    int hardCurrency = -1;
    world.NewSaves()->LoadNow(
        [&](GameSaveDtoV2& save) { hardCurrency = save.GlobalPlayerInfoSaveEntryDto.HardCurrency; });
    EXPECT_EQ(hardCurrency, 0) << "the next start begins from the default save";
}

}  // namespace
}  // namespace game
