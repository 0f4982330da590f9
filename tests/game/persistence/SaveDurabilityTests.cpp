#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/quests/QuestsManager.h"
#include "tests/game/persistence/PowerLossFileSystem.h"
#include "tests/game/persistence/SaveTestWorld.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using savetest::SaveTestWorld;

// Two saves that differ throughout (values, amounts and the board) so that a
// torn write could not pass for either of them.
void MakeSave(GameSaveDtoV2& save, int which) {
    save.GlobalPlayerInfoSaveEntryDto.HardCurrency = which;
    for (auto& entry : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        entry.Level = which * 10;
        entry.Money = BigInt(which * 1000 + 7);
        entry.PlatformInfoDtos.assign(8 + which, ParkingPlatformSaveEntryDto{GameItemSaveEntryDto{which, which == 2}});
    }
}

void SleepMicroseconds(int microseconds) { std::this_thread::sleep_for(std::chrono::microseconds(microseconds)); }

// Each round forks and tears down a process; under the sanitizers that costs
// several times as much, so those builds kill fewer times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KillRounds = 250;
#else
constexpr int KillRounds = 1000;
#endif

// Kills a process that saves in a loop at random moments; every start after it finds one whole save.
void KillWhileSaving(bool inBackground, int rounds) {
    SaveTestWorld world;
    engine::Log::SetConsoleEnabled(false);
    auto manager = world.LoadedSaves();
    std::chrono::steady_clock::duration saveTime{};
    {
        auto subscription = manager->OnNeedToSave.Subscribe([](GameSaveDtoV2& save) { MakeSave(save, 1); });
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager->SaveNow());
        saveTime = (std::chrono::steady_clock::now() - start) / 5;
    }
    // Kills spread over about three saves, whatever the speed of the build.
    const int maxDelay = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count()) * 3 + 1;
    engine::SeededRandom random(20261223);
    int killedWhileSaving = 0;
    int seen[3] = {0, 0, 0};

    for (int round = 0; round < rounds; ++round) {
        // The child starts from the record loaded last and reports when its
        // save loop begins, so that every kill lands in that loop.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            manager->WriteInBackground(inBackground);
            int which = 1;
            auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2& save) { MakeSave(save, which); });
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(3);
            for (;;) {
                which = 3 - which;
                if (!manager->SaveNow()) _exit(4);
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1) << "round " << round;
        close(ready[0]);
        SleepMicroseconds(random.Range(0, maxDelay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child's saves failed";
        if (std::filesystem::exists(world.SavePath().string() + "tmp")) ++killedWhileSaving;

        LogCapture log;
        manager = world.LoadedSaves();
        const auto& save = *manager->GetLatestSaveFile();
        const int which = save.GlobalPlayerInfoSaveEntryDto.HardCurrency;
        ASSERT_TRUE(which == 1 || which == 2) << "round " << round << ": " << world.SaveFileText();
        ASSERT_EQ(log.Count(LogLevel::Error), 0) << "round " << round;
        ASSERT_FALSE(log.Contains(LogLevel::Warning, "Loading default SaveFile V2.")) << "round " << round;
        const auto& dragons = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0];
        ASSERT_EQ(dragons.Level, which * 10);
        ASSERT_EQ(dragons.PlatformInfoDtos.size(), static_cast<size_t>(8 + which));
        ++seen[which];
    }
    engine::Log::SetConsoleEnabled(true);
    // Without kills in the middle of writes this would not test a torn write at all.
    EXPECT_GT(killedWhileSaving, 0);
    ::testing::Test::RecordProperty("KilledWhileSaving", killedWhileSaving);
    ::testing::Test::RecordProperty("MaxDelayMicroseconds", maxDelay);
    ::testing::Test::RecordProperty("LoadedFirst", seen[1]);
    ::testing::Test::RecordProperty("LoadedSecond", seen[2]);
}

TEST(SaveDurability, AKilledSaveLeavesThePreviousOrTheNewSave) { KillWhileSaving(false, KillRounds); }

TEST(SaveDurability, AKilledBackgroundSaveLeavesThePreviousOrTheNewSave) { KillWhileSaving(true, KillRounds / 4); }

// A save manager over the in-memory disk; which = 0 writes what it loaded.
struct PowerLossSession {
    PowerLossSession(const SaveTestWorld& world, savetest::PowerLossFileSystem& disk, int which)
        : manager(world.Configs(), world.worldProvider, world.tutorial, &QuestsManager::AddQuestsToActive, world.clock, disk,
                  world.dataFolder.Path()) {
        manager.LoadNow(nullptr);
        if (which) subscription = manager.OnNeedToSave.Subscribe([which](GameSaveDtoV2& save) { MakeSave(save, which); });
    }
    // 0 for a default save (no save file), else the save it found.
    int Found() { return manager.GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.HardCurrency; }

