/*
 * Runs SaveManager against a temporary data folder and checks the record in memory, the files in
 * the save folder and the captured log. A test may put a save file in place first, then takes a
 * manager that has not loaded yet (NewSaves) or one that has (LoadedSaves). The callback given to
 * LoadNow sees the record before the event world is added, while GetLatestSaveFile shows it
 * afterwards. The clock stands still unless a test advances it, which makes time stamps and the
 * names of kept copies predictable. A LogCapture has to exist before the call whose lines it
 * should hold.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/quests/QuestsManager.h"
#include "tests/game/persistence/SaveTestWorld.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using Json = nlohmann::ordered_json;
using savetest::SaveTestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of the list and any duplicates, so comparing the result with ElementsAre checks
// order, number and content at once.
std::vector<GameEnvironment> WorldsOf(const GameSaveDtoV2& save) {
    std::vector<GameEnvironment> worlds;
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) worlds.push_back(e.GameEnvironment);
    return worlds;
}

// The errors about values the reader could not take, in logged order.
std::vector<std::string> UnreadableValueErrors(const LogCapture& log) {
    std::vector<std::string> found;
    // Errors of another kind are passed over. The migration to version 16, for example, logs an
    // error about BabyDragons for older files, which would otherwise upset the exact lists the
    // tests compare.
    for (const auto& text : log.Texts(LogLevel::Error)) {
        if (text.find("Save file value \"") != std::string::npos) found.push_back(text);
    }
    return found;
}

// Lines of the given level that contain one of the parts, in logged order.
std::vector<std::string> LinesWith(const LogCapture& log, const std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (const auto& line : log.Lines()) {
        for (const auto& part : parts) {
            if (line.text.find(part) != std::string::npos) {
                found.push_back(line.text);
                // A line that contains two of the parts is still listed once.
                break;
            }
        }
    }
    return found;
}

// With no file on disk the load builds a record of three worlds, hands it to the callback, and
// then appends the event world. The record therefore has three entries inside the callback and
// four after LoadNow returns.
TEST(SaveManager, FirstStartBuildsDefaultsThenAddsTheEventWorldAndSavesFourEntries) {
    SaveTestWorld world;
    LogCapture log;
    auto manager = world.NewSaves();

    std::vector<GameEnvironment> seenByCallback;
    manager->LoadNow([&](GameSaveDtoV2& save) { seenByCallback = WorldsOf(save); });

    EXPECT_THAT(seenByCallback, ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons));
    EXPECT_THAT(WorldsOf(*manager->GetLatestSaveFile()),
                ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                            GameEnvironment::DragonsEvent));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_TRUE(log.ContainsSubstring("File not found: " + world.SavePath().generic_string()));
    // The order matters here: the default record exists before the event data is created, and both
    // happen between the start and end lines of the load.
    EXPECT_THAT(LinesWith(log, {"Savefile load", "Loading default", "creating event"}),
                ElementsAre("Savefile load started.", "Loading default SaveFile V2.", "creating event save data",
                            "Savefile load ended."));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath())) << "the load alone writes nothing";

    // Moves the clock away from the load time, so that a SaveTime of 10:00:30 can come from the
    // save alone and not from the 10:00:00 of the load.
    world.clock.Advance(TimeSpan::FromSeconds(30));
    ASSERT_TRUE(manager->SaveNow());
    const std::string text = world.SaveFileText();
    // The file is compact JSON on a single line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match at the very start and nowhere else, so even
    // one byte in front of the brace fails the check.
    EXPECT_NE(text.rfind("{\"SaveDataVersion\":19,", 0), std::string::npos) << "no byte-order mark, version first";
    const auto file = Json::parse(text);
    EXPECT_EQ(file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"].size(), 4u);
    EXPECT_EQ(file["SaveTime"], "2026-03-14T10:00:30+00:00");
}

// Pins down every field of a new world entry and the main parts of a new record. A change to a
// starting value, a key name or the order of keys shows up here.
TEST(SaveManager, DefaultWorldEntryStartsANewPlayer) {
    SaveTestWorld world;
    auto manager = world.NewSaves();
    const auto entry = Json(manager->GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::Monsters));
    // A default entry uses two times. The finish times of the bonuses and the entry's SaveTime are
    // the current time, while the availability times are the smallest time, which already lies in
    // the past.
    const std::string now = "2026-03-14T10:00:00+00:00";
    const std::string min = "0001-01-01T00:00:00+00:00";
    const Json expected = Json::parse(R"({"GameEnvironment":"Monsters","Level":1,"Experience":0,"MaxGameItemLevelReached":1,)"
                                      R"("Money":"10,000","MoneyEarnedAllTime":"0","MoneyEarnedOnEvent":"0","Tier2Currency":"0",)"
                                      R"("Income":"0","IncomeUpgradeLevel":0,"ShopDiscountUpgradeLevel":0,)"
                                      R"("IncomeTimedBonusFinishTime":")" + now + R"(","SpeedTimedBonusFinishTime":")" + now + R"(",)"
                                      R"("TimeWhenGameItemForAdsAvailable":")" + min + R"(","TimeWhenGameItemUpgradeAvailable":")" + min + R"(",)"
                                      R"("CurrentGameItemsPrices":["100","300","900","2,700","8,100","24,300"],)"
                                      R"("SpinAttemptsAvailabilityTimes":[")" + min + R"(",")" + min + R"(",")" + min + R"("],)"
                                      R"("FreeLuckySpinAvailabilityTime":")" + min + R"(","LuckySpinsBought":0,)"
                                      R"("QuestsProgress":[{"QuestId":1,"QuestProgress":0,"QuestRewardClaimed":false,"NextQuestAvailableTime":null},)"
                                      R"({"QuestId":2,"QuestProgress":0,"QuestRewardClaimed":false,"NextQuestAvailableTime":null}],)"
                                      R"("GameEnvironmentOptions":{"PlatformSkinId":1,"PlatformSkinsBought":[1],"BackgroundSkinId":1,"BackgroundSkinsBought":[1]},)"
                                      R"("PlatformInfoDtos":[{"ParkedItem":null},{"ParkedItem":null},{"ParkedItem":null},{"ParkedItem":null}],)"
                                      R"("SaveTime":")" + now + R"("})");
    // Both sides are ordered JSON dumped to text, so the order of keys is compared along with the
    // values, and a key too many fails as well.
    EXPECT_EQ(entry.dump(), expected.dump());

    const auto save = manager->GenerateDefaultSaveFileV2();
    EXPECT_EQ(save.SaveDataVersion, 19);
    // 12:00 at offset +02:00 is the same instant as the clock's 10:00 UTC, so the first reward can
    // be claimed at once.
    EXPECT_EQ(Json(save.DailyRewardsSaveEntryDto).dump(),
              R"({"CurrentDayOfRewards":0,"NextDailyRewardAvailableTime":"2026-03-14T12:00:00+02:00"})")
        << "due at creation, in local time";
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
    EXPECT_TRUE(save.TutorialV2StepsList.empty());
}

// SaveNow first lets the subscribers change the record, then sets the version and the times, and
// then writes. A subscriber can therefore change the currency to 77 but cannot get its version 3
// into the file.
TEST(SaveManager, SaveNowLetsContributorsWriteThenStampsTheCurrentWorld) {
    SaveTestWorld world;
    // Monsters is the second entry of the default list, so the save has to stamp index 1 and leave
    // index 0 alone.
    world.worldProvider.value = GameEnvironment::Monsters;
    auto manager = world.LoadedSaves();
    auto subscription = manager->OnNeedToSave.Subscribe([](GameSaveDtoV2& save) {
        save.GlobalPlayerInfoSaveEntryDto.HardCurrency = 77;
        save.SaveDataVersion = 3;  // the manager has the last word on the version
    });

    // Entries stamped by the save now read 10:05, and those left alone keep the 10:00 of their
    // creation.
    world.clock.Advance(TimeSpan::FromMinutes(5));
    ASSERT_TRUE(manager->SaveNow());

    const auto file = world.SaveFileJson();
    EXPECT_EQ(file["SaveDataVersion"], 19);
    EXPECT_EQ(file["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 77);
    EXPECT_EQ(file["SaveTime"], "2026-03-14T10:05:00+00:00");
    const auto& entries = file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"];
    EXPECT_EQ(entries[0]["SaveTime"], "2026-03-14T10:00:00+00:00") << "other worlds keep their time";
    EXPECT_EQ(entries[1]["GameEnvironment"], "Monsters");
    EXPECT_EQ(entries[1]["SaveTime"], "2026-03-14T10:05:00+00:00");
}

// A save without a loaded record would put an empty state over the player's file. The refusal
// comes before the subscribers are called and before the folder is created, so raised stays 0 and
// no folder appears.
TEST(SaveManager, SaveNowBeforeLoadNowWritesNothing) {
    SaveTestWorld world;
    LogCapture log;
    auto manager = world.NewSaves();
    int raised = 0;
    auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2&) { ++raised; });

    EXPECT_FALSE(manager->SaveNow());

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to save game before it loaded."));
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(std::filesystem::exists(world.SaveFolder()));
    EXPECT_EQ(manager->GetLatestSaveFile(), nullptr);
}

// After a successful deletion the manager refuses to write for as long as it lives. Without that
// block the next save would bring back the progress that was just cleared, since the record is
// still in memory.
TEST(SaveManager, ClearSaveFileDeletesAndStopsWritingForTheRestOfTheRun) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    ASSERT_TRUE(manager->SaveNow());
    LogCapture log;

    manager->ClearSaveFile();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveFile deleted."));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));

    EXPECT_FALSE(manager->SaveNow());
    // An event reset normally ends with a save, so it is a second way by which the file could come
    // back.
    manager->ResetProgressOnEvent();
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));

    // A new manager on the same folder plays the part of the next start. It has to find no file
    // and fall back to the default record.
    LogCapture nextRun;
    world.LoadedSaves();
    EXPECT_TRUE(nextRun.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
}

TEST(SaveManager, ClearSaveFileWithoutAFileOnlyWarns) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    // Created after the load on purpose. Loading an empty folder logs the same "Save file not
    // found." warning, which would satisfy the check below even if ClearSaveFile logged nothing.
    LogCapture log;

    manager->ClearSaveFile();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_TRUE(manager->SaveNow()) << "nothing was deleted, so saving goes on";
}

// The reset swaps the event world's entry for a new default one and saves straight away. Both the
// whole record and the old event entry are logged first, so the log still shows the progress that
// was given up.
TEST(SaveManager, ResetProgressOnEventReplacesOnlyTheEventEntryAndSaves) {
    SaveTestWorld world;
    world.worldProvider.value = GameEnvironment::DragonsEvent;
    auto manager = world.LoadedSaves();
    auto& entries = manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    // Level 12 in the first world has to survive the reset, while 9 and 8 in the event entry, the
    // fourth in the list, have to fall back to 1.
    entries[0].Level = 12;
    entries[3].Level = 9;
    entries[3].MaxGameItemLevelReached = 8;
    world.clock.Advance(TimeSpan::FromHours(1));
    LogCapture log;

    manager->ResetProgressOnEvent();

    // The second line still shows Level 9, which proves that the entry is logged before it is
    // replaced.
    EXPECT_THAT(LinesWith(log, {"safeFile is:", "sallowen progress is:", "progress reseted"}),
                ElementsAre(HasSubstr("safeFile is:{\"SaveDataVersion\":19"),
                            HasSubstr("sallowen progress is:{\"GameEnvironment\":\"DragonsEvent\",\"Level\":9"),
                            "progress reseted"));
    const auto file = world.SaveFileJson();
    const auto& saved = file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"];
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0]["Level"], 12);
    EXPECT_EQ(saved[3]["GameEnvironment"], "DragonsEvent");
    EXPECT_EQ(saved[3]["Level"], 1);
    EXPECT_EQ(saved[3]["MaxGameItemLevelReached"], 1);
    EXPECT_EQ(saved[3]["SaveTime"], "2026-03-14T11:00:00+00:00");
}

// Covers two early exits: first a manager that has not loaded and so has no record, then a record
// whose event entry is gone. Both log how far they got, and neither reports the reset as done.
TEST(SaveManager, ResetProgressOnEventStopsWithoutARecordOrEventEntry) {
    SaveTestWorld world;
    {
        LogCapture log;
        world.NewSaves()->ResetProgressOnEvent();
        EXPECT_TRUE(log.Contains(LogLevel::Info, "safeFile is:"));
        EXPECT_FALSE(log.ContainsSubstring("progress reseted"));
    }
    auto manager = world.LoadedSaves();
    std::erase_if(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList,
                  [](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == GameEnvironment::DragonsEvent; });
    LogCapture log;
    manager->ResetProgressOnEvent();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "sallowen progress is:"));
    EXPECT_FALSE(log.ContainsSubstring("progress reseted"));
    // Loading does not write the file, so its absence here shows that the stopped reset did not
    // save either.
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));
}

TEST(SaveManager, CurrentWorldEntryIsTheFirstOfItsWorld) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    auto& save = *manager->GetLatestSaveFile();
    // Added to the loaded record directly, because a load would merge two entries for one world
    // into one. Level 40 tells this copy from the first Monsters entry, which has Level 1.
    auto duplicate = manager->GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::Monsters);
    duplicate.Level = 40;
    save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.push_back(duplicate);

    for (auto environment : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                             GameEnvironment::DragonsEvent}) {
        world.worldProvider.value = environment;
        EXPECT_EQ(manager->GetCurrentGameEnvironment(), environment);
        auto* entry = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save);
        ASSERT_NE(entry, nullptr) << EnumName(environment);
        EXPECT_EQ(entry->GameEnvironment, environment);
        EXPECT_EQ(entry->Level, 1);
    }

    // With the event entry removed, the lookup has to return null and log exactly one error.
    // Callers therefore have to check the pointer before they use it.
    std::erase_if(save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList,
                  [](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == GameEnvironment::DragonsEvent; });
    world.worldProvider.value = GameEnvironment::DragonsEvent;
    LogCapture log;
    EXPECT_EQ(manager->GetCurrentGameEnvironmentDtoFromSaveFile(save), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(manager->SaveNow()) << "a missing entry only skips its stamp";
}

// Game code may keep a pointer to an entry that it got in the load callback. The event world is
// appended after that callback, and a vector that had to grow at that point would move its entries
// and leave the pointer dangling.
TEST(SaveManager, EntriesKeepTheirAddressesWhenTheLoadAddsTheEventWorld) {
    SaveTestWorld world;
    // A file with exactly the three worlds: read back, its list has no room
    // left for the event world's entry.
    world.PutSaveFile(savetest::ToJson(world.NewSaves()->GenerateDefaultSaveFileV2()).dump());
    auto manager = world.NewSaves();
    const PlayerInfoSaveEntryDtoV2* seen = nullptr;
    std::size_t entriesSeen = 0;
    manager->LoadNow([&](GameSaveDtoV2& save) {
        // The world provider starts with Dragons, the first entry of the default list, so the
        // pointer is later compared with the address of entries[0].
        seen = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save);
        entriesSeen = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size();
    });
    const auto& entries = manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    // These two counts prove that the list did grow between the callback and the end of the load.
    // Without that growth the address check would show nothing.
    ASSERT_EQ(entriesSeen, 3u);
    ASSERT_EQ(entries.size(), 4u);
    // Compares addresses without reading through the old pointer, so entries that moved give a
    // failed check and not a read of freed memory.
    EXPECT_EQ(seen, &entries[0]);
}

TEST(SaveManager, SavePathIsUnderTheDataFolderWithForwardSlashes) {
    SaveTestWorld world;
    EXPECT_EQ(world.NewSaves()->GetSaveFilePath(), world.dataFolder.Path().generic_string() + "/DragonsSaveFiles/SaveFile.bin");

    // This manager is asked for its path and nothing else; it neither loads nor saves, so the
    // folder need not exist and the quest function may be null. On a POSIX system std::filesystem
    // treats a backslash as an ordinary character, so the conversion cannot be left to
    // generic_string.
    SaveManager windowsStyle(world.Configs(), world.worldProvider, world.tutorial, nullptr, world.clock, world.fileSystem,
                             "C:\\Users\\p\\AppData");
    EXPECT_EQ(windowsStyle.GetSaveFilePath(), "C:/Users/p/AppData/DragonsSaveFiles/SaveFile.bin");
}

// A missing reward time is filled in with the time of the load, written with the local offset:
// 10:00 UTC becomes 12:00+02:00. The day counter beside it is kept as read.
TEST(SaveManager, AFileWithoutTheDailyRewardTimeIsDueAtLoadInLocalTime) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":19,"DailyRewardsSaveEntryDto":{"CurrentDayOfRewards":4}})");
    auto manager = world.LoadedSaves();
    const auto& daily = manager->GetLatestSaveFile()->DailyRewardsSaveEntryDto;
    EXPECT_EQ(daily.CurrentDayOfRewards, 4);
    EXPECT_EQ(daily.NextDailyRewardAvailableTime.ToIsoString(), "2026-03-14T12:00:00+02:00");
}

// Version 12 holds one player under PlayerInfoSaveEntryDto. The chain has to go through each
// version up to 19 without a gap, carry the currency 9 over to the global part, and end with
// entries for the four worlds.
TEST(SaveManager, AVersionTwelveFileRunsEveryLaterStepInOrder) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":12,"PlayerInfoSaveEntryDto":{"Level":5,"HardCurrency":9}})");
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_THAT(LinesWith(log, {"Savefile migration"}),
                ElementsAre("Savefile migration from 12 to 13 complete.", "Savefile migration from 13 to 14 complete.",
                            "Savefile migration from 14 to 15 complete.", "Savefile migration from 15 to 16 complete.",
                            "Savefile migration from 16 to 17 complete.", "Savefile migration from 17 to 18 complete.",
                            "Savefile migration from 18 to 19 complete."));
    const auto& save = *manager->GetLatestSaveFile();
    EXPECT_EQ(save.SaveDataVersion, 19);
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 9);
    EXPECT_THAT(WorldsOf(save), ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters,
                                            GameEnvironment::BabyDragons, GameEnvironment::DragonsEvent));
}

// Version 5 is not carried over: the record becomes the default one, so the currency is 0 and not
// 75, although the log reports a migration from 5 to 19. The old file is kept unchanged under a
// name made of its version and the time of the load.
TEST(SaveManager, AVersionFiveFileIsReplacedByTheDefaultAndKeptBeside) {
    SaveTestWorld world;
    const std::string old = R"({"SaveDataVersion":5,"PlayerInfoSaveEntryDto":{"Level":9,"HardCurrency":75}})";
    world.PutSaveFile(old);
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_THAT(LinesWith(log, {"Savefile migration"}), ElementsAre("Savefile migration from 5 to 19 complete."));
    EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre("SaveFile.bin.older-v5-20260314T100000Z"));
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.older-v5-20260314T100000Z"), old);
}

// One damaged file and what the load should make of it. An empty keptName selects the other branch
// of the test, where the folder holds no extra file and no error is logged.
struct DamagedCase {
    std::string name;
    std::string content;
    std::string keptName;       // empty: nothing to keep
    std::string expectedError;  // a part of the error that names the copy
};

// Shows the name of the case in failure messages in place of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class SaveManagerDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// A file that cannot be read must not stop the game or be lost. The load moves it aside, logs
// where it went and continues with the four default worlds; the save that follows must leave the
// copy alone.
TEST_P(SaveManagerDamagedFile, IsKeptBesideAndTheGameGoesOnWithADefaultSave) {
    const auto& c = GetParam();
    SaveTestWorld world;
    world.PutSaveFile(c.content);
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
    EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    if (c.keptName.empty()) {
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        // The list has to hold exactly this one name, so a leftover temporary file would fail the
        // test too.
        EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre(c.keptName));
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / c.keptName), c.content);
        const std::string keptPath = (world.SaveFolder() / c.keptName).generic_string();
        // Both parts have to stand in the same error line, so that whoever reads the reason also
        // finds the path of the copy.
        EXPECT_THAT(log.Texts(LogLevel::Error), ::testing::Contains(::testing::AllOf(HasSubstr(c.expectedError),
                                                                                       HasSubstr(keptPath))));
    }

    // The next save writes the default where the damaged file was; the kept
    // copy stays as it is.
    ASSERT_TRUE(manager->SaveNow());
    EXPECT_EQ(world.SaveFileJson()["SaveDataVersion"], 19);
    if (!c.keptName.empty()) {
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / c.keptName), c.content);
    }
}

// The cases go from broken JSON through valid JSON that is not an object to an object whose
// version is a text or a fraction. An empty file holds nothing worth keeping, so it leads to the
// default record without a copy or an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveManagerDamagedFile,
    ::testing::Values(
        DamagedCase{"NotJson", "{\"SaveDataVersion\":19,\"GlobalPlayer", "SaveFile.bin.unreadable-20260314T100000Z",
                    "Save file is not readable."},
        DamagedCase{"NotAnObject", "[19]", "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"TextValue", "\"SaveFile\"", "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"VersionOfTheWrongKind", R"({"SaveDataVersion":"nineteen"})",
                    "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"VersionOfAFraction", R"({"SaveDataVersion":19.5})", "SaveFile.bin.unreadable-20260314T100000Z",
                    "Save file is not readable."},
        DamagedCase{"EmptyFile", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(SaveManager, ASaveThatCannotBeOpenedIsKeptBesideToo) {
    SaveTestWorld world;
    // A folder in place of the save file exists but cannot be read as a file. It is moved aside
    // whole, with its contents, which frees the path for the next save.
    std::filesystem::create_directories(world.SavePath() / "inner");
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre("SaveFile.bin.unreadable-20260314T100000Z"));
    EXPECT_TRUE(std::filesystem::exists(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z" / "inner"));
    EXPECT_TRUE(manager->SaveNow());
}

// One bad value costs that value and not the whole file. The text in Level and the number in
// RateUsCompleted give one error each and fall back to 1 and false, while Experience, Money and
// HardCurrency beside them are kept.
TEST(SaveManager, AnOlderLayoutIsReadFieldByFieldToo) {
    SaveTestWorld world;
    const std::string old =
        R"({"SaveDataVersion":12,"PlayerInfoSaveEntryDto":{"Level":"x","Experience":7,"HardCurrency":9,"Money":"5,000K",)"
        R"("RateUsCompleted":1}})";
    world.PutSaveFile(old);
    LogCapture log;

    auto manager = world.LoadedSaves();

    EXPECT_THAT(UnreadableValueErrors(log),
                ElementsAre(HasSubstr("Save file value \"PlayerInfoSaveEntryDto.Level\""),
                            HasSubstr("Save file value \"PlayerInfoSaveEntryDto.RateUsCompleted\"")));
    const auto& save = *manager->GetLatestSaveFile();
    const auto& dragons = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0];
    EXPECT_EQ(dragons.Level, 1);
    EXPECT_EQ(dragons.Experience, 7);
    EXPECT_EQ(dragons.Money, BigInt("5,000K"));
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 9);
    EXPECT_FALSE(save.GlobalPlayerInfoSaveEntryDto.RateUsCompleted);
    // The load leaves the partly readable file where it is, so there is no copy yet.
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty());

    // This save would replace the original and with it the values that could not be read. The
    // manager therefore first keeps the original beside it, byte for byte, and then writes.
    ASSERT_TRUE(manager->SaveNow());
    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre("SaveFile.bin.unreadable-20260314T100000Z"));
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z"), old);
}

// Records the messages shown to the player. Each view is copied into a string, so the texts stay
// valid after the call that passed them.
class ShownMessages final : public IInfoMessagePresenter {
public:
    void ShowInfoMessage(std::string_view message) override { shown.emplace_back(message); }
    std::vector<std::string> shown;
};

// A file from a newer build may hold data this one does not know, so it is neither migrated nor
// moved nor overwritten. The player gets a default record for the session, which is not written to
// disk. One version above the known 19 and one far above it have to behave alike.
TEST(SaveManager, ANewerBuildsSaveIsLeftUntouchedAndThePlayerIsTold) {
    for (const std::string newer : {R"({"SaveDataVersion":20,"SomethingNew":{},"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":500}})",
                                    R"({"SaveDataVersion":312})"}) {
        SCOPED_TRACE(newer);
        SaveTestWorld world;
        world.PutSaveFile(newer);
        ShownMessages messages;
        // Built by hand because the presenter is passed as the last constructor argument. The
        // messages are declared before the manager and so outlive it.
        SaveManager manager(world.Configs(), world.worldProvider, world.tutorial, &QuestsManager::AddQuestsToActive, world.clock,
                            world.fileSystem, world.dataFolder.Path(), &messages);
        LogCapture log;

        manager.LoadNow(nullptr);

        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
        EXPECT_EQ(manager.GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.HardCurrency, 0) << "a session in memory";
        // Exactly one error is allowed, so the refusal is not reported as an unreadable file as
        // well.
        EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(HasSubstr("is newer than this build knows (19)")));
        EXPECT_THAT(messages.shown, ElementsAre(std::string(SaveManager::NewerSaveMessage)));

        world.clock.Advance(TimeSpan::FromMinutes(1));
        EXPECT_FALSE(manager.SaveNow()) << "nothing is written";
        // A second attempt shows that the refusal lasts, and the count of messages below shows
        // that it does not tell the player again.
        EXPECT_FALSE(manager.SaveNow());
        EXPECT_EQ(world.SaveFileText(), newer);
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
        EXPECT_EQ(messages.shown.size(), 1u) << "told once";
    }
}

// A null in the list must not become a default entry: an entry that took the place of the first
// world could be played in place of the real one with Level 14. The warning names the index in the
// stored list, which is 0 here.
TEST(SaveManager, ANullWorldEntryIsSkippedSoTheRealOneIsPlayed) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"PlayerInfoSaveEntrysList":[null,)"
                      R"({"GameEnvironment":"Monsters","Level":3},{"GameEnvironment":"Dragons","Level":14,"Money":"80K"}]}})");
    LogCapture log;
    auto manager = world.NewSaves();
    int levelPlayed = 0;
    manager->LoadNow([&](GameSaveDtoV2& save) { levelPlayed = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save)->Level; });

    EXPECT_EQ(levelPlayed, 14);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Save file entry \"GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0]\" is null; it is "
                             "skipped."));
    // Entries from the file keep their order, and the worlds it lacks are appended, BabyDragons
    // first and then the event world.
    EXPECT_THAT(WorldsOf(*manager->GetLatestSaveFile()),
                ElementsAre(GameEnvironment::Monsters, GameEnvironment::Dragons, GameEnvironment::BabyDragons,
                            GameEnvironment::DragonsEvent));
}

// The entry with the higher MaxGameItemLevelReached wins, and Money decides between equal ones. So
// level 9 with 10 coins beats level 3 with 900K, while at level 5 on both sides 2,000M beats
// 10,000.
TEST(SaveManager, OfTwoEntriesForOneWorldTheOneWithMoreProgressIsKept) {
    struct Case {
        std::string name;
        std::string first, second;
        // Level is used as a label: 1 marks the first entry and 2 the second, so this number tells
        // which of them has to survive.
        int keptLevel;
    };
    const std::vector<Case> cases = {
        {"better creature second", R"("MaxGameItemLevelReached":3,"Money":"900K","Level":1)",
         R"("MaxGameItemLevelReached":9,"Money":"10","Level":2)", 2},
        {"better creature first", R"("MaxGameItemLevelReached":9,"Money":"10","Level":1)",
         R"("MaxGameItemLevelReached":3,"Money":"900K","Level":2)", 1},
        {"same creature, more money second", R"("MaxGameItemLevelReached":5,"Money":"10,000","Level":1)",
         R"("MaxGameItemLevelReached":5,"Money":"2,000M","Level":2)", 2},
        {"blank copy first", R"("Level":1)", R"("MaxGameItemLevelReached":5,"Money":"2,000","Level":2)", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestWorld world;
        // The Monsters entry stands between the two Dragons entries, so duplicates have to be
        // found even when they are not neighbours.
        world.PutSaveFile(R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"PlayerInfoSaveEntrysList":[)"
                          R"({"GameEnvironment":"Dragons",)" + c.first + R"(},{"GameEnvironment":"Monsters","Level":7},)"
                          R"({"GameEnvironment":"Dragons",)" + c.second + "}]}}");
        LogCapture log;
        auto manager = world.NewSaves();
        const PlayerInfoSaveEntryDtoV2* played = nullptr;
        manager->LoadNow([&](GameSaveDtoV2& save) { played = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save); });

        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->Level, c.keptLevel);
        // The survivor takes the place of the first duplicate, so Dragons stays in front of
        // Monsters even when the second entry wins.
        EXPECT_THAT(WorldsOf(*manager->GetLatestSaveFile()),
                    ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                                GameEnvironment::DragonsEvent));
        // The warning has to quote the entry that was dropped, which keeps its values in the log.
        // As the labels are 1 and 2, 3 minus the kept one is the dropped one: with 2 kept, the
        // text must contain "Level":1.
        EXPECT_THAT(log.Texts(LogLevel::Warning),
                    ::testing::Contains(AllOf(HasSubstr("two entries for the game environment Dragons"),
                                              HasSubstr(fmt::format("\"Level\":{}", 3 - c.keptLevel)))));
        // The merge is finished before the callback runs, so a pointer taken there still points to
        // the entry in the final record.
        EXPECT_EQ(played, &manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0]);
    }
}

// The clock does not move between the three loads, so all three copies ask for the same name. The
// second and third have to get the suffixes -2 and -3 and must not replace an earlier copy.
TEST(SaveManager, KeptCopiesNeverOverwriteEachOther) {
    SaveTestWorld world;
    for (const std::string content : {"first broken", "second broken", "third broken"}) {
        // The load before this one moved its damaged file aside, so each round starts again at the
        // normal save path.
        world.PutSaveFile(content);
        world.LoadedSaves();
    }
    EXPECT_THAT(world.OtherSaveFolderFiles(), ElementsAre("SaveFile.bin.unreadable-20260314T100000Z",
                                                "SaveFile.bin.unreadable-20260314T100000Z-2",
                                                "SaveFile.bin.unreadable-20260314T100000Z-3"));
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z"), "first broken");
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z-3"), "third broken");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// If the normal file is missing but a complete temporary file is there, the load has to use that
// file. Starting with a default record would throw away a save that had been fully written.
TEST(SaveManager, RecoversACompleteTemporaryFileWhenTheSaveIsMissing) {
    savetest::SaveTestWorld world;
    {
        auto first = world.NewSaves();
        // The callback changes the record in place, so the following save writes 77, a value that
        // a default record, which has 0, cannot produce.
        first->LoadNow([](GameSaveDtoV2& save) { save.GlobalPlayerInfoSaveEntryDto.HardCurrency = 77; });
        ASSERT_TRUE(first->SaveNow());
    }
    // What a write interrupted between removing the old file and the rename leaves.
    std::filesystem::rename(world.SavePath(), world.SavePath().string() + "tmp");

    engine::LogCapture log;
    auto manager = world.NewSaves();
    // Neither the default 0 nor the stored 77, so a callback that did not run would be noticed.
    int hardCurrency = -1;
    manager->LoadNow([&](GameSaveDtoV2& save) { hardCurrency = save.GlobalPlayerInfoSaveEntryDto.HardCurrency; });

    EXPECT_EQ(hardCurrency, 77);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Save file not found."));
    // No save was made since the rename, so the load itself must have put the file back under its
    // normal name.
    EXPECT_TRUE(std::filesystem::exists(world.SavePath()));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every step of the chain works on what could be read: a list of the wrong
// kind in the stored file is one error and an empty list, and the rest of the
// record goes through every later step.
TEST(SaveManagerMigration, AnOlderFileWithAValueOfTheWrongKindKeepsTheRest) {
    // Version 5 could not pass here, because its file is replaced by the default record and the
    // currency 9 would be lost.
    for (int version : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18}) {
        SCOPED_TRACE(version);
        savetest::SaveTestWorld world;
        // Hard currency under the key of each layout; each reads its own.
        world.PutSaveFile(fmt::format(R"({{"SaveDataVersion":{},"TutorialV2StepsList":"none",)"
                                      R"("PlayerInfoSaveEntryDto":{{"HardCurrency":9}},)"
                                      R"("GlobalPlayerInfoSaveEntryDto":{{"HardCurrency":9}}}})",
                                      version));
        engine::LogCapture log;

        auto manager = world.LoadedSaves();

        // Exactly one unreadable value is allowed, so later steps must not report the same list
        // again.
        EXPECT_THAT(UnreadableValueErrors(log),
                    ElementsAre(HasSubstr("Save file value \"TutorialV2StepsList\" could not be read")));
        const auto& save = *manager->GetLatestSaveFile();
        EXPECT_EQ(save.SaveDataVersion, 19);
        EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 9);
        EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
        // Versions before 9 get the complete tutorial from their step; the others keep what was read.
        EXPECT_EQ(save.TutorialV2StepsList.empty(), version >= 9);
        // As nothing has been saved yet, the original is still at its normal path and needs no
        // copy.
        EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
    }
}

// Version 9 keeps a partial tutorial list unless it is longer than ten steps
// and no longer than the whole tutorial.
TEST(SaveManagerMigration, VersionNineTutorialListIsCompletedOnlyWithinItsBounds) {
    struct Case {
        int storedSteps;
        bool completed;
    };
    // The pairs stand on both sides of each bound: 10 is kept and 11 completed at the lower one,
    // 34 is completed and 35 kept at the upper one. 0 checks that an empty list is not filled in.
    for (const auto& c : std::vector<Case>{{0, false}, {10, false}, {11, true}, {34, true}, {35, false}}) {
        savetest::SaveTestWorld world;
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (int order = 1; order <= c.storedSteps; ++order) {
            // Every step is stored as not completed, so a list that was kept can be told from the
            // finished tutorial by its flags as well as its length.
            steps.push_back({{"StepOrder", order}, {"TutorialStep", "TalkingPerson1"}, {"Completed", false}});
        }
        world.PutSaveFile(nlohmann::ordered_json{{"SaveDataVersion", 9}, {"TutorialV2StepsList", steps}}.dump());

        // Copies the list, because the manager is a temporary that ends with this statement and a
        // reference into its record would dangle.
        const auto list = world.LoadedSaves()->GetLatestSaveFile()->TutorialV2StepsList;

        if (c.completed) {
            EXPECT_EQ(list, world.tutorial.GetCompletelyFinishedTutorialList()) << c.storedSteps << " steps";
        } else {
            // The size is checked first, because with 0 stored steps the loop below has nothing to
            // test.
            ASSERT_EQ(list.size(), static_cast<size_t>(c.storedSteps));
            for (const auto& step : list) EXPECT_FALSE(step.Completed) << c.storedSteps << " steps";
        }
    }
}

}  // namespace
}  // namespace game
