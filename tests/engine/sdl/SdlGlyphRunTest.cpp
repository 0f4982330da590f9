#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/engine/sdl/SdlTextTest.h"

namespace engine {
namespace {

using testing::DejaVu;

// The alpha a run's quads put on one layer (outline or glyphs), composited
// as a renderer would, in the whole-string raster's pixels.
std::vector<float> Compose(const GlyphRun& run, bool outline) {
    std::vector<float> alpha(static_cast<std::size_t>(run.width) * run.height, 0.0f);
    for (const auto& q : run.quads) {
        if (q.outline != outline) continue;
        const PixelImage& page = q.page->Image();
        const int sx = static_cast<int>(std::lround(q.u0 * page.width));
        const int sy = static_cast<int>(std::lround(q.v0 * page.height));
        const int dx = static_cast<int>(std::lround(q.x)), dy = static_cast<int>(std::lround(q.y));
        for (int y = 0; y < static_cast<int>(q.h); ++y) {
            for (int x = 0; x < static_cast<int>(q.w); ++x) {
                const float a = page.At(sx + x, sy + y).a / 255.0f;
                float& d = alpha[static_cast<std::size_t>(dy + y) * run.width + dx + x];
                d = a + d * (1.0f - a);
            }
        }
    }
    return alpha;
}

struct Difference {
    int over = 0;  // pixels more than 2% of full alpha apart
    int ink = 0;   // pixels with ink in the whole-string raster
};

Difference Compare(const std::vector<float>& composed, const Texture& whole) {
    Difference d;
    const PixelImage& image = whole.Image();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float expected = image.At(x, y).a / 255.0f;
            d.ink += expected > 0.0f;
            d.over += std::abs(expected - composed[static_cast<std::size_t>(y) * image.width + x]) > 0.02f;
        }
    }
    return d;
}

struct Case {
    const char* name;
    const char* text;
    float pixelSize;
    int outline;
};

class SdlGlyphRunTest : public testing::SdlTextTest<::testing::TestWithParam<Case>> {};

// The counter's quads put the same pixels where the whole string's raster has them.
TEST_P(SdlGlyphRunTest, MatchesTheWholeStringRaster) {
    const Case& c = GetParam();
    TextStyle style;
    style.pixelSize = c.pixelSize;
    style.outlinePixels = c.outline;
    const auto whole = text.Rasterize(*font, c.text, style);
    ASSERT_NE(whole, nullptr);
    GlyphRun run;
    ASSERT_TRUE(text.LayoutGlyphs(*font, c.text, style, run));
    EXPECT_TRUE(text.IsCurrent(run));
    EXPECT_NEAR(run.width, whole->width, 1);
    EXPECT_EQ(run.height, whole->height);
    TextLayout measured;
    ASSERT_TRUE(text.MeasureGlyphs(*font, c.text, style, measured));
    EXPECT_NEAR(measured.width, whole->layout.width, 1.0f);
    EXPECT_EQ(measured.height, whole->layout.height);

    const Difference fill = Compare(Compose(run, false), *whole->fill);
    EXPECT_EQ(fill.over, 0) << fill.over << " of " << fill.ink << " glyph pixels differ";
    if (c.outline > 0) {
        // Where two glyphs' rims overlap, their soft edges add up instead of
        // the string's one coverage: a handful of pixels along the seams.
        const Difference rim = Compare(Compose(run, true), *whole->outline);
        EXPECT_LE(rim.over, rim.ink / 100) << rim.over << " of " << rim.ink << " outline pixels differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Counters, SdlGlyphRunTest,
                         ::testing::Values(Case{"Money", "123,456aa", 60, 0}, Case{"MoneyOutlined", "123,456aa", 60, 3},
                                           Case{"Income", "1.25K/sec", 34, 2}, Case{"Timer", "04:59", 28, 2},
                                           Case{"Floating", "+12.5B", 22, 2}, Case{"Multiplier", "x1.50", 40, 0},
                                           Case{"Place", "9999", 17, 1}, Case{"Letters", "WAVy fj", 48, 0},
                                           Case{"Accents", "Größe déjà", 30, 2}, Case{"Tiny", "7", 9, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floating income text marked as a counter, drawn into a draw list.
class CounterTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = DejaVu();
        if (font->Bytes()->empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(text->IsAvailable());
        mesh = scene.CreateGameObject("Income")->AddComponent<TextMesh>(font, "+12", 0.5f);
        mesh->SetOutline(0.05f, Color::Black());
        mesh->SetCounter(true);
    }
    // What one frame draws: the texture of each of its quads.
    std::vector<const Texture*> Draw() {
        text->BeginFrame();
        DrawList list;
        RenderContext context(list, {1080, 1920}, Affine2D::Scale(100, 100), &*text);
        mesh->Render(context);
        std::vector<const Texture*> textures;
        for (const auto& item : list.Items()) textures.insert(textures.end(), item.indexCount / 6, item.texture);
        return textures;
    }
    Scene scene;
    std::shared_ptr<Font> font;
    std::optional<SdlTextRasterizer> text{std::in_place};
    TextMesh* mesh = nullptr;
};

TEST_F(CounterTextTest, ANewAmountIsNewQuadsFromThePagesWithoutRasterizingAString) {
    const auto first = Draw();
    EXPECT_EQ(first.size(), 6u);  // "+12": three outlines, three glyphs
    const long long glyphs = text->Glyphs().GlyphsDrawn();
    mesh->SetText("+21");
    const auto second = Draw();
    EXPECT_EQ(second.size(), 6u);
    EXPECT_EQ(text->Glyphs().GlyphsDrawn(), glyphs);  // the same glyphs, in another order
    mesh->SetText("+1,250");
    EXPECT_EQ(Draw().size(), 12u);
    EXPECT_GT(text->Glyphs().GlyphsDrawn(), glyphs);  // the comma, the 5 and the 0 were new
    EXPECT_EQ(text->RasterizeCount(), 0);
    EXPECT_EQ(std::set<const Texture*>(second.begin(), second.end()).size(), 1u);  // one page
}

TEST_F(CounterTextTest, AStringTheAtlasCannotDrawTakesTheWholeStringPath) {
    for (const char* words : {"+12 млн", "+12\n+3", "+12 \xE2\x98\x85"}) {
        mesh->SetText(words);
        const auto drawn = Draw();
        EXPECT_EQ(drawn.size(), 2u) << words;  // outline and glyphs of one raster
    }
    EXPECT_EQ(text->RasterizeCount(), 3);
}

TEST_F(CounterTextTest, ARasterizerMadeAgainInTheSamePlaceLaysTheCounterOutAgain) {
    Draw();
    text.emplace();  // the same storage: the same address as the one that went
    ASSERT_EQ(text->Glyphs().GlyphCount(), 0);
    EXPECT_EQ(Draw().size(), 6u);
    EXPECT_GT(text->Glyphs().GlyphCount(), 0);  // laid out anew, not the gone atlas's quads
}

TEST_F(CounterTextTest, TheGlyphsOfAFontNobodyHoldsGoWithIt) {
    Draw();
    ASSERT_GT(text->Glyphs().GlyphCount(), 0);
    mesh->SetFont(nullptr);
    font.reset();
    for (int frame = 0; frame < 240; ++frame) text->BeginFrame();
    EXPECT_EQ(text->Glyphs().GlyphCount(), 0);
    EXPECT_EQ(text->Glyphs().PageCount(), 0);
}

}  // namespace
}  // namespace engine
