#include <gtest/gtest.h>

#include <map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RecordingRenderBackend.h"

namespace engine {
namespace {

// Glyphs of a fixed size whose pixels say which glyph they are (alpha = codepoint).
class GlyphAtlasTest : public ::testing::Test {
protected:
    static constexpr int Side = 10;

    static PixelImage Pixels(char32_t codepoint) {
        PixelImage image(Side, Side);
        image.Fill({255, 255, 255, static_cast<std::uint8_t>(codepoint)});
        return image;
    }
    static GlyphAtlas::Key KeyOf(char32_t codepoint) { return {7, 20, 0, codepoint}; }

    const GlyphAtlas::Glyph* Add(char32_t codepoint) {
        return atlas.Add(KeyOf(codepoint), Pixels(codepoint), GlyphAtlas::Glyph{});
    }
    // The glyph's pixel as the page holds it, from memory or drawn again.
    static int AlphaOf(const GlyphAtlas::Glyph& glyph) {
        const auto page = glyph.page->ReadPixels();
        return page ? page->At(glyph.rect.x + Side / 2, glyph.rect.y + Side / 2).a : -1;
    }

    std::map<char32_t, int> redrawn;
    // Pages of 32 pixels: four glyphs of 10 with their gaps in a row, four rows.
    GlyphAtlas atlas{[this](const GlyphAtlas::Key& key) {
                         ++redrawn[key.codepoint];
                         return std::optional<PixelImage>(Pixels(key.codepoint));
                     },
                     32, 2};
};

TEST_F(GlyphAtlasTest, PacksGlyphsApartAndFindsThemAgain) {
    const GlyphAtlas::Glyph* a = Add('a');
    const GlyphAtlas::Glyph* b = Add('b');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(atlas.Find(KeyOf('a')), a);
    EXPECT_EQ(atlas.Find(KeyOf('z')), nullptr);
    EXPECT_GE(b->rect.x, a->rect.x + Side + GlyphAtlas::Gap);  // a gap keeps filtering from the neighbour
    EXPECT_FLOAT_EQ(b->u0, b->rect.x / 32.0f);
    EXPECT_FLOAT_EQ(b->v1, (b->rect.y + Side) / 32.0f);
    atlas.Flush();
    EXPECT_EQ(AlphaOf(*a), 'a');
    EXPECT_EQ(AlphaOf(*b), 'b');
}

TEST_F(GlyphAtlasTest, KeepsNoPixelsOnceUploadedAndDrawsThePageAgainForALateGlyphOrALostDevice) {
    RecordingRenderBackend backend;
    const GlyphAtlas::Glyph* a = Add('a');
    atlas.Flush();
    ASSERT_NE(a->page->Handle(backend), NoTexture);
    EXPECT_FALSE(a->page->HasPixelsInMemory());

    // A glyph first needed after the upload: the page's own glyphs are drawn again beside it.
    const GlyphAtlas::Glyph* b = Add('b');
    atlas.Flush();
    EXPECT_EQ(redrawn['a'], 1);
    EXPECT_EQ(AlphaOf(*a), 'a');
    EXPECT_EQ(AlphaOf(*b), 'b');
    ASSERT_NE(b->page->Handle(backend), NoTexture);
    EXPECT_FALSE(b->page->HasPixelsInMemory());

    backend.SimulateDeviceReset();
    EXPECT_TRUE(a->page->CanDraw());
    EXPECT_NE(a->page->Handle(backend), NoTexture);
    EXPECT_EQ(redrawn['a'], 2);
    EXPECT_EQ(redrawn['b'], 1);
}

TEST_F(GlyphAtlasTest, AFullAtlasRefusesUntilTheNextFrameThenStartsOver) {
    // Two pages of 9 glyphs (3 by 3 with their gaps), then no room.
    for (char32_t c = 1; c <= 18; ++c) ASSERT_NE(Add(c), nullptr) << static_cast<int>(c);
    EXPECT_EQ(atlas.PageCount(), 2);
    const std::uint64_t before = atlas.Generation();
    EXPECT_EQ(Add(19), nullptr);
    // Nothing moves while the frame may still draw the pages.
    EXPECT_NE(atlas.Find(KeyOf(1)), nullptr);
    EXPECT_EQ(atlas.Generation(), before);

    atlas.BeginFrame();
    EXPECT_NE(atlas.Generation(), before);
    EXPECT_EQ(atlas.GlyphCount(), 0);
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_NE(Add(19), nullptr);
}

TEST_F(GlyphAtlasTest, BlankGlyphsTakeNoRoomAndGlyphsLargerThanAPageAreRefused) {
    GlyphAtlas::Glyph measures;
    measures.advance = 6;
    const GlyphAtlas::Glyph* space = atlas.Add(KeyOf(' '), PixelImage{}, measures);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->page, nullptr);
    EXPECT_EQ(space->advance, 6);
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Add(KeyOf('W'), PixelImage(40, 10), GlyphAtlas::Glyph{}), nullptr);
}

}  // namespace
}  // namespace engine
