/*
 * Renders the demo scene without a window, saves it as a PNG, decodes that file and probes its
 * pixels. One test uses the scene without a bundle, the other the dragons bundle, where it also
 * inspects the scene's objects and sends a tap. Both go through RenderAndReadBack, and both skip
 * their text check when the system font is absent. Probe positions are fixed for 1080 x 1920, so
 * the size is asserted before them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/demo/DemoArt.h"
#include "app/demo/DemoContent.h"
#include "app/demo/DemoController.h"
#include "app/demo/DemoScene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentBundle.h"
#include "engine/render/Atlas.h"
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

// Two parent steps turn build/x/bin/data into build/x, giving build/x/screenshots. A trailing
// slash on the macro would use up one step and put the folder inside bin.
std::filesystem::path ScreenshotFolder() {
    // GAME_SHIPPED_DIR is build/<preset>/bin/data: screenshots go beside bin/.
    return std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
}

Color32 At(const PixelImage& image, int x, int y) { return image.At(x, y); }

// Alpha is not compared. With tolerance 3 an expected 40 accepts 37 to 43, and as EXPECT does not
// stop the test, each channel that is off gets reported.
void ExpectNear(Color32 actual, Color32 expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

std::shared_ptr<Font> SystemFont() {
    std::ifstream fontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses round the first iterator are needed: without them this line would
    // declare a function. A file that failed to open yields no bytes, which becomes a null font
    // below.
    std::vector<std::uint8_t> fontBytes((std::istreambuf_iterator<char>(fontFile)), std::istreambuf_iterator<char>());
    return fontBytes.empty() ? nullptr : Font::Create("DejaVuSans", std::move(fontBytes));
}

// Renders the scene headless for `frames` frames, writes the PNG and reads it back: what a person opening it would see.
std::optional<PixelImage> RenderAndReadBack(SceneManager& scenes, int frames, const char* fileName) {
    // Returns nullopt rather than failing here; the callers' ASSERT_TRUE turns that into a test
    // failure.
    auto backend = SdlRenderBackend::Headless({1080, 1920});
    if (!backend) return std::nullopt;
    SdlTextRasterizer text;
    // The renderer gets raw pointers to the backend and the rasterizer. Both are declared earlier,
    // so they are destroyed after it.
    SceneRenderer renderer(backend.get(), &text);
    FrameLoop loop(scenes, renderer, *backend);
    FrameLoop::Options run;
    run.maxFrames = frames;
    // Fixed steps, with no event polling or pacing, keep the picture tied to the frame count
    // instead of the machine's speed or stray input.
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    // EXPECT, not ASSERT: gtest's fatal assertions work only in functions that return void.
    EXPECT_EQ(loop.Run(run), frames);

    std::filesystem::create_directories(ScreenshotFolder());
    const auto path = ScreenshotFolder() / fileName;
    if (!backend->SaveScreenshot(path.string())) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ImageCodec::Decode(png, path.string());
}

// Samples every third pixel each way, which at 1080 x 1920 is 360 x 640 = 230400 samples. Shades
// one step apart count as different.
std::size_t DistinctColours(const PixelImage& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const Color32 c = image.At(x, y);
            // Packs the channels into one key, so {40, 200, 230} becomes 0x28C8E6. Alpha is left
            // out.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return colours.size();
}

// Light pixels along row y between x0 and x1: a line of text on a darker ground.
int LightPixels(const PixelImage& image, int y, int x0, int x1) {
    int light = 0;
    // Each comparison adds 0 or 1. Blue is not tested, so light yellow counts as well, and x1
    // itself is excluded.
    for (int x = x0; x < x1; ++x) light += image.At(x, y).r > 200 && image.At(x, y).g > 200;
    return light;
}

TEST(DemoScreenshot, RendersTheShowcaseHeadlessAt1080x1920) {
    // May be null; the scene is built all the same and the text check at the end is skipped.
    auto font = SystemFont();

    // A fixed seed gives the scene the same random sequence on each run, so the probed pixels stay
    // comparable.
    SeededRandom random(7);
    Localization localization;
    app::DemoScene::AddTerms(localization);
    SimulatedAds ads(AdsSettings{}, random);
    app::DemoScene::Options options;
    options.random = &random;
    options.localization = &localization;
    options.ads = &ads;
    options.font = font;
    SceneManager scenes;
    // The builder captures `options` by reference, and `options` points at the locals above. They
    // are declared before `scenes` and therefore outlive it; keep that order.
    scenes.RegisterScene(0, "Demo", [&](Scene& scene) { app::DemoScene::Build(scene, options); });
    scenes.LoadScene(0);

    const auto image = RenderAndReadBack(scenes, 24, "demo.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    // A low bar that a blank or flat frame cannot reach.
    EXPECT_GT(DistinctColours(*image), 500u);

    // The background's top row, left of every panel.
    ExpectNear(At(*image, 8, 4), app::DemoScene::kTop, 3, "background top");
    // Row 1915 lies 4 above the last row, 1919, mirroring the probe at row 4.
    ExpectNear(At(*image, 8, 1915), app::DemoScene::kBottom, 3, "background bottom");
    // The rewarded-ad gem in the bottom-left corner (world (-4.55, -8.55), 100 px per unit):
    // its face, clear of any window the showcase may open over the middle.
    ExpectNear(At(*image, 85, 1815), {40, 200, 230, 255}, 3, "gem face");
    // The bottom line is light text on the background right of the gem.
    if (options.font) {
        // This is the gem's row: 960 + 8.55 * 100 = 1815. The scan starts at x = 130, 45 pixels
        // right of the gem probe at 540 - 455 = 85, and more than 20 of its 470 pixels must be
        // light.
        EXPECT_GT(LightPixels(*image, 1815, 130, 600), 20);
    }
}

// With the first world's bundle the showcase draws its real art: the background fills the screen, the
// creatures of rising levels play their idle loop, and a tap plays the bundle's click.
TEST(DemoScreenshot, ShowsTheDragonsBundlesArtAndPlaysItsClickOnTap) {
    const auto file = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "maincontent_dragons";
    // An absent bundle skips the test, while one that is present but does not open fails it at the
    // assertion below.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shipped bundle at " << file;
    auto bundle = ContentBundle::Open(file);
    ASSERT_NE(bundle, nullptr);
    const auto background = bundle->GetAtlas("MainUiItems")->GetSprite("0000background");
    ASSERT_NE(background, nullptr);

    SeededRandom random(7);
    Localization localization;
    app::DemoScene::AddTerms(localization);
    SimulatedAds ads(AdsSettings{}, random);
    AudioMixer mixer;
    AudioSource sfx(mixer, AudioSource::Group::Sfx);
    app::DemoScene::Options options;
    options.random = &random;
    options.localization = &localization;
    options.ads = &ads;
    options.sfx = &sfx;
    // A raw pointer: `bundle` keeps ownership and, being declared before `scenes`, is still there
    // when the scene is torn down.
    options.bundle = bundle.get();
    options.font = SystemFont();
    SceneManager scenes;
    scenes.RegisterScene(0, "Demo", [&](Scene& scene) { app::DemoScene::Build(scene, options); });
    scenes.LoadScene(0);
    const auto image = RenderAndReadBack(scenes, 24, "demo_dragons.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    // Four times the bar of the test without a bundle, since drawn art brings in far more shades.
    EXPECT_GT(DistinctColours(*image), 2000u);
    // The render loop is gone by now, but `scenes` belongs to this test, so the scene can still be
    // inspected.
    Scene* scene = scenes.ActiveScene();
    ASSERT_NE(scene, nullptr);

    for (int level : app::DemoContent::ShownLevels()) {
        // One name serves twice, as the object's name under "Creatures" and as the key of its
        // skeleton in the bundle.
        const std::string name = "dragon_" + std::to_string(level);
        GameObject* creature = scene->Find("Creatures/" + name);
        ASSERT_NE(creature, nullptr) << name;
        auto* animation = creature->GetComponent<SkeletonAnimation>();
        ASSERT_NE(animation, nullptr) << name;
        // Compares with what the bundle gives for this very name, so a creature showing another
        // level's skeleton fails.
        EXPECT_EQ(animation->Player().Data(), bundle->GetSkeletonData(name)) << name;
        EXPECT_EQ(animation->AnimationName(), "idle") << name;
    }

    // The screen's corners show the background sprite's corners (432 x 768 shown 2.5 times larger).
    const PixelRect region = background->Region();
    // Each point is 8 pixels in from the side and 4 from the top or bottom: 1079 - 8 = 1071 and
    // 1919 - 4 = 1915.
    const struct {
        int x, y;
        const char* what;
    } corners[] = {{8, 4, "top left"}, {1071, 4, "top right"}, {8, 1915, "bottom left"}, {1071, 1915, "bottom right"}};
    for (const auto& corner : corners) {
        // Dividing by 2.5 maps the screen back to the sprite: (1071, 1915) gives column 428 and
        // row 766, inside 432 x 768. The region's origin is added because the sprite is only a
        // part of the atlas texture.
        const Color32 texel = background->GetTexture()->PixelAt(region.x + static_cast<int>(corner.x / 2.5f),
                                                                 region.y + static_cast<int>(corner.y / 2.5f));
        // The tolerance is 8 instead of the 3 used for flat colours, leaving room for what scaling
        // does to a texel.
        ExpectNear(image->At(corner.x, corner.y), texel, 8, corner.what);
    }
    if (options.font) {
        EXPECT_GT(LightPixels(*image, 1815, 130, 600), 20);
    }

    auto* controller = scene->Find("Touch Area")->GetComponent<app::DemoController>();
    ASSERT_NE(controller, nullptr);
    // Calls the controller directly, as the frame loop ran with polling off. The point is the
    // screen's centre, 1080 / 2 and 1920 / 2.
    controller->OnPointerDown(Vector2{540.0f, 960.0f});
    // Exactly one, so a tap that sounds twice fails as surely as a silent one.
    EXPECT_EQ(sfx.OneShotCount(), 1);
    EXPECT_EQ(sfx.LastOneShot(), bundle->GetAudioClip("click_basic"));
}

}  // namespace
}  // namespace engine