    SaveManager manager;
    engine::Subscription subscription;
};

// The power goes after each step of a save in turn. Whatever survives is the
// save before it or the one being written, never an empty or torn file, and a
// save that ran to its end survives whole.
TEST(SaveDurability, APowerCutAfterAnyStepLeavesTheOldOrTheNewSave) {
    SaveTestWorld world;
    engine::Log::SetConsoleEnabled(false);
    for (const auto& [firstSave, inBackground] :
         {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        const int before = firstSave ? 0 : 1;
        bool completed = false;
        for (int steps = 0; !completed; ++steps) {
            SCOPED_TRACE(::testing::Message() << (firstSave ? "first save, " : "later save, ")
                                              << (inBackground ? "in the background, " : "") << steps << " steps");
            ASSERT_LT(steps, 100) << "a save never ends";
            savetest::PowerLossFileSystem disk(world.dataFolder.Path());
            if (!firstSave) {
                ASSERT_TRUE(PowerLossSession(world, disk, 1).manager.SaveNow());
                disk.PowerLoss();
                ASSERT_EQ(PowerLossSession(world, disk, 0).Found(), 1) << "a finished save survives the power cut";
            }

            PowerLossSession session(world, disk, 2);
            session.manager.WriteInBackground(inBackground);
            disk.CutAfter(steps);
            const bool saved = session.manager.SaveNow() && session.manager.WaitForWrites();
            completed = !disk.WasCut();
            disk.PowerLoss();

            engine::LogCapture log;
            PowerLossSession next(world, disk, 0);
            const int found = next.Found();
            EXPECT_TRUE(found == before || found == 2) << "found " << found;
            if (completed) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(found, 2) << "a save that ran to its end survives the next power cut";
            }
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
            const auto& dragons = next.manager.GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0];
            if (found) {
                EXPECT_EQ(dragons.PlatformInfoDtos.size(), static_cast<size_t>(8 + found)) << "not torn";
            }
        }
    }
    engine::Log::SetConsoleEnabled(true);
}

// The device's own full disk, not a simulated one: the temporary file is
// /dev/full, where every write fails for lack of space.
TEST(SaveDurability, ARealFullDiskLeavesTheLastGoodSaveByteIdentical) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    int which = 1;
    auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2& save) { MakeSave(save, which); });
    ASSERT_TRUE(manager->SaveNow());
    const std::string good = world.SaveFileText();

    world.fileSystem.faults.OpenForWriteInstead = "/dev/full";
    which = 2;
    LogCapture log;
    EXPECT_FALSE(manager->SaveNow());

    EXPECT_EQ(world.SaveFileText(), good);
    EXPECT_TRUE(log.ContainsSubstring(std::string("writing the temporary file failed: ") + std::strerror(ENOSPC)));
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
}

// The worker's write fails on a full disk: the failure is logged as a
// foreground one would be, reported by the wait and by the next save, and
// the last good save stays byte-identical.
TEST(SaveDurability, AFailedBackgroundWriteIsReportedAndKeepsTheLastGoodSave) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    manager->WriteInBackground(true);
    int which = 1;
    auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2& save) { MakeSave(save, which); });
    ASSERT_TRUE(manager->SaveNow());
    ASSERT_TRUE(manager->WaitForWrites());
    const std::string good = world.SaveFileText();

    world.fileSystem.faults.FailWriteAfterBytes = 100;
    world.fileSystem.faults.WriteError = std::errc::no_space_on_device;
    which = 2;
    LogCapture log;
    EXPECT_TRUE(manager->SaveNow()) << "handed to the worker";
    EXPECT_FALSE(manager->WaitForWrites());
    EXPECT_TRUE(log.ContainsSubstring("Could not write the save file"));
    EXPECT_EQ(world.SaveFileText(), good);

    ASSERT_TRUE(manager->SaveNow());
    EXPECT_FALSE(manager->SaveNow()) << "the next save reports the failure it waited for";
    world.fileSystem.faults = {};
    ASSERT_TRUE(manager->SaveNow());
    ASSERT_TRUE(manager->WaitForWrites());
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 2);
}

// The quit save is handed to the worker as the game ends; it is on disk
// before the manager (and the process) is gone, and holds the record as it
// was when saved, not as the game changed it afterwards.
TEST(SaveDurability, ABackgroundSaveIsCompleteWhenTheManagerEnds) {
    SaveTestWorld world;
    {
        auto manager = world.LoadedSaves();
        manager->WriteInBackground(true);
        auto subscription = manager->OnNeedToSave.Subscribe([](GameSaveDtoV2& save) { MakeSave(save, 2); });
        ASSERT_TRUE(manager->SaveNow());
        manager->GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.HardCurrency = 99;
    }
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 2);
    EXPECT_FALSE(std::filesystem::exists(world.SavePath().string() + "tmp"));
}

