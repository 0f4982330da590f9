/*
 * Checks how a canvas maps its layout to the screen, from the scale factor through the drawn
 * vertices to the safe area anchors. The scaler cases build a bare canvas and set its screen size
 * by hand, while the drawing test collects a UI scene into a render list and inspects the
 * vertices. The anchor test needs no scene, as it calls a static function.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

struct ScalerCase {
    PixelSize screen;
    // The weight between fitting the width (0) and the height (1) of a 1080x1920 reference layout.
    // On a 1080x2400 screen 0 gives 1080 / 1080 = 1 and 1 gives 2400 / 1920 = 1.25.
    float match;
    float expectedScale;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerCases, ScalesTheReferenceLayoutToTheScreen) {
    const ScalerCase& c = GetParam();
    Scene scene;
    GameObject* object = scene.CreateGameObject<RectTransform>("Canvas");
    object->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    // The canvas rectangle always covers the whole screen.
    const auto& rect = static_cast<RectTransform&>(object->GetTransform());
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.screen.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.screen.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerCases,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0.0f, 1.0f}, ScalerCase{{540, 960}, 0.0f, 0.5f},
                                           ScalerCase{{1080, 2400}, 0.0f, 1.0f}, ScalerCase{{1080, 2400}, 1.0f, 1.25f},
                                           ScalerCase{{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
                                           // Half-way in log space: sqrt(2 * 0.5) = 1.
                                           ScalerCase{{2160, 960}, 0.5f, 1.0f}),
                         [](const auto& info) {
                             // Test names must be unique, and one screen size appears twice, so
                             // the match value joins the name as a percentage: 1080x2400Match0 and
                             // 1080x2400Match100.
                             const auto& c = info.param;
                             return std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + "Match" +
                                    std::to_string(static_cast<int>(c.match * 100.0f));
                         });

TEST(CanvasDrawing, OverlayCanvasDrawsAboveWorldAndCanvasGroupFades) {
    uitest::UiTestScene ui;
    auto* group = ui.canvasObject->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    GameObject* panel = uitest::UiTestScene::Panel(*ui.canvasObject, "Panel", 100.0f, 200.0f, 300.0f, 400.0f);
    panel->GetComponent<Image>()->SetColor(Color::Red());
    RecordingRenderBackend backend;
    SceneRenderer renderer(&backend);
    renderer.Collect({&ui.scene});
    const auto& items = renderer.List().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pass, RenderPass::Overlay);
    const auto vertices = renderer.List().VerticesOf(items[0]);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.x), minY = std::min(minY, v.y), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
        // Opaque red at half group alpha is 127.5 out of 255, rounded up to 128.
        EXPECT_EQ(v.color.a, 128);
    }
    // Canvas y up becomes screen y down.
    EXPECT_FLOAT_EQ(minX, 100.0f);
    EXPECT_FLOAT_EQ(maxX, 400.0f);
    // The panel spans 200 to 600 upwards from the bottom of a 1920 high screen, so its top edge
    // lands at 1320 and its bottom edge at 1720.
    EXPECT_FLOAT_EQ(minY, 1920.0f - 600.0f);
    EXPECT_FLOAT_EQ(maxY, 1920.0f - 200.0f);
}

TEST(SafeAreaAnchors, NotchedScreenGetsInsetAnchors) {
    const auto [min, max] = SafeArea::Anchors({0.0f, 102.0f, 1080.0f, 2196.0f}, {1080, 2400});
    EXPECT_FLOAT_EQ(min.x, 0.0f);
    // The area starts at 102 and is 2196 high: 102 / 2400 = 0.0425 and (102 + 2196) / 2400 =
    // 0.9575.
    EXPECT_FLOAT_EQ(min.y, 0.0425f);
    EXPECT_FLOAT_EQ(max.x, 1.0f);
    EXPECT_FLOAT_EQ(max.y, 0.9575f);
    // No screen yet: the whole canvas.
    const auto [fullMin, fullMax] = SafeArea::Anchors({0, 0, 10, 10}, {0, 0});
    // A zero screen size gives nothing to divide by, so the anchors fall back to full stretch.
    EXPECT_EQ(fullMin, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(fullMax, (Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace engine
