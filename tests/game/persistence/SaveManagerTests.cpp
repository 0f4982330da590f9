#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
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

std::vector<GameEnvironment> WorldsOf(const GameSaveDtoV2& save) {
    std::vector<GameEnvironment> worlds;
    for (const auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) worlds.push_back(e.GameEnvironment);
    return worlds;
}

// Lines of the given level that contain one of the parts, in logged order.
std::vector<std::string> LinesWith(const LogCapture& log, const std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (const auto& line : log.Lines()) {
        for (const auto& part : parts) {
            if (line.text.find(part) != std::string::npos) {
                found.push_back(line.text);
                break;
            }
        }
    }
    return found;
}

TEST(SaveManager, FirstStartBuildsDefaultsThenAddsTheEventWorldAndSavesFourEntries) {
    SaveTestWorld world;
    LogCapture log;
    auto manager = world.NewManager();

    std::vector<GameEnvironment> seenByCallback;
    manager->LoadNow([&](GameSaveDtoV2& save) { seenByCallback = WorldsOf(save); });

    EXPECT_THAT(seenByCallback, ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons));
    EXPECT_THAT(WorldsOf(*manager->GetLatestSaveFile()),
                ElementsAre(GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                            GameEnvironment::DragonsEvent));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_TRUE(log.ContainsSubstring("File not found: " + world.SavePath().generic_string()));
    EXPECT_THAT(LinesWith(log, {"Savefile load", "Loading default", "creating event"}),
                ElementsAre("Savefile load started.", "Loading default SaveFile V2.", "creating event save data",
                            "Savefile load ended."));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath())) << "the load alone writes nothing";

    world.clock.Advance(TimeSpan::FromSeconds(30));
    ASSERT_TRUE(manager->SaveNow());
    const std::string text = world.SaveFileText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.rfind("{\"SaveDataVersion\":19,", 0), std::string::npos) << "no byte-order mark, version first";
    const auto file = Json::parse(text);
    EXPECT_EQ(file["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"].size(), 4u);
    EXPECT_EQ(file["SaveTime"], "2026-03-14T10:00:30+00:00");
}

TEST(SaveManager, DefaultWorldEntryStartsANewPlayer) {
    SaveTestWorld world;
    auto manager = world.NewManager();
    const auto entry = Json(manager->GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::Monsters));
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
    EXPECT_EQ(entry.dump(), expected.dump());

    const auto save = manager->GenerateDefaultSaveFileV2();
    EXPECT_EQ(save.SaveDataVersion, 19);
    EXPECT_EQ(Json(save.DailyRewardsSaveEntryDto).dump(),
              R"({"CurrentDayOfRewards":0,"NextDailyRewardAvailableTime":"2026-03-14T12:00:00+02:00"})")
        << "due at creation, in local time";
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
    EXPECT_TRUE(save.TutorialV2StepsList.empty());
}

TEST(SaveManager, SaveNowLetsContributorsWriteThenStampsTheCurrentWorld) {
    SaveTestWorld world;
    world.world.value = GameEnvironment::Monsters;
    auto manager = world.LoadedManager();
    auto subscription = manager->OnNeedToSave.Subscribe([](GameSaveDtoV2& save) {
        save.GlobalPlayerInfoSaveEntryDto.HardCurrency = 77;
        save.SaveDataVersion = 3;  // the manager has the last word on the version
    });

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

TEST(SaveManager, SaveNowBeforeLoadNowWritesNothing) {
    SaveTestWorld world;
    LogCapture log;
    auto manager = world.NewManager();
    int raised = 0;
    auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2&) { ++raised; });

    EXPECT_FALSE(manager->SaveNow());

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to save game before it loaded."));
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(std::filesystem::exists(world.SaveFolder()));
    EXPECT_EQ(manager->GetLatestSaveFile(), nullptr);
}

TEST(SaveManager, ClearSaveFileDeletesAndStopsWritingForTheRestOfTheRun) {
    SaveTestWorld world;
    auto manager = world.LoadedManager();
    ASSERT_TRUE(manager->SaveNow());
    LogCapture log;

    manager->ClearSaveFile();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveFile deleted."));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));

    EXPECT_FALSE(manager->SaveNow());
    manager->ResetProgressOnEvent();
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));

    LogCapture nextRun;
    world.LoadedManager();
    EXPECT_TRUE(nextRun.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
}