// A link planted under the temporary name must not redirect the save into
// the file it points to.
TEST(SaveDurability, ALinkInPlaceOfTheTemporaryFileIsNotFollowed) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    std::filesystem::create_directories(world.SaveFolder());
    const auto victim = world.dataFolder / "victim.txt";
    savetest::WriteFile(victim, "keep me");
    std::filesystem::create_symlink(victim, world.SavePath().string() + "tmp");

    ASSERT_TRUE(manager->SaveNow());

    EXPECT_EQ(savetest::ReadFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(world.SavePath())));
    EXPECT_EQ(world.SaveFileJson()["SaveDataVersion"], 19);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(world.SavePath().string() + "tmp")));
}

void MakeFolderReadOnlyForThisProcess(const SaveTestWorld& world) {
    chmod(world.SaveFolder().c_str(), 0555);
    // An administrator writes anywhere; drop to an ordinary user.
    if (geteuid() == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    }
}

TEST(SaveDurability, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    SaveTestWorld world;
    const std::string damaged = R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":12)";
    world.PutSaveFile(damaged);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        // The folder belongs to this process but is read-only while the game
        // loads, so the damaged file cannot be moved; then it becomes
        // writable again, and only the manager stands between the next save
        // and the only copy.
        if (geteuid() == 0) {
            if (chown(world.SaveFolder().c_str(), 65534, 65534) != 0) _exit(2);
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        }
        if (chmod(world.SaveFolder().c_str(), 0555) != 0) _exit(2);
        LogCapture log;
        auto manager = world.LoadedSaves();
        if (chmod(world.SaveFolder().c_str(), 0755) != 0) _exit(2);
        const bool saved = manager->SaveNow();
        const bool logged = log.ContainsSubstring("could not be kept aside");
        _exit(!saved && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game plays on without saving over the only copy";
    EXPECT_EQ(world.SaveFileText(), damaged);
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
}

// Runs a save in a child process whose file access fails in the given way; the
// child's exit code tells whether SaveNow reported the failure.
struct WriteFailureCase {
    std::string name;
    std::function<void(const SaveTestWorld&)> breakWrites;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out) { *out << c.name; }

class SaveWriteFailure : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(SaveWriteFailure, LeavesTheLastGoodSaveByteIdentical) {
    SaveTestWorld world;
    auto manager = world.LoadedSaves();
    int which = 1;
    auto subscription = manager->OnNeedToSave.Subscribe([&](GameSaveDtoV2& save) { MakeSave(save, which); });
    ASSERT_TRUE(manager->SaveNow());
    const std::string good = world.SaveFileText();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        GetParam().breakWrites(world);
        which = 2;
        LogCapture log;
        const bool written = manager->SaveNow();
        const bool logged = log.ContainsSubstring("Could not write the save file");
        _exit(!written && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::filesystem::permissions(world.SaveFolder(), std::filesystem::perms::owner_all |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is reported and logged";
    EXPECT_EQ(world.SaveFileText(), good);

    // Once the folder works again the next save goes through.
    which = 2;
    ASSERT_TRUE(manager->SaveNow());
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWriteFailure,
    ::testing::Values(
        WriteFailureCase{"ReadOnlyFolder",
                         [](const SaveTestWorld& world) { MakeFolderReadOnlyForThisProcess(world); }},
        WriteFailureCase{"FullDisk",
                         [](const SaveTestWorld& world) {
                             world.fileSystem.faults.FailWriteAfterBytes = 100;
                             world.fileSystem.faults.WriteError = std::errc::no_space_on_device;
                         }},
        WriteFailureCase{"FileSizeLimitOfTheSystem",
                         [](const SaveTestWorld&) {
                             // The system itself stops the write after a few bytes.
                             signal(SIGXFSZ, SIG_IGN);
                             rlimit limit{64, 64};
                             if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
                         }},
        WriteFailureCase{"TemporaryFileCannotBeOpened",
                         [](const SaveTestWorld& world) {
                             world.fileSystem.faults.FailOpen = std::errc::permission_denied;
                         }},
        WriteFailureCase{"FlushToDiskFails",
                         [](const SaveTestWorld& world) { world.fileSystem.faults.FailFileSync = true; }},
        WriteFailureCase{"RenameFails",
                         [](const SaveTestWorld& world) { world.fileSystem.faults.FailRename = true; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
