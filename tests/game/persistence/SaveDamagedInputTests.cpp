#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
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

std::string GoldenRecord() { return Json::parse(GoldenText("expected_v19.json")).dump(2); }

// The golden file with one value replaced, written on one line like the game does.
std::function<std::string()> WithValue(const Json::json_pointer& where, Json value) {
    return [where, value] {
        auto document = Json::parse(GoldenText("v19.json"));
        document[where] = value;
        return document.dump();
    };
}

std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// The golden file with the value of a top-level key replaced by text that
// cannot be built as a JSON value here (nesting too deep for the writer).
std::function<std::string()> WithRawValue(const std::string& key, const std::string& rawValue) {
    return [key, rawValue] {
        auto document = Json::parse(GoldenText("v19.json"));
        document[key] = "@raw@";
        auto text = document.dump();
        return text.replace(text.find("\"@raw@\""), 7, rawValue);
    };
}

struct DamageCase {
    std::string name;
    std::function<std::string()> content;
    bool readable;  // true: the player's record loads as if undamaged
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const Json::json_pointer Global("/GlobalPlayerInfoSaveEntryDto");
const Json::json_pointer FirstWorld("/GlobalPlayerInfoSaveEntryDto/PlayerInfoSaveEntrysList/0");

class SaveDamagedGolden : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SaveDamagedGolden, NeverThrowsAndNeverLosesTheFile) {
    const auto& c = GetParam();
    const std::string content = c.content();
    SaveTestWorld world;
    world.PutSaveFile(content);
    LogCapture log;

    auto manager = world.NewSaves();
    ASSERT_NO_THROW(manager->LoadNow(nullptr));
    const auto* save = manager->GetLatestSaveFile();
    ASSERT_NE(save, nullptr);

