/*
 * Plays a simulated rewarded video through its overlay with neither a main scene nor a frame loop,
 * then renders the overlay's scene headless and inspects the picture. The overlay's BeginFrame is
 * the only thing here that passes time to the ad service, so the order is fixed: initialize, wait,
 * load, wait, show. The picture is saved as a PNG and decoded again, so the checks run on the
 * written file.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/core/Random.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "game/ads/SimulatedAdOverlay.h"
#include "game/common/Theme.h"

namespace game::testing {
namespace {

// The video as the player sees it, in the Dragons bundle's look, three
// seconds in: written to build/<preset>/screenshots/simulated_ad.png.
TEST(SimulatedAdScreenshot, AFullScreenVideoWithItsCountdownAndCloseButton) {
    const auto bundleFile = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "maincontent_dragons";
    auto bundle = engine::ContentBundle::Open(bundleFile);
    if (!bundle) GTEST_SKIP() << "the Dragons bundle is not built";
    engine::Localization words;
    words.AddLanguagesFrom(*bundle);
    const Theme theme = Theme::Make(bundle->GetAtlas("MainUiItems"), bundle->GetFont("DejaVuSans"),
                                    bundle->GetFont("DejaVuSans-Bold"), &words);

    engine::SeededRandom random(3);
    engine::AdsSettings settings;
    // At a fill rate of 1 a load is always filled, so the show call below has a video.
    settings.fillRate = 1.0f;
    engine::SimulatedAds ads(settings, random);
    SimulatedAdOverlay overlay(ads, [&theme] { return theme; }, nullptr);
    ads.Initialize();
    overlay.BeginFrame(1.0f);
    ads.LoadRewardedAd("");
    overlay.BeginFrame(2.0f);
    ads.ShowRewardedAd("", "game_item_upgrade");
    // 180 frames of 1/60 s make three seconds. BeginFrame returns null while there is no video to
    // show, and its scene is ticked here because no frame loop does it.
    for (int frame = 0; frame < 180; ++frame) {
        if (engine::Scene* scene = overlay.BeginFrame(1.0f / 60.0f)) scene->Tick(1.0f / 60.0f);
    }
    ASSERT_TRUE(overlay.IsShowing());

    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    ASSERT_TRUE(backend);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(*overlay.GetScene());
    const auto folder = std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "simulated_ad.png";
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));

    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = engine::ImageCodec::Decode(png, path.string());
    ASSERT_TRUE(image.has_value());
    // The corners are the video's dark screen: nothing of the game shows through.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{1074, 1914}}) {
        const auto c = image->At(x, y);
        // The three channels together may reach 59 of 765, which is under 20 each on average.
        EXPECT_LT(c.r + c.g + c.b, 60) << x << "," << y;
    }
    std::set<std::uint32_t> colours;
    // Every fourth pixel both ways gives 270 x 480 samples; a blank or single-coloured screen
    // would fail the count below.
    for (int y = 0; y < image->height; y += 4)
        for (int x = 0; x < image->width; x += 4) {
            const auto c = image->At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
}  // namespace game::testing
