#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Paths.h"
#include "game/persistence/BuildConstants.h"
#include "tests/game/persistence/StorageTestFolder.h"

namespace game {
namespace {

using storagetest::StorageTestFolder;

class BuildConstantsTest : public ::testing::Test {
protected:
    BuildConstantsTest() { BuildConstants::ResetCache(); }
    ~BuildConstantsTest() override { BuildConstants::ResetCache(); }

    engine::Paths ShippedWith(const char* buildVariables) {
        if (buildVariables)
            StorageTestFolder::Write(folder / "shipped/Resources/Configs/Dev/BuildVariables.txt", buildVariables);
        return engine::Paths(folder / "data", folder / "shipped");
    }

    StorageTestFolder folder;
};

TEST_F(BuildConstantsTest, VersionStringCarriesTheBuildDate) {
    const auto paths = ShippedWith("2026-12-23_07:51\n");
    EXPECT_EQ(BuildConstants::BuildDate(paths), "2026-12-23_07:51");
    EXPECT_EQ(BuildConstants::GetFullVersionString(paths), "v" + std::string(BuildConstants::Version()) + "(2026-12-23_07:51)");
    EXPECT_TRUE(std::regex_match(std::string(BuildConstants::Version()), std::regex(R"(\d+\.\d+\.\d+)")));
}

TEST_F(BuildConstantsTest, MissingOrEmptyBuildDateIsUnknown) {
    for (const char* text : {static_cast<const char*>(nullptr), "", " \n"}) {
        BuildConstants::ResetCache();
        StorageTestFolder fresh;
        if (text) StorageTestFolder::Write(fresh / "shipped/Resources/Configs/Dev/BuildVariables.txt", text);
        const engine::Paths paths(fresh / "data", fresh / "shipped");
        EXPECT_EQ(BuildConstants::BuildDate(paths), "unknownBuildDate");
        EXPECT_EQ(BuildConstants::GetFullVersionString(paths), "v" + std::string(BuildConstants::Version()) + "(unknownBuildDate)");
    }
}

TEST_F(BuildConstantsTest, BuildDateIsReadOnce) {
    const auto paths = ShippedWith("2026-01-01_00:00");
    EXPECT_EQ(BuildConstants::BuildDate(paths), "2026-01-01_00:00");
    StorageTestFolder::Write(folder / "shipped/Resources/Configs/Dev/BuildVariables.txt", "2027-02-02_02:02");
    EXPECT_EQ(BuildConstants::BuildDate(paths), "2026-01-01_00:00");
}

TEST_F(BuildConstantsTest, TheBuildWritesTheUtcMinuteIntoTheShippedData) {
    const engine::Paths paths(folder / "data", GAME_SHIPPED_DIR);
    EXPECT_TRUE(std::regex_match(BuildConstants::BuildDate(paths), std::regex(R"(\d{4}-\d{2}-\d{2}_\d{2}:\d{2})")))
        << BuildConstants::BuildDate(paths);
}

}  // namespace
}  // namespace game