    if (c.readable) {
        EXPECT_EQ(savetest::ToJson(*save).dump(2), GoldenRecord());
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        const std::string kept = "SaveFile.bin.unreadable-20260314T100000Z";
        EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(kept));
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / kept), content) << "the kept copy is the file as it was";
        EXPECT_THAT(log.Texts(LogLevel::Error),
                    ::testing::Contains(AllOf(HasSubstr("Save file is not readable."),
                                              HasSubstr((world.SaveFolder() / kept).generic_string()))));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
        EXPECT_EQ(save->GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
        EXPECT_EQ(save->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    }

    ASSERT_TRUE(manager->SaveNow());
    const std::string written = world.SaveFileText();
    EXPECT_EQ(written.rfind("{\"SaveDataVersion\":19,", 0), 0u) << "written without a byte-order mark";
    EXPECT_EQ(written.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDamagedGolden,
    ::testing::Values(
        DamageCase{"ByteOrderMark", [] { return "\xEF\xBB\xBF" + GoldenText("v19.json"); }, true},
        DamageCase{"NestingUnderAnUnknownKey", WithRawValue("FromANewerBuild", Nested(30, "1")), true},
        DamageCase{"WholeFloatForAnInteger", WithValue(Global / "HardCurrency", 8.0), true},
        DamageCase{"TruncatedEarly", [] { return GoldenText("v19.json").substr(0, 40); }, false},
        DamageCase{"TruncatedInTheMiddle",
                   [] {
                       const auto text = GoldenText("v19.json");
                       return text.substr(0, text.size() / 2);
                   },
                   false},
        DamageCase{"LastByteMissing",
                   [] {
                       auto text = GoldenText("v19.json");
                       while (!text.empty() && text.back() != '}') text.pop_back();
                       text.pop_back();
                       return text;
                   },
                   false},
        DamageCase{"TrailingGarbage", [] { return GoldenText("v19.json") + "}{"; }, false},
        DamageCase{"DeepNestingInAList", WithRawValue("TutorialV2StepsList", Nested(20000)), false},
        DamageCase{"DeepNestingUnderAnUnknownKey", WithRawValue("FromANewerBuild", Nested(20000, "1")), false},
        DamageCase{"DeepNestingOfObjects",
                   [] {
                       std::string deep;
                       for (int i = 0; i < 20000; ++i) deep += "{\"a\":";
                       return WithRawValue("GlobalPlayerInfoSaveEntryDto", deep + "1" + std::string(20000, '}'))();
                   },
                   false},
        DamageCase{"BracketsInsideTextsDoNotCount",
                   [] {
                       return WithRawValue("FromANewerBuild", "\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"")();
                   },
                   true},
        DamageCase{"DeepNestingUnclosed", [] { return "{\"SaveDataVersion\":19,\"X\":" + std::string(20000, '['); },
                   false},
        DamageCase{"HardCurrencyBeyondInt", WithValue(Global / "HardCurrency", 5000000000LL), false},
        DamageCase{"HardCurrencyHugeFloat", WithValue(Global / "HardCurrency", 1e300), false},
        DamageCase{"LevelWithAFraction", WithValue(FirstWorld / "Level", 7.5), false},
        DamageCase{"LevelAsBoolean", WithValue(FirstWorld / "Level", true), false},
        DamageCase{"VersionThatWrapsToTheCurrentOne", WithValue(Json::json_pointer("/SaveDataVersion"), 4294967315LL),
                   false},
        DamageCase{"VersionHugeFloat", WithValue(Json::json_pointer("/SaveDataVersion"), 1e30), false},
        DamageCase{"OwnedSkinBeyondInt",
                   WithValue(FirstWorld / "GameEnvironmentOptions" / "PlatformSkinsBought", Json::array({1, 1e30})),
                   false},
        DamageCase{"MoneyOfTheWrongKind", WithValue(FirstWorld / "Money", Json::object()), false},
        DamageCase{"CellThatIsNotARecord", WithValue(FirstWorld / "PlatformInfoDtos" / 0, "cell"), false},
        DamageCase{"WorldListThatIsNotAList", WithValue(Global / "PlayerInfoSaveEntrysList", 3), false}),
    [](const auto& info) { return info.param.name; });

// A current-layout file that lost the entry of a world (edited by hand, or left
// by a save that failed before the event world was first written).
struct MissingWorldCase {
    std::string name;
    std::vector<std::string> storedWorlds;
    GameEnvironment current;
    std::vector<GameEnvironment> seenByLoaders;
    std::vector<std::string> warnings;  // about added entries, in order
};

void PrintTo(const MissingWorldCase& c, std::ostream* out) { *out << c.name; }

class SaveMissingWorld : public ::testing::TestWithParam<MissingWorldCase> {};

TEST_P(SaveMissingWorld, GetsADefaultEntryBeforeTheLoadersRunAndKeepsTheOthers) {
    const auto& c = GetParam();
    SaveTestWorld world;
    world.worldProvider.value = c.current;
    Json entries = Json::array();
    for (const auto& name : c.storedWorlds) entries.push_back({{"GameEnvironment", name}, {"Level", 30}});
    world.PutSaveFile(Json{{"SaveDataVersion", 19},
                           {"GlobalPlayerInfoSaveEntryDto", {{"HardCurrency", 12}, {"PlayerInfoSaveEntrysList", entries}}}}
                          .dump());
    LogCapture log;
    auto manager = world.NewSaves();

    std::vector<GameEnvironment> seen;
    bool currentFound = false;
    manager->LoadNow([&](GameSaveDtoV2& save) {
        for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) seen.push_back(e.GameEnvironment);
        currentFound = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save) != nullptr;
    });

    EXPECT_EQ(seen, c.seenByLoaders);
    EXPECT_TRUE(currentFound);
    std::vector<std::string> added;
    for (const auto& text : log.Texts(LogLevel::Warning)) {
        if (text.find("A default entry is added.") != std::string::npos) added.push_back(text);
    }
    EXPECT_EQ(added, c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty()) << "the file itself is fine to read";

    const auto& save = *manager->GetLatestSaveFile();
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 12);
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        const bool stored = std::find(c.storedWorlds.begin(), c.storedWorlds.end(), EnumName(e.GameEnvironment)) !=
                            c.storedWorlds.end();
        EXPECT_EQ(e.Level, stored ? 30 : 1) << EnumName(e.GameEnvironment);
    }
    std::vector<GameEnvironment> worlds;
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) worlds.push_back(e.GameEnvironment);
    EXPECT_THAT(worlds, ::testing::UnorderedElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters,
                                                        GameEnvironment::BabyDragons, GameEnvironment::DragonsEvent));
}

