/*
 * Exercises FileManager on real temporary folders, through a FaultyFileSystem that can make a
 * single step fail or stop a write as a crash would. A write goes to a temporary file beside the
 * target, which is synced and renamed over the target before the folder is synced too. The tests
 * break these steps in turn and check which text survives. The read tests cover the other half,
 * where a complete temporary file replaces a missing target. Where messages matter, a LogCapture
 * is opened before the call.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/FaultyFileSystem.h"
#include "game/core/QuestInfoEntryDto.h"
#include "game/persistence/FileManager.h"
#include "engine/testing/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::testing::FaultyFileSystem;
using engine::testing::TempFolder;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Both texts are complete JSON objects, which recovery from a temporary file depends on, while a
// cut-off piece of kNew is not. They differ in length and content, so a mixture of the two cannot
// pass for either.
const std::string kOld = R"({"HardCurrency":12,"Money":"1,500K"})";
const std::string kNew = R"({"HardCurrency":40,"Money":"7,250M","Board":[1,2,3,4,5,6,7,8]})";

TEST(FileManagerRead, MissingFileGivesNoneWithTheWarning) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    LogCapture log;
    const auto path = folder / "Data/RankingInfo.bin";
    // There is no temporary file beside the missing one either, so nothing can be recovered and
    // the result is none.
    EXPECT_EQ(files.LoadFileAsString(path), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "File not found: " + path.string()));
}

TEST(FileManagerRead, GivesTheBytesOfTheFile) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    // The c is written as \x63 because a plain c after \xA4 would be read as one more hex digit.
    // The mixed line endings at the end show that nothing is converted on the way.
    const std::string text = "{\"Name\":\"Dr\xC3\xA4\x63he\"}\n\r\n";
    TempFolder::Write(folder / "a.bin", text);
    EXPECT_EQ(files.LoadFileAsString(folder / "a.bin"), text);
    TempFolder::Write(folder / "empty.bin", "");
    // An empty file gives an empty string and not none, so a caller can tell it from a missing
    // file.
    EXPECT_EQ(files.LoadFileAsString(folder / "empty.bin"), std::string());
}

TEST(FileManagerRead, AFolderInPlaceOfTheFileIsAnErrorNotACrash) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    fs::create_directories(folder / "SaveFile.bin");
    LogCapture log;
    EXPECT_EQ(files.LoadFileAsString(folder / "SaveFile.bin"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read file " + (folder / "SaveFile.bin").string() + "."));
}

// One starting state on disk and what a read has to make of it. An expectedText of none means that
// the read gives nothing; recovered means that the temporary file was moved into place and a
// warning logged.
struct TemporaryFileCase {
    const char* name;
    std::optional<std::string> target;  // none: no target file
    std::string temporary;
    std::optional<std::string> expectedText;
    bool recovered;
};

class FileManagerTemporaryFile : public ::testing::TestWithParam<TemporaryFileCase> {};

TEST_P(FileManagerTemporaryFile, IsUsedOnlyWhenTheTargetIsMissingAndItIsComplete) {
    const auto& c = GetParam();
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "DragonsSaveFiles/SaveFile.bin";
    const auto tmp = FileManager::TemporaryPathFor(path);
    // The suffix is added without a dot, so SaveFile.bin becomes SaveFile.bintmp in the same
    // folder. Staying in one folder keeps the later rename within one file system.
    EXPECT_EQ(tmp.string(), path.string() + "tmp");
    if (c.target) TempFolder::Write(path, *c.target);
    TempFolder::Write(tmp, c.temporary);

    LogCapture log;
    EXPECT_EQ(files.LoadFileAsString(path), c.expectedText);
    if (c.recovered) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "File not found: " + path.string() +
                                                        ". Recovered it from the temporary file " + tmp.string() + "."));
        EXPECT_EQ(TempFolder::Read(path), c.temporary) << "the recovered file is moved into place";
        EXPECT_FALSE(fs::exists(tmp));
    } else {
        // Without a recovery the read must not create a target: it exists afterwards only if the
        // case wrote one.
        EXPECT_EQ(fs::exists(path), c.target.has_value());
        EXPECT_TRUE(fs::exists(tmp)) << "a read never deletes what it did not use";
        EXPECT_FALSE(log.ContainsSubstring("Recovered"));
    }
}

// The torn case keeps the first 25 bytes, {"HardCurrency":40,"Money, which never close the object.
// In TargetWins the temporary file is complete and still loses, because an existing target is
// always preferred.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileManagerTemporaryFile,
    ::testing::Values(TemporaryFileCase{"CompleteWithoutTarget", std::nullopt, kNew, kNew, true},
                      TemporaryFileCase{"TornWithoutTarget", std::nullopt, kNew.substr(0, 25), std::nullopt, false},
                      TemporaryFileCase{"EmptyWithoutTarget", std::nullopt, "", std::nullopt, false},
                      TemporaryFileCase{"TargetWins", kOld, kNew, kOld, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileManagerWrite, CreatesMissingFoldersAndLeavesNoTemporaryFile) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "one/two/three/SaveFile.bin";
    LogCapture log;
    EXPECT_TRUE(files.SafeWriteToFile(kNew, path));
    EXPECT_EQ(TempFolder::Read(path), kNew);
    EXPECT_FALSE(fs::exists(FileManager::TemporaryPathFor(path)));
    // A write that succeeds logs nothing at all, not even at a low level.
    EXPECT_TRUE(log.Lines().empty());
}

// A new folder is an entry in its parent, so the parent has to be synced for that entry to survive
// a power loss. With nothing there, the root is synced for a, a for a/b, a/b for a/b/c, and a/b/c
// last for the renamed file.
TEST(FileManagerWrite, SyncsTheParentOfEveryFolderItMakesAndTheFilesFolder) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    struct Case {
        const char* name;
        std::string existing;  // made before the write ("" for none)
        std::vector<std::string> synced;  // relative to the root, "." the root itself
    };
    const std::vector<Case> cases = {
        {"three new levels", "", {".", "a", "a/b", "a/b/c"}},
        {"one new level", "a/b", {"a/b", "a/b/c"}},
        {"no new level", "a/b/c", {"a/b/c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the tree of the one before, which would otherwise leave no
        // folder to create.
        fs::remove_all(folder / "a");
        if (!c.existing.empty()) fs::create_directories(folder / c.existing);
        // The list keeps growing over the life of the file system, so the folders of the previous
        // case have to go first.
        fileSystem.syncedFolders.clear();
        ASSERT_TRUE(files.SafeWriteToFile(kNew, folder / "a/b/c/SaveFile.bin"));
        std::vector<std::string> synced;
        // Paths are made relative to compare them with the table; the root itself comes out as
        // ".".
        for (const auto& f : fileSystem.syncedFolders) synced.push_back(fs::relative(f, folder.Path()).generic_string());
        EXPECT_EQ(synced, c.synced);
    }
}

TEST(FileManagerWrite, ReplacesTheOldFileAndAnyStaleTemporaryFile) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "SaveFile.bin";
    // If either file were opened without being cut to zero length, old bytes would remain behind
    // the new text.
    TempFolder::Write(path, kNew + kNew);  // longer than what replaces it
    TempFolder::Write(FileManager::TemporaryPathFor(path), "stale garbage that is longer than the new text...");
    EXPECT_TRUE(files.SafeWriteToFile(kOld, path));
    EXPECT_EQ(TempFolder::Read(path), kOld);
    EXPECT_FALSE(fs::exists(FileManager::TemporaryPathFor(path)));
    // An empty text is a valid write: it empties the file and still reports success.
    EXPECT_TRUE(files.SafeWriteToFile("", path));
    EXPECT_EQ(TempFolder::Read(path), "");
}

struct FailedWriteCase {
    const char* name;
    FaultyFileSystem::Faults faults;
    std::string reason;  // in the logged error
};

// Builds a set of faults in one expression, as the case tables below need it. Lambdas without
// captures convert to the function pointer, and their auto& then becomes Faults&.
FaultyFileSystem::Faults Faults(void (*set)(FaultyFileSystem::Faults&)) {
    FaultyFileSystem::Faults faults;
    set(faults);
    return faults;
}

class FileManagerFailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FileManagerFailedWrite, KeepsTheOldFileByteIdenticalAndReportsFalse) {
    const auto& c = GetParam();
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "DragonsSaveFiles/SaveFile.bin";
    TempFolder::Write(path, kOld);

    LogCapture log;
    fileSystem.faults = c.faults;
    const bool written = files.SafeWriteToFile(kNew, path);
    // The faults are lifted here so that the second write below, on the same file system, can go
    // through.
    fileSystem.faults = {};
    EXPECT_FALSE(written);
    EXPECT_EQ(TempFolder::Read(path), kOld);
    EXPECT_FALSE(fs::exists(FileManager::TemporaryPathFor(path))) << "the broken temporary file is removed";
    // One failed write gives exactly one error. This is an ASSERT because the next line takes the
    // first entry of the list.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const auto error = log.Texts(LogLevel::Error)[0];
    EXPECT_THAT(error, HasSubstr("Could not write file " + path.string() + ": "));
    EXPECT_THAT(error, HasSubstr(c.reason));
    EXPECT_THAT(error, HasSubstr("The previous file is kept."));

    // Nothing stays broken: the next write goes through.
    EXPECT_TRUE(files.SafeWriteToFile(kNew, path));
    EXPECT_EQ(TempFolder::Read(path), kNew);
}

// The rows break the steps in the order they happen: open, write, sync, rename. The expected
// reasons use std::strerror, so they follow the wording of the platform. A limit of 0 bytes fails
// before anything is stored, while 20 leaves part of the text in the temporary file that then has
// to be removed.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileManagerFailedWrite,
    ::testing::Values(
        FailedWriteCase{"NoPermission", Faults([](auto& f) { f.FailOpen = std::errc::permission_denied; }),
                        std::string("opening the temporary file failed: ") + std::strerror(EACCES)},
        FailedWriteCase{"DiskFullAtOnce", Faults([](auto& f) { f.FailWriteAfterBytes = 0; }),
                        std::string("writing the temporary file failed: ") + std::strerror(ENOSPC)},
        FailedWriteCase{"DiskFullHalfway", Faults([](auto& f) { f.FailWriteAfterBytes = 20; }),
                        std::string("writing the temporary file failed: ") + std::strerror(ENOSPC)},
        FailedWriteCase{"QuotaExceeded", Faults([](auto& f) {
                            // Five bytes are let through before the error. std::errc has no name
                            // for EDQUOT, so the number is cast, and it replaces the disk full
                            // error that the other rows get without setting one.
                            f.FailWriteAfterBytes = 5;
                            f.WriteError = static_cast<std::errc>(EDQUOT);
                        }),
                        std::strerror(EDQUOT)},
        FailedWriteCase{"SyncFails", Faults([](auto& f) { f.FailFileSync = true; }),
                        std::string("syncing the temporary file failed: ") + std::strerror(EIO)},
        FailedWriteCase{"RenameFails", Faults([](auto& f) { f.FailRename = true; }),
                        std::string("replacing the file failed: ") + std::strerror(EIO)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileManagerWrite, ATextThatFitsExactlyIsNotAShortWrite) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    // The limit equals the length of the text, which is the edge case: the last byte still fits,
    // so no error may be raised.
    fileSystem.faults.FailWriteAfterBytes = kNew.size();
    EXPECT_TRUE(files.SafeWriteToFile(kNew, folder / "a.bin"));
    EXPECT_EQ(TempFolder::Read(folder / "a.bin"), kNew);
}

TEST(FileManagerWrite, AFailedFolderSyncStillReportsTheWrittenFile) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "SaveFile.bin";
    LogCapture log;
    // The folder is synced after the rename, when the new text is already in place. Reporting
    // false would tell the caller that the old file was kept, so the write counts as done and the
    // trouble is logged below error level.
    fileSystem.faults.FailFolderSync = true;
    EXPECT_TRUE(files.SafeWriteToFile(kNew, path));
    EXPECT_EQ(TempFolder::Read(path), kNew);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.ContainsSubstring("was written but its folder could not be synced"));
}

TEST(FileManagerWrite, ACrashBeforeTheRenameIsRecoveredByTheNextRead) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "Data/RankingInfo.bin";
    {
        // With Crash set, the temporary file is not cleaned up, unlike in the failed writes above.
        // The dying file system is separate from the one used for the read, which acts as the next
        // start of the game.
        FaultyFileSystem dying(Faults([](auto& f) {
            f.FailRename = true;
            f.Crash = true;
        }));
        EXPECT_FALSE(FileManager(dying).SafeWriteToFile(kNew, path));
        EXPECT_TRUE(dying.Crashed());
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(TempFolder::Read(FileManager::TemporaryPathFor(path)), kNew);
    // The target is missing and the temporary file is complete, so the read moves it into place
    // and returns its text.
    EXPECT_EQ(files.LoadFileAsString(path), kNew);
    EXPECT_EQ(TempFolder::Read(path), kNew);
}

TEST(FileManagerWrite, ACrashWhileWritingLeavesTheOldFileInUse) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "SaveFile.bin";
    TempFolder::Write(path, kOld);
    {
        FaultyFileSystem dying(Faults([](auto& f) {
            // Seventeen bytes are {"HardCurrency":4, a number cut in half. The rename is never
            // reached, so the old target stays as it was.
            f.FailWriteAfterBytes = 17;
            f.Crash = true;
        }));
        EXPECT_FALSE(FileManager(dying).SafeWriteToFile(kNew, path));
    }
    // The torn file is still lying there, and the read has to pass it over because the target
    // exists.
    EXPECT_EQ(TempFolder::Read(FileManager::TemporaryPathFor(path)), kNew.substr(0, 17));
    EXPECT_EQ(files.LoadFileAsString(path), kOld);
}

// No faults are set here, so the errors come from the real file system. They have to reach the
// caller as false and a log entry, not as an exception.
TEST(FileManagerWrite, RealFileSystemFailuresAreReportedNotThrown) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    LogCapture log;

    // The folder cannot be created: a file stands where it belongs.
    TempFolder::Write(folder / "blocker", "x");
    EXPECT_FALSE(files.SafeWriteToFile(kNew, folder / "blocker/SaveFile.bin"));
    EXPECT_TRUE(log.ContainsSubstring("creating the folder failed"));

    // The target is a folder: the rename cannot replace it, and it is left alone.
    fs::create_directories(folder / "Save.bin/inner");
    EXPECT_FALSE(files.SafeWriteToFile(kNew, folder / "Save.bin"));
    EXPECT_TRUE(fs::is_directory(folder / "Save.bin/inner"));
    // The temporary file was written before the rename failed, so it has to be removed again.
    EXPECT_FALSE(fs::exists(folder / "Save.bintmp"));
    // One error for each of the two failed writes; the capture covers both.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(FileManagerWrite, ReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    const auto path = folder / "ro/SaveFile.bin";
    TempFolder::Write(path, kOld);
    // The folder can still be read and entered but not written to, so creating the temporary file
    // is what fails, before the old file is touched.
    fs::permissions(folder / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // Permissions do not bind the superuser, so a superuser runs the write as "nobody".
    const bool asNobody = ::geteuid() == 0;
    // A value of 0 leads into the branch that writes, either in the forked child or, for an
    // ordinary user, in this very process. A failed fork gives -1 and stops the test.
    const pid_t child = asNobody ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture log;
        // The group is changed first, because after setuid the process no longer has the right to
        // do so. Exit code 3 tells the parent that the switch failed, and the test is then
        // skipped.
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const bool written = files.SafeWriteToFile(kNew, path);
        const bool logged = log.ContainsSubstring(std::string("opening the temporary file failed: ") + std::strerror(EACCES));
        // The child is a copy of the whole test process, so it leaves through _exit without
        // running destructors or the remaining tests. Failures recorded in its memory would be
        // lost to the parent, so the exit code carries the result: 0 means refused and logged.
        if (asNobody) ::_exit(written ? 1 : (logged ? 0 : 2));
        EXPECT_FALSE(written);
        EXPECT_TRUE(logged);
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code to read, so this comes before WEXITSTATUS.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot switch to the user nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success, 2: the failure was not logged";
    }
    EXPECT_EQ(TempFolder::Read(path), kOld);
    EXPECT_FALSE(fs::exists(FileManager::TemporaryPathFor(path)));
}

TEST(FileManagerJson, RoundTripsARecordWithAndWithoutFormatting) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    QuestInfoEntryDto quest;
    quest.Id = 42;
    quest.Text = "QUEST_TEXT";
    quest.QuestType = QuestType::Achievement;
    // The values are given by position as type, value and additional value. They differ from each
    // other and from the reward, so two swapped fields would show up after loading.
    quest.CompleteCriteria = {LogicCriteriaType::PlayeLevel, 9, 2};
    quest.QuestReward = {GameRewardType::HardCurrency, 15};

    for (bool formatted : {false, true}) {
        const auto path = folder / (formatted ? "deep/formatted.json" : "deep/flat.json");
        ASSERT_TRUE(files.SaveToStorageAsJson(quest, path, formatted));
        const auto text = TempFolder::Read(path);
        // A line break in the text is what tells the two forms apart: the formatted file has to
        // contain one and the flat file none.
        EXPECT_EQ(text.find('\n') != std::string::npos, formatted) << text;
        const auto loaded = files.LoadFromStorageJson<QuestInfoEntryDto>(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Id, 42);
        EXPECT_EQ(loaded->QuestType, QuestType::Achievement);
        EXPECT_EQ(loaded->CompleteCriteria.CriteriaType, LogicCriteriaType::PlayeLevel);
        EXPECT_EQ(loaded->CompleteCriteria.AdditionalCriteriaValue, 2);
        EXPECT_EQ(loaded->QuestReward.GameRewardValue, 15);
    }
}

TEST(FileManagerJson, MissingEmptyOrBrokenFilesGiveNone) {
    TempFolder folder;
    FaultyFileSystem fileSystem;
    FileManager files(fileSystem);
    TempFolder::Write(folder / "empty.json", "");
    // This text ends after a comma and cannot be parsed, while the next one is valid JSON with a
    // string where a number belongs. Both count as errors.
    TempFolder::Write(folder / "broken.json", R"({"Id": 4,)");
    TempFolder::Write(folder / "wrong.json", R"({"Id": "four"})");
    LogCapture log;
    EXPECT_EQ(files.LoadFromStorageJson<QuestInfoEntryDto>(folder / "missing.json"), std::nullopt);
    EXPECT_EQ(files.LoadFromStorageJson<QuestInfoEntryDto>(folder / "empty.json"), std::nullopt);
    // A missing or empty file gives none without an error. The count is taken here so that the two
    // errors checked at the end can only come from the broken and the wrong file.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(files.LoadFromStorageJson<QuestInfoEntryDto>(folder / "broken.json"), std::nullopt);
    EXPECT_EQ(files.LoadFromStorageJson<QuestInfoEntryDto>(folder / "wrong.json"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace game