TEST(SaveManager, ClearSaveFileWithoutAFileOnlyWarns) {
    SaveTestWorld world;
    auto manager = world.LoadedManager();
    LogCapture log;

    manager->ClearSaveFile();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_TRUE(manager->SaveNow()) << "nothing was deleted, so saving goes on";
}

TEST(SaveManager, ResetProgressOnEventReplacesOnlyTheEventEntryAndSaves) {
    SaveTestWorld world;
    world.world.value = GameEnvironment::DragonsEvent;
    auto manager = world.LoadedManager();
    auto& entries = manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    entries[0].Level = 12;
    entries[3].Level = 9;
    entries[3].MaxGameItemLevelReached = 8;
    world.clock.Advance(TimeSpan::FromHours(1));
    LogCapture log;

    manager->ResetProgressOnEvent();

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

TEST(SaveManager, ResetProgressOnEventStopsWithoutARecordOrEventEntry) {
    SaveTestWorld world;
    {
        LogCapture log;
        world.NewManager()->ResetProgressOnEvent();
        EXPECT_TRUE(log.Contains(LogLevel::Info, "safeFile is:"));
        EXPECT_FALSE(log.ContainsSubstring("progress reseted"));
    }
    auto manager = world.LoadedManager();
    std::erase_if(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList,
                  [](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == GameEnvironment::DragonsEvent; });
    LogCapture log;
    manager->ResetProgressOnEvent();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "sallowen progress is:"));
    EXPECT_FALSE(log.ContainsSubstring("progress reseted"));
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));
}

TEST(SaveManager, CurrentWorldEntryIsTheFirstOfItsWorld) {
    SaveTestWorld world;
    auto manager = world.LoadedManager();
    auto& save = *manager->GetLatestSaveFile();
    auto duplicate = manager->GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::Monsters);
    duplicate.Level = 40;
    save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.push_back(duplicate);

    for (auto environment : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                             GameEnvironment::DragonsEvent}) {
        world.world.value = environment;
        EXPECT_EQ(manager->GetCurrentGameEnvironment(), environment);
        auto* entry = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save);
        ASSERT_NE(entry, nullptr) << EnumName(environment);
        EXPECT_EQ(entry->GameEnvironment, environment);
        EXPECT_EQ(entry->Level, 1);
    }

    std::erase_if(save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList,
                  [](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == GameEnvironment::DragonsEvent; });
    world.world.value = GameEnvironment::DragonsEvent;
    LogCapture log;
    EXPECT_EQ(manager->GetCurrentGameEnvironmentDtoFromSaveFile(save), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(manager->SaveNow()) << "a missing entry only skips its stamp";
}

TEST(SaveManager, EntriesKeepTheirAddressesWhenTheLoadAddsTheEventWorld) {
    SaveTestWorld world;
    // A file with exactly the three worlds: read back, its list has no room
    // left for the event world's entry.
    world.PutSaveFile(savetest::ToJson(world.NewManager()->GenerateDefaultSaveFileV2()).dump());
    auto manager = world.NewManager();
    const PlayerInfoSaveEntryDtoV2* seen = nullptr;
    std::size_t entriesSeen = 0;
    manager->LoadNow([&](GameSaveDtoV2& save) {
        seen = manager->GetCurrentGameEnvironmentDtoFromSaveFile(save);
        entriesSeen = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size();
    });
    const auto& entries = manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    ASSERT_EQ(entriesSeen, 3u);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(seen, &entries[0]);
}

TEST(SaveManager, SavePathIsUnderTheDataFolderWithForwardSlashes) {
    SaveTestWorld world;
    EXPECT_EQ(world.NewManager()->GetSaveFilePath(), world.dataFolder.generic_string() + "/DragonsSaveFiles/SaveFile.bin");

    auto configs = savetest::MakeTestConfigs();
    SaveManager windowsStyle(*configs, world.world, world.tutorial, nullptr, world.clock, world.fileSystem,
                             "C:\\Users\\p\\AppData");
    EXPECT_EQ(windowsStyle.GetSaveFilePath(), "C:/Users/p/AppData/DragonsSaveFiles/SaveFile.bin");
}