std::string Added(const std::string& world) {
    return "Save file has no entry for the game environment " + world + ". A default entry is added.";
}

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

TEST(SaveManagerEventReset, ReplacesTheEventEntryInItsPlaceSoOtherWorldsDoNotMove) {
    SaveTestWorld world;
    // The event entry stored between two worlds, and a stale duplicate behind them.
    world.PutSaveFile(Json::parse(R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"PlayerInfoSaveEntrysList":[
        {"GameEnvironment":"Dragons","Level":11},{"GameEnvironment":"DragonsEvent","Level":6},
        {"GameEnvironment":"Monsters","Level":12},{"GameEnvironment":"BabyDragons","Level":13},
        {"GameEnvironment":"DragonsEvent","Level":5}]}})")
                          .dump());
    world.worldProvider.value = GameEnvironment::Monsters;
    auto manager = world.NewSaves();
    PlayerInfoSaveEntryDtoV2* monsters = nullptr;
    manager->LoadNow([&](GameSaveDtoV2& save) { monsters = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save); });
    ASSERT_NE(monsters, nullptr);
    LogCapture log;

    manager->ResetProgressOnEvent();

    EXPECT_TRUE(log.ContainsSubstring("sallowen progress is:{\"GameEnvironment\":\"DragonsEvent\",\"Level\":6"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "progress reseted"));
    EXPECT_EQ(monsters->GameEnvironment, GameEnvironment::Monsters) << "a loader's entry is still its own world";
    EXPECT_EQ(monsters->Level, 12);
    std::vector<std::pair<std::string, int>> stored;
    const auto file = world.SaveFileJson();
    for (const auto& e : file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
        stored.emplace_back(e["GameEnvironment"].get<std::string>(), e["Level"].get<int>());
    }
    EXPECT_THAT(stored, ElementsAre(std::pair<std::string, int>{"Dragons", 11}, std::pair<std::string, int>{"DragonsEvent", 1},
                                    std::pair<std::string, int>{"Monsters", 12},
                                    std::pair<std::string, int>{"BabyDragons", 13},
                                    std::pair<std::string, int>{"DragonsEvent", 1}));
}

TEST(SaveManagerLoad, ASaveWhoseStateCannotBeCheckedIsNotTakenAsMissing) {
    SaveTestWorld world;
    std::filesystem::create_directories(world.SaveFolder());
    // A link to itself: asking whether it exists fails, which says nothing
    // about whether the player's save is there.
    std::filesystem::create_symlink(world.SavePath().filename(), world.SavePath());
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Save file not found."));
    const std::string kept = "SaveFile.bin.unreadable-20260314T100000Z";
    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(kept));
    EXPECT_TRUE(std::filesystem::is_symlink(world.SaveFolder() / kept)) << "moved aside as it was";
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ::testing::Contains(HasSubstr((world.SaveFolder() / kept).generic_string())));
    EXPECT_TRUE(manager->SaveNow());
    EXPECT_EQ(world.SaveFileJson()["SaveDataVersion"], 19);
}

TEST(SaveManagerClear, AlsoRemovesATemporaryFileThatWouldBringTheProgressBack) {
    SaveTestWorld world;
    {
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
    int hardCurrency = -1;
    world.NewSaves()->LoadNow(
        [&](GameSaveDtoV2& save) { hardCurrency = save.GlobalPlayerInfoSaveEntryDto.HardCurrency; });
    EXPECT_EQ(hardCurrency, 0) << "the next start begins from the default save";
}

}  // namespace
}  // namespace game
