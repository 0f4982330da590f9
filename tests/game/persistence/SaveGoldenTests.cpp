/*
 * Loads a stored save file of every layout version from 5 to 19 and compares the record the game
 * ends up with, as indented JSON, with an expected file. The version in a case picks both file
 * names, and the case also lists the migration steps and the errors that the log has to show. The
 * log capture is created before the load, since both are read back from it afterwards.
 */
#include <cstdlib>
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
using Json = nlohmann::ordered_json;
using savetest::SaveTestWorld;

// One hand-written save file of every stored layout version, loaded through
// LoadNow and compared with the record the game then holds. Set
// SKYMERGE_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate
// change (and review the difference).
struct GoldenCase {
    int version;
    std::vector<int> steps;  // versions reached by the migration, in order
    // Compared with the complete list of error lines, in order, so an empty list demands a load
    // without errors.
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << "version " << c.version; }

std::string GoldenPath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/golden/" + name; }

// Expected for a start at 6 to 15, whose chains pass through the step to 16. Version 5 jumps over
// that step.
const std::string NoBabyDragonsYet =
    "Trying to Update save file to version 16 by adding BabyDragons info but there is already entry for it. Not "
    "supposed to happen. Replace with default.";

class SaveGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SaveGolden, LoadsToTheExpectedRecord) {
    const auto& c = GetParam();
    SaveTestWorld world;
    world.PutSaveFile(savetest::ReadFile(GoldenPath(fmt::format("v{:02}.json", c.version))));
    LogCapture log;

    auto manager = world.LoadedSaves();

    const std::string actual = savetest::ToJson(*manager->GetLatestSaveFile()).dump(2);
    const std::string expectedPath = GoldenPath(fmt::format("expected_v{:02}.json", c.version));
    // Written before the comparison, so an updating run compares the record with itself and
    // passes.
    if (std::getenv("SKYMERGE_UPDATE_GOLDEN")) savetest::WriteFile(expectedPath, actual + "\n");
    // Parsing and dumping again drops differences in whitespace, but the ordered JSON type still
    // makes the order of keys count.
    EXPECT_EQ(actual, Json::parse(savetest::ReadFile(expectedPath)).dump(2));

    std::vector<std::string> steps;
    int from = c.version;
    for (int to : c.steps) {
        // For version 10 with steps 13, 14 and so on, this gives "from 10 to 13", then "from 13 to
        // 14": each target is the next source.
        steps.push_back(fmt::format("Savefile migration from {} to {} complete.", from, to));
        from = to;
    }
    std::vector<std::string> logged;
    for (const auto& text : log.Texts(LogLevel::Info)) {
        // A match at position 0 is a prefix test, which leaves out the other Info lines of the
        // load.
        if (text.rfind("Savefile migration", 0) == 0) logged.push_back(text);
    }
    EXPECT_EQ(logged, steps);
    EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
}


INSTANTIATE_TEST_SUITE_P(
    EveryVersion, SaveGolden,
    ::testing::Values(
        GoldenCase{5, {19}, {}},
        GoldenCase{6, {7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{7, {8, 9, 10, 13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{8, {9, 10, 13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{9, {10, 13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{10, {13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{11, {13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{12, {13, 14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{13, {14, 15, 16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{14,
                   {15, 16, 17, 18, 19},
                   {"Could not find options in savefile for the environment DragonsEvent.", NoBabyDragonsYet}},
        GoldenCase{15, {16, 17, 18, 19}, {NoBabyDragonsYet}},
        GoldenCase{16, {17, 18, 19}, {}},
        GoldenCase{17, {18, 19}, {}},
        GoldenCase{18, {19}, {}},
        GoldenCase{19, {}, {}}),
    [](const auto& info) { return fmt::format("V{:02}", info.param.version); });

}  // namespace
}  // namespace game
