/*
 * Renders a text mesh from a small scene into a draw list and checks the recorded vertices,
 * colours, layer and texture sizes, so no window or real font is needed. The monospace rasterizer
 * gives text predictable dimensions, which lets the expected corners be worked out by hand. Each
 * test places an object, adds the mesh, builds a context that maps one world unit to 100 pixels,
 * and then reads back what the render call appended.
 */
#include <gtest/gtest.h>

#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/MonospaceTextRasterizer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The object sits at (2, 3), which maps to (200, 300). The text box measures 100 x 60 pixels, so
// MiddleCenter spans 200 ± 50 by 300 ± 30. TopLeft has its top edge at y = 300 and reaches down to
// 240, because y grows upwards here.
struct AnchorCase {
    const char* name;
    TextMesh::Anchor anchor;
    Rect expected;  // output of the text's quad; the space maps 1 unit to 100 pixels
};

class TextMeshAnchor : public ::testing::TestWithParam<AnchorCase> {};

// "abcd" at 0.5 units = 50 pixels: 4 x 25 pixels wide, 60 high -> 1 x 0.6 units.
TEST_P(TextMeshAnchor, PlacesTheTextBoxAroundItsPosition) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("Income");
    object->GetTransform().SetPosition({2, 3, 0});
    auto* mesh = object->AddComponent<TextMesh>(Font::Create("mono", {1}), "abcd", 0.5f);
    mesh->SetAnchor(GetParam().anchor);
    mesh->SetSortingOrder(8);

    MonospaceTextRasterizer text;
    DrawList list;
    RenderContext context(list, {1080, 1920}, Affine2D::Scale(100, 100), &text);
    mesh->Render(context);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].layer, 8);
    const auto v = list.VerticesOf(list.Items()[0]);
    const Rect& e = GetParam().expected;
    // Vertices 0 and 2 are opposite corners of the quad, so these four values fix the whole box.
    EXPECT_NEAR(v[0].x, e.XMin(), 1e-3f);
    EXPECT_NEAR(v[0].y, e.YMin(), 1e-3f);
    EXPECT_NEAR(v[2].x, e.XMax(), 1e-3f);
    EXPECT_NEAR(v[2].y, e.YMax(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeshAnchor,
    ::testing::Values(AnchorCase{"TopLeft", TextMesh::Anchor::TopLeft, Rect::MinMax(200, 240, 300, 300)},
                      AnchorCase{"MiddleCenter", TextMesh::Anchor::MiddleCenter, Rect::MinMax(150, 270, 250, 330)},
                      AnchorCase{"BottomRight", TextMesh::Anchor::BottomRight, Rect::MinMax(100, 300, 200, 360)},
                      AnchorCase{"TopCenter", TextMesh::Anchor::TopCenter, Rect::MinMax(150, 240, 250, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMesh, RastersAtTheSizeOnScreenAndDrawsTheOutlineBeneath) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("Title");
    object->GetTransform().SetLocalScale({2, 2, 1});
    auto* mesh = object->AddComponent<TextMesh>(Font::Create("mono", {1}), "ab", 0.5f);
    mesh->SetColor(Color(1, 0, 0, 0.5f));
    mesh->SetOutline(0.05f, Color(0, 0, 1, 1));

    MonospaceTextRasterizer text;
    DrawList list;
    RenderContext context(list, {1080, 1920}, Affine2D::Scale(100, 100), &text);
    mesh->Render(context);
    ASSERT_EQ(list.Items().size(), 2u);
    // Scale 2 doubles the raster: 100-pixel em, 10-pixel outline.
    const Texture* outline = list.Items()[0].texture;
    const Texture* fill = list.Items()[1].texture;
    // At a 100-pixel em the line is 120 high, and the 10-pixel outline adds a margin on both
    // sides. The fill carries that margin too, so both textures have the same size and line up.
    EXPECT_EQ(fill->Height(), 120 + 20);
    EXPECT_EQ(outline->Width(), fill->Width());
    // The outline's own alpha is 1, but the text's alpha of 0.5 multiplies it: 255 * 0.5 rounds to
    // 128.
    EXPECT_EQ(list.VerticesOf(list.Items()[0])[0].color, (Color32{0, 0, 255, 128}));  // fades with the text
    EXPECT_EQ(list.VerticesOf(list.Items()[1])[0].color, (Color32{255, 0, 0, 128}));

    // Without a rasterizer, font or text nothing is drawn.
    list.Clear();
    RenderContext bare(list, {1080, 1920}, Affine2D::Scale(100, 100));
    mesh->Render(bare);
    // The text is emptied only after the bare context has been tried, so each of the two renders
    // has a single reason to draw nothing.
    mesh->SetText("");
    mesh->Render(context);
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace
}  // namespace engine
