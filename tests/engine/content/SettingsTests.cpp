/*
 * Checks a store of ints, floats and texts that reads its JSON file when constructed, changes
 * values in memory and writes them out on Save. Persistence is therefore tested by saving with one
 * Settings object and reading with another built on the same path. A file that cannot be used is
 * moved aside under a name carrying the time, and the store starts empty. The fixture supplies a
 * temporary folder, the real file system, a log capture and a fake clock, whose fixed time makes
 * those names predictable.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/TempFolder.h"

using engine::testing::TempFolder;

using engine::DateTimeOffset;
using engine::LogLevel;
using engine::Settings;
using engine::TimeSpan;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / "preferences.json"; }
    // The order of directory entries is unspecified, so comparing the result with a list is
    // reliable only while one file is expected.
    std::vector<std::filesystem::path> FilesInFolder() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) files.push_back(entry.path());
        return files;
    }

    TempFolder _folder;
    engine::PosixFileSystem _fileSystem;
    // The names of files set aside contain 20240301T223005Z, which is this time in UTC. Adding the
    // three-hour offset would give 01:30:05 on the next day, so a name built from local time would
    // not match.
    engine::FakeClock _clock{DateTimeOffset(2024, 3, 1, 22, 30, 5, TimeSpan::Zero()), TimeSpan::FromHours(3)};
    engine::LogCapture _log;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndReload) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"EventIndex", 3}, {"zero", 0}, {"negative", -42}, {"max", INT_MAX}, {"min", INT_MIN}};
    // Compared for exact equality after the trip through text, so enough digits must be written
    // for values such as 0.1f. The whole value 5.0f must also come back as a float: an entry read
    // back as an int would make GetFloat return its default.
    const std::vector<std::pair<std::string, float>> floats = {
        {"MusicVolume", 0.1f}, {"whole", 5.0f}, {"negative", -0.25f}, {"tiny", 1e-30f}, {"big", 3.4e38f}};
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the c of "chter" is one.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"EventEndTime", "2024-03-08 16:00:00"},
        {"nickname", "Drachenz\xC3\xBC" "chter \xF0\x9F\x90\x89"},
        {"empty", ""},
        {"quotes \"and\" \\slashes", "line\nbreak\ttab"}};
    {
        Settings settings(File(), _clock, _fileSystem);
        // The prefixes keep the groups apart: "negative" occurs among both ints and floats, and a
        // key holds one value of one type.
        for (const auto& [key, value] : ints) settings.SetInt("int." + key, value);
        for (const auto& [key, value] : floats) settings.SetFloat("float." + key, value);
        for (const auto& [key, value] : strings) settings.SetString("string." + key, value);
        EXPECT_TRUE(settings.HasUnsavedChanges());
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(settings.HasUnsavedChanges());
    }
    Settings reloaded(File(), _clock, _fileSystem);
    // The defaults 7, 7.0f and "x" differ from all stored values, so a lost key cannot pass
    // unnoticed.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt("int." + key, 7), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(reloaded.GetFloat("float." + key, 7.0f), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reloaded.GetString("string." + key, "x"), value) << key;
    EXPECT_TRUE(reloaded.HasKey("string.empty"));
    EXPECT_FALSE(reloaded.HasKey("int.missing"));
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    // Only the file itself: the temporary file was renamed over it.
    EXPECT_EQ(FilesInFolder(), std::vector<std::filesystem::path>{File()});
}

TEST_F(SettingsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Settings settings(File(), _clock, _fileSystem);
    settings.SetInt("count", 5);
    settings.SetFloat("volume", 2.0f);
    settings.SetString("name", "7");
    struct Case {
        const char* key;
        int intValue;
        float floatValue;
        std::string stringValue;
    };
    // Values are not converted between types: the text "7" read as an int gives the default -1,
    // and the int 5 read as a float gives -1.0f.
    const Case cases[] = {
        {"count", 5, -1.0f, "default"},
        {"volume", -1, 2.0f, "default"},
        {"name", -1, -1.0f, "7"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings.GetInt(c.key, -1), c.intValue) << c.key;
        EXPECT_EQ(settings.GetFloat(c.key, -1.0f), c.floatValue) << c.key;
        EXPECT_EQ(settings.GetString(c.key, "default"), c.stringValue) << c.key;
    }
    EXPECT_EQ(settings.GetInt("missing"), 0);
    EXPECT_EQ(settings.GetString("missing"), "");
    // A key changes type when set with another type.
    settings.SetString("count", "five");
    EXPECT_EQ(settings.GetInt("count", -1), -1);
    EXPECT_EQ(settings.GetString("count"), "five");
}

TEST_F(SettingsTest, DeletedKeysStayDeletedAfterSave) {
    {
        Settings settings(File(), _clock, _fileSystem);
        settings.SetInt("rewardGrabbed", 1);
        settings.SetString("LastIsland", "DragonsEvent");
        ASSERT_TRUE(settings.Save());
        // The first Save has already put this key in the file, so the deletion reaches the disk
        // only through the second Save. Deleting a key that does not exist has no effect on that.
        settings.DeleteKey("rewardGrabbed");
        settings.DeleteKey("never-there");
        EXPECT_FALSE(settings.HasKey("rewardGrabbed"));
        ASSERT_TRUE(settings.Save());
    }
    {
        Settings settings(File(), _clock, _fileSystem);
        EXPECT_FALSE(settings.HasKey("rewardGrabbed"));
        EXPECT_EQ(settings.GetString("LastIsland"), "DragonsEvent");
        settings.DeleteAll();
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_FALSE(Settings(File(), _clock, _fileSystem).HasKey("LastIsland"));
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused) {
    Settings settings(File(), _clock, _fileSystem);
    // A finite value goes in first to show that a refused one leaves it in place; a refused value
    // for a new key creates no key. JSON has no number form for infinity or NaN.
    settings.SetFloat("volume", 0.5f);
    settings.SetFloat("volume", std::numeric_limits<float>::infinity());
    settings.SetFloat("other", std::nanf(""));
    EXPECT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(settings.HasKey("other"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Settings value for volume is not a finite number; not stored"));
}

TEST_F(SettingsTest, AFileWithNoSettingsYetIsNotAnError) {
    Settings settings(engine::Paths(_folder.Path() / "new", _folder.Path()), _clock, _fileSystem);
    EXPECT_EQ(settings.File(), _folder.Path() / "new" / "preferences.json");
    EXPECT_FALSE(settings.HasKey("anything"));
    // No line at any level is expected, since a missing file is the normal state on a first start.
    EXPECT_EQ(_log.Lines().size(), 0u);
    settings.SetInt("a", 1);
    EXPECT_TRUE(settings.Save());  // creates the folder
    EXPECT_EQ(TempFolder::Read(settings.File()), R"({"a":1})");
}

class SettingsDamagedFile : public SettingsTest, public ::testing::WithParamInterface<std::string> {};

// Follows a damaged file through the whole recovery: it is reported, moved aside with its bytes
// unchanged, and its old path left free. A later Save then creates a fresh file there without
// touching the copy kept aside.
TEST_P(SettingsDamagedFile, IsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damaged = GetParam();
    // Must be written before the Settings object is built, because loading and setting aside
    // happen in the constructor.
    TempFolder::Write(File(), damaged);
    Settings settings(File(), _clock, _fileSystem);

    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "The settings file " + File().string() +
                                                   " is damaged; starting with empty settings"));
    const auto aside = _folder.Path() / "preferences.json.unreadable-20240301T223005Z";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The damaged settings file was kept as " + aside.string()));
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(TempFolder::Read(aside), damaged);
    EXPECT_FALSE(std::filesystem::exists(File()));

    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(File(), _clock, _fileSystem).GetInt("a"), 1);
    EXPECT_EQ(TempFolder::Read(aside), damaged);
}

// The cases cover cut-off and empty input, valid JSON whose top level is not an object, raw bytes,
// and a byte that is not valid UTF-8 inside otherwise correct JSON. The raw bytes need the
// explicit length 11, because their leading zero byte would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Contents, SettingsDamagedFile,
                         ::testing::Values(std::string(R"({"a": 1)"), std::string(""), std::string("[1, 2]"),
                                           std::string(R"("text")"), std::string("42"),
                                           std::string("\x00\xff\xfe garbage", 11),
                                           std::string("{\"a\": \"\xff\"}"),
                                           // The key after the deep value grows the ordered map, whose copy
                                           // of the deep value overflowed the stack: refused first.
                                           "{\"a\": " + std::string(80000, '[') + std::string(80000, ']') +
                                               ", \"b\": 1}"),
                         engine::testing::PrintedCaseName());

TEST_F(SettingsTest, DamagedFilesSetAsideInTheSameSecondAreAllKept) {
    for (const char* damaged : {"first {", "second {", "third {"}) {
        TempFolder::Write(File(), damaged);
        // Constructing the object is enough to move the file away, which frees the path for the
        // next pass. The fake clock does not advance, so all three files want the same name and
        // the later ones get -1 and -2 appended.
        Settings settings(File(), _clock, _fileSystem);
    }
    const std::string aside = File().string() + ".unreadable-20240301T223005Z";
    EXPECT_EQ(TempFolder::Read(aside), "first {");
    EXPECT_EQ(TempFolder::Read(aside + "-1"), "second {");
    EXPECT_EQ(TempFolder::Read(aside + "-2"), "third {");
}

TEST_F(SettingsTest, EntriesOfUnknownTypesAreKeptWhenSaving) {
    // The value of huge lies above INT_MAX, 2147483647, so GetInt gives the default, yet the
    // number is written back in full. The final comparison is of the exact text, so entries must
    // also keep their order: list, flag, nothing is not alphabetical.
    TempFolder::Write(File(), R"({"list":[1,2],"flag":true,"nothing":null,"huge":12345678901,"n":3})");
    Settings settings(File(), _clock, _fileSystem);
    EXPECT_TRUE(settings.HasKey("list"));
    EXPECT_EQ(settings.GetInt("list", -1), -1);
    EXPECT_EQ(settings.GetInt("huge", -1), -1);  // beyond int: not silently truncated
    EXPECT_EQ(settings.GetInt("n"), 3);
    settings.SetInt("n", 4);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(TempFolder::Read(File()), R"({"list":[1,2],"flag":true,"nothing":null,"huge":12345678901,"n":4})");
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndKeepsTheValues) {
    TempFolder::Write(_folder.Path() / "blocker", "a file where a folder should be");
    // The parent of this path is a regular file, so the file can never be created there.
    Settings settings(_folder.Path() / "blocker" / "preferences.json", _clock, _fileSystem);
    settings.SetInt("a", 1);
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(_log.ContainsSubstring("Cannot write the settings file"));
    // The changes still count as unsaved after the failure, so the caller can tell that a further
    // Save is needed.
    EXPECT_TRUE(settings.HasUnsavedChanges());
    EXPECT_EQ(settings.GetInt("a"), 1);
}

TEST_F(SettingsTest, SavingReplacesThePreviousFileWhole) {
    Settings settings(File(), _clock, _fileSystem);
    // A long value is saved before a short one because writing over the old file without cutting
    // it off would leave part of the 10000 characters behind the new text.
    settings.SetString("long", std::string(10000, 'x'));
    ASSERT_TRUE(settings.Save());
    settings.SetString("long", "short");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(TempFolder::Read(File()), R"({"long":"short"})");
}

}  // namespace
