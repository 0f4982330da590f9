/*
 * Checks how BuildConstants takes the build date from a text file in the shipped content and puts
 * it into the version string. Most tests first write that file into a temporary folder through
 * ShippedWith; the last one reads the folder that the build filled.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Paths.h"
#include "game/persistence/BuildConstants.h"
#include "engine/testing/TempFolder.h"

namespace game {
namespace {

using engine::testing::TempFolder;

class BuildConstantsTest : public ::testing::Test {
protected:
    // A null text writes no file at all, while an empty string writes an empty file, so the two
    // cases can be told apart.
    engine::Paths ShippedWith(const TempFolder& root, const char* buildVariables) {
        if (buildVariables)
            TempFolder::Write(root / "shipped/Resources/Configs/Dev/BuildVariables.txt", buildVariables);
        return engine::Paths(root / "data", root / "shipped");
    }

    TempFolder folder;
};

TEST_F(BuildConstantsTest, VersionStringCarriesTheBuildDate) {
    const auto paths = ShippedWith(folder, "2026-12-23_07:51\n");
    const BuildConstants constants(paths);
    EXPECT_EQ(constants.BuildDate(), "2026-12-23_07:51");
    EXPECT_EQ(constants.GetFullVersionString(), "v" + std::string(BuildConstants::Version()) + "(2026-12-23_07:51)");
    EXPECT_TRUE(std::regex_match(std::string(BuildConstants::Version()), std::regex(R"(\d+\.\d+\.\d+)")));
}

TEST_F(BuildConstantsTest, MissingOrEmptyBuildDateIsUnknown) {
    // The cast gives all three entries the type const char*, without which the list has no common
    // type. They stand for no file, an empty file and one with only whitespace.
    for (const char* text : {static_cast<const char*>(nullptr), "", " \n"}) {
        TempFolder fresh;
        const auto paths = ShippedWith(fresh, text);
        const BuildConstants constants(paths);
        EXPECT_EQ(constants.BuildDate(), "unknownBuildDate");
        EXPECT_EQ(constants.GetFullVersionString(), "v" + std::string(BuildConstants::Version()) + "(unknownBuildDate)");
    }
}

TEST_F(BuildConstantsTest, BuildDateIsReadOnceForItsOwnShippedContent) {
    const auto paths = ShippedWith(folder, "2026-01-01_00:00");
    const BuildConstants constants(paths);
    EXPECT_EQ(constants.BuildDate(), "2026-01-01_00:00");
    // The file changes after the first read, so reading it again would show the 2027 date.
    TempFolder::Write(folder / "shipped/Resources/Configs/Dev/BuildVariables.txt", "2027-02-02_02:02");
    EXPECT_EQ(constants.BuildDate(), "2026-01-01_00:00");

    // Another shipped folder in the same run has its own date, not the first one seen.
    TempFolder other;
    const auto otherPaths = ShippedWith(other, "2028-03-03_03:03");
    EXPECT_EQ(BuildConstants(otherPaths).BuildDate(), "2028-03-03_03:03");
}

TEST_F(BuildConstantsTest, TheBuildWritesTheUtcMinuteIntoTheShippedData) {
    const engine::Paths paths(folder / "data", GAME_SHIPPED_DIR);
    const BuildConstants constants(paths);
    // Only the shape is compared, because the minute changes from build to build. The fallback
    // "unknownBuildDate" does not match, so a date file that was not written fails here.
    EXPECT_TRUE(std::regex_match(constants.BuildDate(), std::regex(R"(\d{4}-\d{2}-\d{2}_\d{2}:\d{2})")))
        << constants.BuildDate();
}

}  // namespace
}  // namespace game
