/*
 * Pins down how a weighted random choice turns one integer draw into an index, and how map lookups
 * behave for absent keys. The choice is tested from both sides: a scripted source feeds chosen
 * draws to check the index, and a recording source checks the range that was requested.
 */
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/common/VelkStaticHelpers.h"

namespace game {
namespace {

// Answers every integer draw with a fixed value and remembers the range asked for.
class FixedDraw final : public engine::Random {
public:
    explicit FixedDraw(int value) : _value(value) {}
    int Range(int minInclusive, int maxExclusive) override {
        ranges.push_back({minInclusive, maxExclusive});
        return _value;
    }
    // The float overrides return fixed values and leave no trace in the recorded ranges.
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0.0f; }
    std::vector<std::pair<int, int>> ranges;

private:
    int _value;
};

struct WeightedCase {
    std::vector<int> weights;
    int draw;
    int expected;
};

TEST(VelkStaticHelpers, WeightedIndexIsTheFirstRunningSumAboveTheDraw) {
    // Weights 85, 12, 3 have running sums 85, 97, 100. Draw 84 is below 85 and gives index 0, draw
    // 85 gives 1, and draw 97 gives 2. Zero weights add nothing, so with 0, 5, 0, 5 draw 5 skips
    // index 2. With no positive weight the answer is 0.
    const std::vector<WeightedCase> cases = {
        {{85, 12, 3}, 0, 0},  {{85, 12, 3}, 84, 0}, {{85, 12, 3}, 85, 1}, {{85, 12, 3}, 96, 1},
        {{85, 12, 3}, 97, 2}, {{85, 12, 3}, 99, 2}, {{0, 0}, 0, 0},       {{}, 0, 0},
        {{0, 5, 0, 5}, 4, 1}, {{0, 5, 0, 5}, 5, 3}, {{7}, 6, 0},
        // A negative weight never takes a share of the draws.
        {{-10, 4, 6}, 0, 1},  {{-10, 4, 6}, 4, 2},
    };
    for (const auto& c : cases) {
        engine::ScriptedRandom random;
        random.QueueInt(c.draw);
        EXPECT_EQ(VelkStaticHelpers::GetRandomWeightedIndex(c.weights, random), c.expected)
            << ::testing::PrintToString(c.weights) << " draw " << c.draw;
    }
}

TEST(VelkStaticHelpers, WeightedIndexDrawsOnceOverTheWholeSum) {
    struct RangeCase {
        std::vector<int> weights;
        int upper;
    };
    // The upper bound is exclusive and sums positive weights only: -3 and 2 give 2. Two weights of
    // 2000000000 add up to 4000000000, so the bound is capped at the largest int.
    for (const auto& c : std::vector<RangeCase>{{{85, 12, 3}, 100}, {{0, 0}, 0}, {{}, 0}, {{-3, 2}, 2},
                                                {{2000000000, 2000000000}, 2147483647}}) {
        FixedDraw random(0);
        VelkStaticHelpers::GetRandomWeightedIndex(c.weights, random);
        // One draw is expected even when the range is empty, so the number of draws does not
        // depend on the weights.
        ASSERT_EQ(random.ranges.size(), 1u);
        EXPECT_EQ(random.ranges[0], std::make_pair(0, c.upper)) << ::testing::PrintToString(c.weights);
    }
    // Huge weights do not overflow: the second one still wins draws past the first.
    FixedDraw late(2000000001);
    EXPECT_EQ(VelkStaticHelpers::GetRandomWeightedIndex(std::vector<int>{2000000000, 2000000000}, late), 1);
}

TEST(VelkStaticHelpers, ValueOrDefault) {
    const std::map<std::string, int> counts = {{"merges", 4}};
    EXPECT_EQ(VelkStaticHelpers::GetValueOrDefaultVelk(counts, std::string("merges")), 4);
    // An absent key gives a value-initialized result: 0 for int, an empty string below. The maps
    // are const, so the lookup cannot insert the key.
    EXPECT_EQ(VelkStaticHelpers::GetValueOrDefaultVelk(counts, std::string("ads")), 0);
    const std::unordered_map<int, std::string> names = {{1, "Ember"}};
    EXPECT_EQ(VelkStaticHelpers::GetValueOrDefaultVelk(names, 1), "Ember");
    EXPECT_EQ(VelkStaticHelpers::GetValueOrDefaultVelk(names, 2), "");
}

}  // namespace
}  // namespace game
