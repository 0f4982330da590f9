#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tools/economycheck/EconomySimulation.h"

namespace tools {
namespace {

struct WorldCase {
    const char* folder;
    game::GameEnvironment world;
};

void PrintTo(const WorldCase& c, std::ostream* out) { *out << c.folder; }

SimulationOptions OptionsFor(const WorldCase& c, double hours, int stopAt) {
    SimulationOptions options;
    options.ContentFolder = std::string(PROJECT_SOURCE_ROOT) + "/content/" + c.folder;
    options.World = c.world;
    options.MaxHours = hours;
    options.StopAtCreatureLevel = stopAt;
    return options;
}

class ShippedWorldPace : public ::testing::TestWithParam<WorldCase> {};

// The first hour of each world: the first merge within a minute, a new best
// creature level at most ten minutes after the last one through the first half
// hour, and level 14 or more by the end of the hour.
TEST_P(ShippedWorldPace, TheFirstHourBringsANewCreatureLevelEveryFewMinutes) {
    engine::LogCapture logs;
    auto report = EconomySimulation::Run(OptionsFor(GetParam(), 1.0, 0));
    ASSERT_TRUE(report.Loaded);
    EXPECT_GE(report.FirstMergeSeconds, 0);
    EXPECT_LE(report.FirstMergeSeconds, 60);
    ASSERT_FALSE(report.NewBestLevels.empty());
    double previous = 0;
    for (const auto& milestone : report.NewBestLevels) {
        if (milestone.Seconds > 30 * 60) break;
        SCOPED_TRACE(milestone.CreatureLevel);
        EXPECT_LE(milestone.Seconds - previous, 10 * 60);
        previous = milestone.Seconds;
    }
    EXPECT_GE(report.BestCreatureLevel, 14);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(logs.Texts(engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedWorldPace,
                         ::testing::Values(WorldCase{"dragons", game::GameEnvironment::Dragons},
                                           WorldCase{"monsters", game::GameEnvironment::Monsters},
                                           WorldCase{"babydragons", game::GameEnvironment::BabyDragons}),
                         [](const auto& info) { return std::string(info.param.folder); });

// Best level 30 in Dragons opens the Monsters world. A player who comes back
// four times a day for half an hour should get there in days, not in one day
// and not in weeks.
TEST(ShippedDragonsPace, MonstersOpenAfterSomeDaysOfPlay) {
    auto options = OptionsFor({"dragons", game::GameEnvironment::Dragons}, 24 * 14, 30);
    options.SessionMinutes = 30;
    options.AwayHours = 5.5;
    auto report = EconomySimulation::Run(options);
    ASSERT_TRUE(report.Loaded);
    double days = report.SecondsToReach(30) / 86400;
    EXPECT_GT(days, 3.0);
    EXPECT_LT(days, 10.0);
    const auto* at30 = report.MilestoneFor(30);
    ASSERT_NE(at30, nullptr);
    EXPECT_GE(at30->PlayerLevel, 20);
}

TEST(EconomySimulationTest, AMissingConfigurationIsReportedNotPlayed) {
    engine::LogCapture logs;
    SimulationOptions options;
    options.ContentFolder = std::string(PROJECT_SOURCE_ROOT) + "/content/no-such-world";
    auto report = EconomySimulation::Run(options);
    EXPECT_FALSE(report.Loaded);
    EXPECT_TRUE(report.NewBestLevels.empty());
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// Closing the game between sessions pays the absence from the saved board.
TEST(EconomySimulationSessions, AbsencesArePaidAsOfflineEarnings) {
    auto options = OptionsFor({"dragons", game::GameEnvironment::Dragons}, 12.25, 0);
    options.SessionMinutes = 30;
    options.AwayHours = 5.5;
    auto report = EconomySimulation::Run(options);
    ASSERT_TRUE(report.Loaded);
    EXPECT_EQ(report.Sessions, 3);
    EXPECT_NEAR(report.SecondsPlayed, 75 * 60, 2);  // 30 + 30 + 15 minutes
    EXPECT_NE(report.OfflineEarningsPaid, "0");
}

}  // namespace
}  // namespace tools
