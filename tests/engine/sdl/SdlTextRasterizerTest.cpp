/*
 * Checks how the text rasterizer measures, wraps, draws and caches strings, with DejaVu as the
 * working font. Rasterize fills the cache and BeginFrame trims it, so the tests that expect
 * something to be dropped call BeginFrame first. The cache's own counters and the captured log
 * show what happened inside. Results are shared pointers, which lets a test hold one past its
 * eviction and look at it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/engine/sdl/SdlTextTest.h"

namespace engine {
namespace {

using testing::DejaVu;

// Counts by alpha alone: the index starts at 3 and steps by 4 through the RGBA bytes. An alpha of
// 129 counts and 128 does not, which leaves out faint edge pixels.
int OpaquePixels(const Texture& texture) {
    int n = 0;
    const auto& rgba = texture.Image().rgba;
    for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 128;
    return n;
}

class SdlTextRasterizerTest : public testing::SdlTextTest<> {};

TEST_F(SdlTextRasterizerTest, MeasuresWrapsAndAligns) {
    TextStyle style;
    style.pixelSize = 40;
    const TextLayout one = text.Measure(*font, "Merge dragons", style);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, 150.0f);
    EXPECT_GT(one.height, 40.0f * 0.9f);

    style.wrap = true;
    // 70% of the one-line width is too narrow for both words but wide enough for "dragons", so the
    // break has to fall at the space, which neither line keeps.
    style.wrapWidth = one.width * 0.7f;
    const TextLayout two = text.Measure(*font, "Merge dragons", style);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"Merge", "dragons"}));
    EXPECT_LE(two.width, style.wrapWidth);
    EXPECT_GT(two.height, one.height * 1.8f);
}

TEST_F(SdlTextRasterizerTest, RasterizesWhiteGlyphsWithOutlineAndCachesTheResult) {
    TextStyle style;
    style.pixelSize = 48;
    auto plain = text.Rasterize(*font, "+1.5K", style);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->fill, nullptr);
    EXPECT_EQ(plain->outline, nullptr);
    EXPECT_EQ(plain->fill->Width(), plain->width);
    EXPECT_GT(OpaquePixels(*plain->fill), 100);
    EXPECT_EQ(plain->fill->PixelAt(0, 0).r, 255);  // glyphs are white; colour comes from the vertices

    // Compares pointers, so the second call must return the same object; the count of 1 confirms
    // that nothing was drawn again.
    EXPECT_EQ(text.Rasterize(*font, "+1.5K", style), plain);
    EXPECT_EQ(text.RasterizeCount(), 1);

    style.outlinePixels = 3;
    auto outlined = text.Rasterize(*font, "+1.5K", style);
    ASSERT_NE(outlined, nullptr);
    ASSERT_NE(outlined->outline, nullptr);
    // The outline adds its 3 pixels on both the left and the right, hence 6.
    EXPECT_EQ(outlined->width, plain->width + 6);
    EXPECT_GT(OpaquePixels(*outlined->outline), OpaquePixels(*outlined->fill));
    EXPECT_EQ(text.Rasterize(*font, "", style), nullptr);

    LogCapture log;
    style.pixelSize = 400;
    const std::string huge(60, 'W');
    EXPECT_EQ(text.Rasterize(*font, huge, style), nullptr);
    EXPECT_EQ(text.Rasterize(*font, huge, style), nullptr);
    // Two failed calls give one warning, so a string that is too large does not fill the log when
    // it is asked for repeatedly.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(SdlTextRasterizer, CacheStaysWithinItsBudgetBetweenFrames) {
    auto font = DejaVu();
    if (font->Bytes()->empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // A budget of 65,536 bytes, small enough for the 50 labels below to exceed it.
    SdlTextRasterizer text(64 * 1024);
    TextStyle style;
    style.pixelSize = 32;
    std::shared_ptr<const RasterizedText> held;
    for (int i = 0; i < 50; ++i) {
        auto r = text.Rasterize(*font, "label " + std::to_string(i), style);
        if (i == 0) held = r;
    }
    EXPECT_GT(text.CachedBytes(), text.CacheBudget());  // nothing is dropped during a frame
    text.BeginFrame();
    EXPECT_LE(text.CachedBytes(), text.CacheBudget());
    EXPECT_LT(text.CachedEntries(), 50);
    // A result the caller still holds stays valid after eviction.
    EXPECT_GT(held->fill->Width(), 0);
    const int before = text.RasterizeCount();
    text.Rasterize(*font, "label 0", style);
    // The held pointer does not bring the evicted entry back: the same string is rasterized once
    // more.
    EXPECT_EQ(text.RasterizeCount(), before + 1);
}

// Leaving a world drops its font: the faces and strings of that font go from
// the cache within a few seconds of frames; a font still in use keeps its own.
TEST(SdlTextRasterizer, AFontNobodyHoldsTakesItsFacesAndStringsWithIt) {
    auto kept = DejaVu();
    if (kept->Bytes()->empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // A copy of the same bytes in a second Font object, so its faces and strings are counted apart
    // from the first font's.
    auto left = Font::Create("Left", std::vector<std::uint8_t>(*kept->Bytes()));
    SdlTextRasterizer text;
    TextStyle style;
    style.outlinePixels = 2;
    ASSERT_NE(text.Rasterize(*kept, "kept", style), nullptr);
    auto held = text.Rasterize(*left, "left", style);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(text.Rasterize(*left, "left too", style), nullptr);
    EXPECT_EQ(text.CachedEntries(), 3);
    EXPECT_EQ(text.FaceCount(), 4);  // a fill and an outline face of each font
    // The average size of the three strings; the later check allows twice that because their
    // widths differ.
    const std::size_t keptBytes = text.CachedBytes() / 3;

    left.reset();
    for (int i = 0; i < 130; ++i) text.BeginFrame();
    EXPECT_EQ(text.FaceCount(), 2);
    EXPECT_EQ(text.CachedEntries(), 1);
    EXPECT_LE(text.CachedBytes(), keptBytes * 2);
    EXPECT_GT(held->fill->Width(), 0) << "a string its caller holds stays valid";
    const int before = text.RasterizeCount();
    ASSERT_NE(text.Rasterize(*kept, "kept", style), nullptr);
    EXPECT_EQ(text.RasterizeCount(), before) << "the live font's string is still cached";
}

TEST(SdlTextRasterizer, BrokenFontIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    SdlTextRasterizer text;
    auto broken = Font::Create("Broken", {1, 2, 3});
    TextStyle style;
    EXPECT_EQ(text.Rasterize(*broken, "abc", style), nullptr);
    EXPECT_EQ(text.Rasterize(*broken, "abc", style), nullptr);
    EXPECT_GT(text.Measure(*broken, "abc", style).width, 0.0f);
    // Comparing the whole list proves that three calls logged a single error. The size 32 is the
    // style's default, as the test sets none.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Font Broken could not be opened at size 32."}));
}

}  // namespace
}  // namespace engine
