/*
 * Checks how a skeleton is drawn inside a UI canvas: one slot is parsed, linked to an atlas sprite
 * and placed on a panel, then the collected draw list is measured. A second part stops game time
 * and checks that the animation still advances.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/UiTestScene.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Atlas.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

using uitest::BoundsOf;
using uitest::Box;
using uitest::UiTestScene;

TEST(SkeletonOnCanvas, DrawsInCanvasUnitsAtThePivotAndPlaysOnUnscaledTime) {
    UiTestScene ui;
    auto data = SkeletonData::Parse(R"({"name":"s","bones":[{"name":"root"}],
        "slots":[{"name":"a","bone":"root","attachment":"a"}],
        "attachments":{"a":{"sprite":"a","x":0,"y":50}},
        "animations":{"idle":{"duration":1}}})", "s");
    Atlas atlas("Skeletons");
    atlas.AddSprite(Sprite::Create("a", nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f));
    // Links the attachment's sprite name to the atlas entry made above, which gives the renderer
    // an image to draw.
    data->ResolveSprites(atlas);
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Creature", 500.0f, 500.0f, 200.0f, 200.0f, false);
    auto* graphic = object->AddComponent<SkeletonGraphic>(data, "idle", true);
    graphic->SetScale(2.0f);
    SceneRenderer renderer;
    renderer.Collect({&ui.scene});
    ASSERT_EQ(renderer.List().Items().size(), 1u);
    const Box b = BoundsOf(renderer.List(), renderer.List().Items()[0]);
    // Pivot at the panel's bottom-left (500, 500); the 100-pixel sprite doubled, its centre 100 above.
    EXPECT_NEAR(b.x1 - b.x0, 200.0f, 1e-3f);
    // The attachment has x 0, so the sprite is centred on the pivot horizontally.
    EXPECT_NEAR((b.x0 + b.x1) * 0.5f, 500.0f, 1e-3f);
    // Draw coordinates run downwards on a 1920-high screen: canvas height 500 + 50 * 2 = 600
    // becomes 1320.
    EXPECT_NEAR((b.y0 + b.y1) * 0.5f, 1920.0f - 600.0f, 1e-3f);
    EXPECT_EQ(renderer.List().Items()[0].pass, RenderPass::Overlay);

    ui.scene.GetTime().SetTimeScale(0.0f);  // a paused game still animates its windows
    ui.scene.Tick(0.25f);
    EXPECT_NEAR(graphic->Player().TrackTime(), 0.25f, 1e-5f);
}

}  // namespace
}  // namespace engine
