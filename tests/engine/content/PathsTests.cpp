/*
 * Checks which folders are used for saved and shipped data, and how a text is found by name in the
 * Resources folder below the shipped one. The lookup and folder-creation tests work on real files
 * in a temporary folder, passed to Paths as the persistent folder first and the shipped folder
 * second. The tests of the defaults compare against environment variables and the location of the
 * running executable. Environment variables belong to the whole process, so a guard object puts
 * them back when its scope ends.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/testing/TempFolder.h"
#include "engine/content/Paths.h"
#include "engine/core/Log.h"

using engine::testing::TempFolder;

using engine::Paths;

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // stop being valid once setenv or unsetenv runs. A null value removes the variable, which
    // differs from setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as empty.
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PathsShippedText, LooksUpTheNameThenTxtThenJson) {
    TempFolder folder;
    const auto resources = folder.Path() / "Resources";
    TempFolder::Write(resources / "plain", "no extension");
    TempFolder::Write(resources / "avatars" / "nicknames.txt", "Ann\nBob\n");
    TempFolder::Write(resources / "Configs" / "Dev" / "BuildVariables.txt", "2026-01-05_07:04");
    TempFolder::Write(resources / "both.txt", "text wins");
    TempFolder::Write(resources / "both.json", "{}");
    TempFolder::Write(resources / "config.json", R"({"a":1})");
    TempFolder::Write(resources / "plain.txt", "not this one");
    TempFolder::Write(resources / "empty.txt", "");
    std::filesystem::create_directories(resources / "folder");
    TempFolder::Write(resources / "folder.txt", "file beside a folder");
    Paths paths(folder.Path() / "unused", folder.Path());

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // The bare name wins over plain.txt, and both.txt wins over both.json. A directory does not
    // count as a match: folder moves on to folder.txt, while avatars, with no file beside it,
    // gives nothing. An empty file gives an empty text, which is distinct from the nullopt of a
    // missing one.
    const Case cases[] = {
        {"plain", "no extension"},
        {"avatars/nicknames", "Ann\nBob\n"},
        {"Configs/Dev/BuildVariables", "2026-01-05_07:04"},
        {"both", "text wins"},
        {"config", R"({"a":1})"},
        {"empty", ""},
        {"folder", "file beside a folder"},
        {"missing", std::nullopt},
        {"avatars", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(paths.ShippedText(c.name), c.text) << c.name;
}

TEST(PathsShippedText, RefusesNamesOutsideTheResources) {
    TempFolder folder;
    // This file really exists, so a lookup that followed ../secret and added .txt would return
    // "outside" instead of nullopt.
    TempFolder::Write(folder.Path() / "secret.txt", "outside");
    TempFolder::Write(folder.Path() / "Resources" / "inside.txt", "inside");
    Paths paths(folder.Path(), folder.Path());
    engine::LogCapture log;
    // Joining an absolute path onto a folder with the path operator / discards the folder, so
    // absolute names need refusing as well.
    const std::string absolute = (folder.Path() / "secret").string();
    for (const std::string& name : {std::string("../secret"), std::string("avatars/../../secret"), absolute,
                                    std::string("")}) {
        EXPECT_EQ(paths.ShippedText(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused shipped text name outside the resources: " + name));
    }
    EXPECT_EQ(paths.ShippedText("inside"), "inside");
}

TEST(PathsDefaults, PersistentFolderFollowsXdgDataHome) {
    TempFolder folder;
    const std::string home = (folder.Path() / "home").string();
    // Fixes the home folder, so the expected fallback paths do not depend on the account running
    // the test.
    ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/skymerge"},
        {nullptr, folder.Path() / "home" / ".local" / "share" / "skymerge"},
        {"", folder.Path() / "home" / ".local" / "share" / "skymerge"},
        // Relative values are not valid XDG folders: they would depend on where the game starts.
        {"relative/data", folder.Path() / "home" / ".local" / "share" / "skymerge"},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, so the variable is restored before the next case sets it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Paths().PersistentDataPath(), c.expected);
    }
}

TEST(PathsDefaults, ShippedFolderIsBesideTheExecutable) {
    // On Linux this link points to the running binary, so the expected folder does not depend on
    // the working directory.
    auto executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Paths::DefaultShippedDataPath(), executable.parent_path() / "data");
}

TEST(PathsOverrides, SettersReplaceBothFolders) {
    TempFolder folder;
    Paths paths;
    paths.SetPersistentDataPath(folder.Path() / "save");
    paths.SetShippedDataPath(folder.Path() / "shipped");
    EXPECT_EQ(paths.PersistentDataPath(), folder.Path() / "save");
    EXPECT_EQ(paths.ShippedDataPath(), folder.Path() / "shipped");
    // Written after the setters ran, so the lookup has to read from the new folder at the time of
    // the call.
    TempFolder::Write(folder.Path() / "shipped" / "Resources" / "a.txt", "A");
    EXPECT_EQ(paths.ShippedText("a"), "A");
}

TEST(PathsPersistentFolder, IsCreatedOnDemandAndAFailureIsReported) {
    TempFolder folder;
    Paths paths(folder.Path() / "deep" / "er", folder.Path());
    EXPECT_TRUE(paths.EnsurePersistentDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "deep" / "er"));
    // A folder that is already there counts as success, so the call can be repeated.
    EXPECT_TRUE(paths.EnsurePersistentDataFolder());

    TempFolder::Write(folder.Path() / "file", "in the way");
    engine::LogCapture log;
    // The parent of this folder is a regular file, so creating it fails whatever permissions the
    // test runs with.
    Paths blocked(folder.Path() / "file" / "data", folder.Path());
    EXPECT_FALSE(blocked.EnsurePersistentDataFolder());
    EXPECT_TRUE(log.ContainsSubstring("Cannot create the data folder"));
}

}  // namespace
