#include <gtest/gtest.h>

#include <string>

#include "game/board/BackgroundCoverFitter.h"

namespace game {
namespace {

// The backgrounds are 10.8 x 19.2 units; the camera keeps the 10.8 width and grows in height on
// taller phones, and keeps the 19.2 height on wider tablets.
struct CoverCase {
    const char* name;
    engine::Vector2 view;
    float scale;
};

class CoverScale : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverScale, CoversTheWholeViewAndNeverShrinks) {
    const CoverCase& c = GetParam();
    const float scale = BackgroundCoverFitter::CoverScale({10.8f, 19.2f}, c.view);
    EXPECT_NEAR(scale, c.scale, 1e-4f);
    EXPECT_GE(10.8f * scale, c.view.x - 1e-4f);
    EXPECT_GE(19.2f * scale, c.view.y - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoverScale,
                         ::testing::Values(CoverCase{"Phone9x16", {10.8f, 19.2f}, 1.0f},
                                           CoverCase{"Tall1080x2400", {10.8f, 24.0f}, 1.25f},
                                           CoverCase{"Tablet1536x2048", {14.4f, 19.2f}, 1.3333f},
                                           CoverCase{"SmallerViewKeepsTheSize", {5.0f, 9.0f}, 1.0f},
                                           CoverCase{"EmptyView", {0.0f, 0.0f}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoverScale, APictureWithoutSizeIsLeftAlone) {
    EXPECT_EQ(BackgroundCoverFitter::CoverScale({0.0f, 19.2f}, {10.8f, 24.0f}), 1.0f);
}

}  // namespace
}  // namespace game
