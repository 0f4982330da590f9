/*
 * Compares Easing::Evaluate with known values and with two rules that hold for whole groups of
 * curves. The parameterised test checks single points, each with its own test name. The other
 * tests walk through the Ease values to check that a curve runs from 0 to 1, and that an In curve
 * is its Out partner turned round. Progress is passed as a fraction, where 0 is the start and 1
 * the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/CaseName.h"
#include "engine/tween/Easing.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The expected values follow from the formulas. OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025, and
// InBounce at 0.5 is 1 - 0.765625 = 0.234375. Back and elastic curves may leave the range 0 to 1
// on the way. Two cases use progress outside that range: -1 must give the start value 0, and 2 the
// end value 1.
class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownPoints) {
    const auto& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Reference values of the standard curves (closed forms worked out by hand).
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.5f, 0.5f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::OutQuad, -1.0f, 0.0f},
                      EaseCase{Ease::OutBack, 2.0f, 1.0f}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, while std::to_string
        // gives text such as "0.300000", so it goes through CaseName. The index keeps names
        // unique, since many cases share the same progress.
        return "Case" + std::to_string(info.index) + "_At" + engine::testing::CaseName(std::to_string(info.param.t));
    });

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Counting through the enum works as long as its values are consecutive, with Linear first and
    // InOutBounce last. A curve added outside that range would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseEnds, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (const auto& pair : pairs) {
        for (float t : {0.1f, 0.37f, 0.8f}) {
            // For InQuad at 0.1 the left side is 0.01, and the right side is 1 - OutQuad(0.9) = 1
            // - 0.99 = 0.01.
            EXPECT_NEAR(Easing::Evaluate(pair[0], t), 1.0f - Easing::Evaluate(pair[1], 1.0f - t), 1e-5f)
                << static_cast<int>(pair[0]) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace engine
