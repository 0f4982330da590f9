/*
 * Runs the built game binary as a child process and judges it by its exit code, its captured
 * output and the files it leaves in a temporary data folder. Start forks and launches the game,
 * and Wait collects how it ended. One test holds the folder lock in the test process itself, so
 * the child has to give up, while the other lets a child reach its main loop and then signals it.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FolderLock.h"
#include "engine/testing/TempFolder.h"

namespace {

using engine::testing::TempFolder;

// Every file of the folder with its content.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    // Keyed by relative path in a sorted map, so two snapshots compare with a plain ==, and a new,
    // missing or changed file makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = TempFolder::Read(entry.path());
    }
    return files;
}

// Starts the game on `dataDir`, its output into `output`; returns its process id.
pid_t Start(const std::filesystem::path& dataDir, const std::filesystem::path& output, bool headless) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::freopen(output.c_str(), "w", stdout);
    // Append mode keeps this second opening from truncating the file that stdout has just created.
    std::freopen(output.c_str(), "a", stderr);
    std::vector<std::string> args = {SKYMERGE_BINARY, "--data-dir", dataDir.string(), "--shipped-dir", GAME_SHIPPED_DIR,
                                     "--seed",        "7"};
    if (headless) args.insert(args.end(), {"--headless", "--frames", "100000000"});
    // These pointers lead into the strings of `args`, which must not change any more; execv also
    // needs the closing null.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffers copied from the test
    // process, and 127 matches no code the tests expect.
    _exit(127);
}

// Blocks until the child ends. A death by signal becomes 128 plus its number, so an unhandled
// SIGTERM (15) gives 143 and can't pass for a normal exit.
int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AppRun, ASecondGameOnTheSameDataFolderSaysSoInOneLineAndTouchesNothing) {
    TempFolder data;
    TempFolder out;
    TempFolder::Write(data.Path() / "skymerge.log", "the first game's log\n");
    TempFolder::Write(data.Path() / "DragonsSaveFiles" / "SaveFile.bin", "{\"SaveDataVersion\":19}");
    auto held = engine::FolderLock::Result::Failed;
    const auto first = engine::FolderLock::Acquire(data.Path(), held);  // the first game
    ASSERT_EQ(held, engine::FolderLock::Result::Acquired);
    // Taken after the lock, so whatever locking leaves in the folder is in both snapshots.
    const auto before = Contents(data.Path());

    EXPECT_EQ(Wait(Start(data.Path(), out.Path() / "output.txt", true)), 3);

    const std::string output = TempFolder::Read(out.Path() / "output.txt");
    const std::string line = "Sky Merge is already running with the data folder " + data.Path().string() + ".";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(Contents(data.Path()), before) << "not even the log is moved aside";
}

struct StopCase {
    const char* name;
    bool headless;
    int signal;
};

class AppStop : public ::testing::TestWithParam<StopCase> {};

// Ended from outside, the game saves and exits as when its window is closed.
// (A window needs a display, which the test machine has not; it stops through the same frame check.)
TEST_P(AppStop, EndsTheGameWithItsExitSave) {
    TempFolder data;
    TempFolder out;
    const auto log = data.Path() / "skymerge.log";
    const auto save = data.Path() / "DragonsSaveFiles" / "SaveFile.bin";
    const pid_t game = Start(data.Path(), out.Path() / "output.txt", GetParam().headless);
    bool ready = false;
    // Polls the log for up to 600 x 100 ms, one minute, since the child reports its progress
    // nowhere else the test looks.
    for (int i = 0; i < 600 && !ready; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = std::filesystem::exists(log) && TempFolder::Read(log).find("interactive") != std::string::npos;
    }
    // Must come before the assertion, which leaves the test at once and would leave the child
    // running.
    if (!ready) kill(game, SIGKILL);
    ASSERT_TRUE(ready) << TempFolder::Read(out.Path() / "output.txt");
    ASSERT_FALSE(std::filesystem::exists(save)) << "nothing saved yet: the first autosave comes after 30 s";

    kill(game, GetParam().signal);
    EXPECT_EQ(Wait(game), 0);
    EXPECT_TRUE(std::filesystem::exists(save)) << "the exit save";
    EXPECT_NE(TempFolder::Read(log).find("Exiting with code 0."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, AppStop,
                         ::testing::Values(StopCase{"HeadlessTerminated", true, SIGTERM},
                                           StopCase{"HeadlessHungUp", true, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