TEST(SaveManager, AFileWithoutTheDailyRewardTimeIsDueAtLoadInLocalTime) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":19,"DailyRewardsSaveEntryDto":{"CurrentDayOfRewards":4}})");
    auto manager = world.LoadedManager();
    const auto& daily = manager->GetLatestSaveFile()->DailyRewardsSaveEntryDto;
    EXPECT_EQ(daily.CurrentDayOfRewards, 4);
    EXPECT_EQ(daily.NextDailyRewardAvailableTime.ToIsoString(), "2026-03-14T12:00:00+02:00");
}

TEST(SaveManager, AVersionTwelveFileRunsEveryLaterStepInOrder) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":12,"PlayerInfoSaveEntryDto":{"Level":5,"HardCurrency":9}})");
    LogCapture log;

    auto manager = world.LoadedManager();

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

TEST(SaveManager, AVersionFiveFileIsReplacedByTheDefaultAndKeptBeside) {
    SaveTestWorld world;
    const std::string old = R"({"SaveDataVersion":5,"PlayerInfoSaveEntryDto":{"Level":9,"HardCurrency":75}})";
    world.PutSaveFile(old);
    LogCapture log;

    auto manager = world.LoadedManager();

    EXPECT_THAT(LinesWith(log, {"Savefile migration"}), ElementsAre("Savefile migration from 5 to 19 complete."));
    EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.HardCurrency, 0);
    EXPECT_THAT(world.OtherFiles(), ElementsAre("SaveFile.bin.older-v5-20260314T100000Z"));
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.older-v5-20260314T100000Z"), old);
}

