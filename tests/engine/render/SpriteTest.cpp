#include <gtest/gtest.h>

#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct QuadCase {
    const char* name;
    PixelRect region;
    Vector2 pivot;
    float ppu;
    bool flipX;
    bool flipY;
    Rect expected;  // local bounds of the drawn quad
    UvRect expectedUvBottomLeft;  // uv at the bottom-left corner (u0 = u, v0 = v)
};

class SpriteQuad : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SpriteQuad, PlacesThePivotAtTheOriginAndScalesByPixelsPerUnit) {
    const QuadCase& c = GetParam();
    auto texture = Texture::Create(PixelImage(200, 100), "page");
    Sprite sprite("s", texture, c.region, c.pivot, c.ppu);
    const auto quad = sprite.Quad({}, c.flipX, c.flipY);
    EXPECT_NEAR(quad[0].x, c.expected.XMin(), 1e-5f);
    EXPECT_NEAR(quad[0].y, c.expected.YMin(), 1e-5f);
    EXPECT_NEAR(quad[2].x, c.expected.XMax(), 1e-5f);
    EXPECT_NEAR(quad[2].y, c.expected.YMax(), 1e-5f);
    EXPECT_NEAR(quad[0].u, c.expectedUvBottomLeft.u0, 1e-5f);
    EXPECT_NEAR(quad[0].v, c.expectedUvBottomLeft.v0, 1e-5f);
}

// Page 200x100; region x 50..150, y 0..50 (top half): u 0.25..0.75, v 0..0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteQuad,
    ::testing::Values(
        QuadCase{"Centred", {50, 0, 100, 50}, {0.5f, 0.5f}, 100, false, false, {-0.5f, -0.25f, 1, 0.5f}, {0.25f, 0.5f}},
        QuadCase{"BottomLeftPivot", {50, 0, 100, 50}, {0, 0}, 100, false, false, {0, 0, 1, 0.5f}, {0.25f, 0.5f}},
        QuadCase{"BottomCentrePivotPpu50", {50, 0, 100, 50}, {0.5f, 0}, 50, false, false, {-1, 0, 2, 1}, {0.25f, 0.5f}},
        QuadCase{"FlipXMirrorsAboutThePivot", {50, 0, 100, 50}, {0.25f, 0}, 100, true, false, {-0.75f, 0, 1, 0.5f},
                 {0.75f, 0.5f}},
        QuadCase{"FlipY", {50, 0, 100, 50}, {0.5f, 0}, 100, false, true, {-0.5f, -0.5f, 1, 0.5f}, {0.25f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sprite, SlicedKeepsBordersAndStretchesTheMiddle) {
    // 30x30 region with 10-pixel borders on a 30x30 page.
    auto texture = Texture::Create(PixelImage(30, 30), "panel");
    Sprite sprite("panel", texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    sprite.AppendSliced(Rect(0, 0, 300, 100), 1.0f, {}, vertices, indices);
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(indices.size(), 54u);  // nine slices
    // Row 0 x positions and the u of the inner columns.
    EXPECT_FLOAT_EQ(vertices[1].x, 10);
    EXPECT_FLOAT_EQ(vertices[2].x, 290);
    EXPECT_NEAR(vertices[1].u, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(vertices[2].u, 2.0f / 3, 1e-6f);
    // The bottom row is the bottom of the image (v = 1); the top row v = 0.
    EXPECT_FLOAT_EQ(vertices[0].v, 1.0f);
    EXPECT_FLOAT_EQ(vertices[15].v, 0.0f);
    EXPECT_FLOAT_EQ(vertices[4].y, 10);
    EXPECT_FLOAT_EQ(vertices[8].y, 90);

    // A target thinner than both borders shrinks them and drops the empty middle.
    vertices.clear();
    indices.clear();
    sprite.AppendSliced(Rect(0, 0, 10, 100), 1.0f, {}, vertices, indices);
    EXPECT_FLOAT_EQ(vertices[1].x, 5);
    EXPECT_FLOAT_EQ(vertices[2].x, 5);
    EXPECT_EQ(indices.size(), 36u);  // the middle column is gone
}

TEST(Sprite, AverageColorCountsOnlyVisiblePixelsOfItsRegion) {
    PixelImage image(4, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 0, 255, 255});
    image.Set(2, 0, {0, 255, 0, 20});   // alpha below 0.1: ignored
    image.Set(3, 0, {9, 9, 9, 255});    // outside the region
    auto texture = Texture::Create(std::move(image), "page");
    Sprite sprite("s", texture, {0, 0, 3, 2});
    const Color average = sprite.AverageColor(0.1f);
    EXPECT_NEAR(average.r, 0.5f, 1e-4f);
    EXPECT_NEAR(average.g, 0.0f, 1e-4f);
    EXPECT_NEAR(average.b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(average.a, 1.0f);

    Sprite empty("e", texture, {0, 1, 3, 1});
    EXPECT_EQ(empty.AverageColor(), Color::Clear());
}

// A bundle's page lets its pixels go once uploaded; a colour kept before that is
// answered afterwards without decoding the whole page again, for its threshold only.
TEST(Sprite, AColourKeptBeforeThePageLetsItsPixelsGoNeedsNoSecondDecode) {
    PixelImage image(2, 1);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 0, 255, 255});
    auto page = Texture::Create(image, "page");
    int decodes = 0;
    page->ReleasePixelsAfterUpload([&decodes, image] {
        ++decodes;
        return std::optional<PixelImage>(image);
    });
    Sprite kept("kept", page, {0, 0, 2, 1});
    Sprite asked("asked", page, {0, 0, 1, 1});
    kept.KeepAverageColor();
    RecordingRenderBackend backend;
    ASSERT_NE(page->Handle(backend), NoTexture);
    ASSERT_FALSE(page->HasPixelsInMemory());

    const Color average = kept.AverageColor(0.1f);
    EXPECT_NEAR(average.r, 0.5f, 1e-4f);
    EXPECT_NEAR(average.b, 0.5f, 1e-4f);
    EXPECT_EQ(decodes, 0);
    EXPECT_NEAR(asked.AverageColor(0.1f).r, 1.0f, 1e-4f);
    EXPECT_EQ(decodes, 1) << "a sprite that kept nothing decodes the page";
    EXPECT_NEAR(kept.AverageColor(0.5f).b, 0.5f, 1e-4f);
    EXPECT_EQ(decodes, 2) << "another threshold is worked out again";
}

}  // namespace
}  // namespace engine
