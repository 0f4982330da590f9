/*
 * Runs the demo scene through the real frame loop and a headless backend, saves a screenshot, and
 * checks pixels of the decoded file. A fixed seed, fixed steps and a fixed frame count keep the
 * picture repeatable. The checks go from broad to narrow: image size, variety of colours,
 * background, the gem, and finally the text if a font was found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/demo/DemoArt.h"
#include "app/demo/DemoScene.h"
#include "engine/content/Localization.h"
#include "engine/core/Random.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine {
namespace {

// Going up two levels works only if the directory has no trailing slash, since parent_path would
// then strip just the slash.
std::filesystem::path ScreenshotFolder() {
    // GAME_SHIPPED_DIR is build/<preset>/bin/data: screenshots go beside bin/.
    return std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
}

Color32 At(const PixelImage& image, int x, int y) { return image.At(x, y); }

// Alpha is not compared. The label is printed on failure to tell which spot was wrong.
void ExpectNear(Color32 actual, Color32 expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST(DemoScreenshot, RendersTheShowcaseHeadlessAt1080x1920) {
    // If the font cannot be opened, the byte vector stays empty, no font is set, and the text
    // check at the end is skipped instead of failing.
    std::ifstream fontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<std::uint8_t> fontBytes((std::istreambuf_iterator<char>(fontFile)), std::istreambuf_iterator<char>());

    SeededRandom random(7);
    Localization localization;
    app::DemoScene::AddTerms(localization);
    SimulatedAds ads(AdsSettings{}, random);
    app::DemoScene::Options options;
    // The options hold plain pointers, and the scene builder captures the options by reference.
    // All of them must stay in scope until the loop has finished.
    options.random = &random;
    options.localization = &localization;
    options.ads = &ads;
    if (!fontBytes.empty()) options.font = Font::Create("DejaVuSans", std::move(fontBytes));
    SceneManager scenes;
    scenes.RegisterScene(0, "Demo", [&](Scene& scene) { app::DemoScene::Build(scene, options); });
    scenes.LoadScene(0);

    auto backend = SdlRenderBackend::Headless({1080, 1920});
    ASSERT_NE(backend, nullptr);
    SdlTextRasterizer text;
    SceneRenderer renderer(backend.get(), &text);
    FrameLoop loop(scenes, renderer, *backend);
    FrameLoop::Options run;
    run.maxFrames = 24;
    // Fixed steps make scene time independent of the machine's speed. With event polling and
    // pacing off, the run neither reacts to input nor waits between frames.
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    EXPECT_EQ(loop.Run(run), 24);

    // Succeeds if the folder already exists, so repeated runs work.
    std::filesystem::create_directories(ScreenshotFolder());
    const auto path = ScreenshotFolder() / "demo.png";
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));

    // Read the file back: what a person opening it would see.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ImageCodec::Decode(png, path.string());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);

    std::set<std::uint32_t> colours;
    // Every third pixel in both directions is enough, about 230,000 samples. Red, green and blue
    // are packed into one integer so the set counts distinct colours. A blank or flat frame would
    // stay far below 500.
    for (int y = 0; y < image->height; y += 3)
        for (int x = 0; x < image->width; x += 3) {
            const Color32 c = At(*image, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 500u);

    // The background's top row, left of every panel.
    ExpectNear(At(*image, 8, 4), app::DemoScene::kTop, 3, "background top");
    ExpectNear(At(*image, 8, 1915), app::DemoScene::kBottom, 3, "background bottom");
    // The rewarded-ad gem in the bottom-left corner (world (-4.55, -8.55), 100 px per unit):
    // its face, clear of any window the showcase may open over the middle.
    ExpectNear(At(*image, 85, 1815), {40, 200, 230, 255}, 3, "gem face");
    if (options.font) {
        // The bottom line is light text on the background right of the gem.
        int light = 0;
        // Each comparison adds 0 or 1, so this counts light pixels along one row. The gem's face
        // would not count, as its red is only 40.
        for (int x = 130; x < 600; ++x) light += At(*image, x, 1815).r > 200 && At(*image, x, 1815).g > 200;
        EXPECT_GT(light, 20);
    }
}

}  // namespace
}  // namespace engine