struct DamagedCase {
    std::string name;
    std::string content;
    std::string keptName;       // empty: nothing to keep
    std::string expectedError;  // a part of the error that names the copy
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class SaveManagerDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SaveManagerDamagedFile, IsKeptBesideAndTheGameGoesOnWithADefaultSave) {
    const auto& c = GetParam();
    SaveTestWorld world;
    world.PutSaveFile(c.content);
    LogCapture log;

    auto manager = world.LoadedManager();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2."));
    EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    if (c.keptName.empty()) {
        EXPECT_TRUE(world.OtherFiles().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_THAT(world.OtherFiles(), ElementsAre(c.keptName));
        EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / c.keptName), c.content);
        const std::string keptPath = (world.SaveFolder() / c.keptName).generic_string();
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

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveManagerDamagedFile,
    ::testing::Values(
        DamagedCase{"NotJson", "{\"SaveDataVersion\":19,\"GlobalPlayer", "SaveFile.bin.unreadable-20260314T100000Z",
                    "Save file is not readable."},
        DamagedCase{"NotAnObject", "[19]", "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"TextValue", "\"SaveFile\"", "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"VersionOfTheWrongKind", R"({"SaveDataVersion":"nineteen"})",
                    "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"CurrentLayoutWithBadValue",
                    R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":"lots"}})",
                    "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"OlderLayoutWithBadValue", R"({"SaveDataVersion":12,"PlayerInfoSaveEntryDto":{"Level":"x"}})",
                    "SaveFile.bin.unreadable-20260314T100000Z", "Save file is not readable."},
        DamagedCase{"NewerVersion", R"({"SaveDataVersion":20,"SomethingNew":{}})",
                    "SaveFile.bin.newer-v20-20260314T100000Z", "Save file version 20 is newer than this build knows"},
        DamagedCase{"MuchNewerVersion", R"({"SaveDataVersion":312})", "SaveFile.bin.newer-v312-20260314T100000Z",
                    "is newer than this build knows"},
        DamagedCase{"EmptyFile", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(SaveManager, ASaveThatCannotBeOpenedIsKeptBesideToo) {
    SaveTestWorld world;
    std::filesystem::create_directories(world.SavePath() / "inner");
    LogCapture log;

    auto manager = world.LoadedManager();

    EXPECT_THAT(world.OtherFiles(), ElementsAre("SaveFile.bin.unreadable-20260314T100000Z"));
    EXPECT_TRUE(std::filesystem::exists(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z" / "inner"));
    EXPECT_TRUE(manager->SaveNow());
}

TEST(SaveManager, AnOlderLayoutThatCannotBeReadNamesTheStep) {
    SaveTestWorld world;
    world.PutSaveFile(R"({"SaveDataVersion":15,"GlobalPlayerInfoSaveEntryDto":{"PlayerInfoSaveEntrysList":7}})");
    LogCapture log;
    world.LoadedManager();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load Save file while trying to update to version 16."));
    EXPECT_EQ(world.OtherFiles().size(), 1u);
}

TEST(SaveManager, KeptCopiesNeverOverwriteEachOther) {
    SaveTestWorld world;
    for (const std::string content : {"first broken", "second broken", "third broken"}) {
        world.PutSaveFile(content);
        world.LoadedManager();
    }
    EXPECT_THAT(world.OtherFiles(), ElementsAre("SaveFile.bin.unreadable-20260314T100000Z",
                                                "SaveFile.bin.unreadable-20260314T100000Z-2",
                                                "SaveFile.bin.unreadable-20260314T100000Z-3"));
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z"), "first broken");
    EXPECT_EQ(savetest::ReadFile(world.SaveFolder() / "SaveFile.bin.unreadable-20260314T100000Z-3"), "third broken");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(SaveManager, RecoversACompleteTemporaryFileWhenTheSaveIsMissing) {
    savetest::SaveTestWorld world;
    {
        auto first = world.NewManager();
        first->LoadNow([](GameSaveDtoV2& save) { save.GlobalPlayerInfoSaveEntryDto.HardCurrency = 77; });
        ASSERT_TRUE(first->SaveNow());
    }
    // What a write interrupted between removing the old file and the rename leaves.
    std::filesystem::rename(world.SavePath(), world.SavePath().string() + "tmp");

    engine::LogCapture log;
    auto manager = world.NewManager();
    int hardCurrency = -1;
    manager->LoadNow([&](GameSaveDtoV2& save) { hardCurrency = save.GlobalPlayerInfoSaveEntryDto.HardCurrency; });

    EXPECT_EQ(hardCurrency, 77);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Save file not found."));
    EXPECT_TRUE(std::filesystem::exists(world.SavePath()));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The first step that needs the stored record reads it; when that fails the
// error names the version that step was going to reach.
TEST(SaveManagerMigration, AnUnreadableOlderFileNamesTheFirstStepThatNeededIt) {
    struct Case {
        int version;
        int failedStep;
    };
    for (const auto& c : std::vector<Case>{{6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 13}, {12, 13}, {13, 14}, {14, 15},
                                           {15, 16}, {16, 17}, {17, 18}, {18, 19}}) {
        savetest::SaveTestWorld world;
        // Damaged in a part that both layouts read.
        world.PutSaveFile(fmt::format(R"({{"SaveDataVersion":{},"TutorialV2StepsList":"none"}})", c.version));
        engine::LogCapture log;

        auto manager = world.LoadedManager();

        EXPECT_EQ(log.Texts(engine::LogLevel::Error).front(),
                  fmt::format("Could not load Save file while trying to update to version {}.", c.failedStep))
            << "version " << c.version;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Loading default SaveFile V2.")) << "version " << c.version;
        EXPECT_EQ(world.OtherFiles().size(), 1u) << "version " << c.version;
        EXPECT_EQ(manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.size(), 4u);
    }
}

// Version 9 keeps a partial tutorial list unless it is longer than ten steps
// and no longer than the whole tutorial.
TEST(SaveManagerMigration, VersionNineTutorialListIsCompletedOnlyWithinItsBounds) {
    struct Case {
        int storedSteps;
        bool completed;
    };
    for (const auto& c : std::vector<Case>{{0, false}, {10, false}, {11, true}, {34, true}, {35, false}}) {
        savetest::SaveTestWorld world;
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (int order = 1; order <= c.storedSteps; ++order) {
            steps.push_back({{"StepOrder", order}, {"TutorialStep", "TalkingPerson1"}, {"Completed", false}});
        }
        world.PutSaveFile(nlohmann::ordered_json{{"SaveDataVersion", 9}, {"TutorialV2StepsList", steps}}.dump());

        const auto list = world.LoadedManager()->GetLatestSaveFile()->TutorialV2StepsList;

        if (c.completed) {
            EXPECT_EQ(list, world.tutorial.GetCompletelyFinishedTutorialList()) << c.storedSteps << " steps";
        } else {
            ASSERT_EQ(list.size(), static_cast<size_t>(c.storedSteps));
            for (const auto& step : list) EXPECT_FALSE(step.Completed) << c.storedSteps << " steps";
        }
    }
}

}  // namespace
}  // namespace game
