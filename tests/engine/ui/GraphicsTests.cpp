/*
 * Checks what UI components put on screen: the triangles an Image builds when filled, fitted to
 * its sprite or changed after a draw, the places a LayoutGroup gives its children, and the string
 * a LocalizedText writes into its Text. The scenes come from UiTestScene, whose panels have pivot
 * and anchors at the bottom-left corner, so local coordinates start at 0 and can be compared with
 * plain numbers. Filled and fitted images are asked for their geometry directly, while kept
 * geometry is tested through SceneRenderer, because it matters between two draws of the same
 * image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using uitest::UiTestScene;

// Area of the triangles, in local units.
float Area(const std::vector<RenderVertex>& v, const std::vector<int>& idx) {
    // Half the cross product of two edges gives a triangle's area. The absolute value makes the
    // winding irrelevant, but triangles that overlap would be counted twice.
    float area = 0.0f;
    // Writing i + 2 < size, not i < size - 2, keeps the unsigned arithmetic from wrapping on an
    // empty list, which gives area 0.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto& a = v[idx[i]];
        const auto& b = v[idx[i + 1]];
        const auto& c = v[idx[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // Share of the whole rectangle the triangles must cover, from 0 to 1.
    float expectedAreaFraction;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

// Compares area, not vertex positions, so the test doesn't depend on how a fill is split into
// triangles.
TEST_P(ImageFill, CoversTheFilledPart) {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Bar", 0.0f, 0.0f, 200.0f, 100.0f);
    auto* image = object->GetComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(GetParam().method);
    image->SetFillOrigin(GetParam().origin);
    image->SetFillAmount(GetParam().amount);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    image->BuildGeometry(vertices, indices);
    // The panel measures 200 x 100, so a quarter fill must cover 5000 square units; the tolerance
    // of 1 absorbs float rounding.
    EXPECT_NEAR(Area(vertices, indices), 200.0f * 100.0f * GetParam().expectedAreaFraction, 1.0f);
    for (const auto& v : vertices) {
        // Texture coordinates follow the position, so the picture is cut, not squeezed.
        EXPECT_NEAR(v.u, v.x / 200.0f, 1e-4f);
        // V runs against y: the bottom edge at y = 0 has v = 1 and the top edge at y = 100 has v =
        // 0.
        EXPECT_NEAR(v.v, 1.0f - v.y / 100.0f, 1e-4f);
    }
}

// RadialEighth pins down how the angle is measured on a rectangle that isn't square. Starting from
// the middle of a side, an eighth must reach the corner: 100 * 50 / 2 = 2500 of 20000. A true 45
// degree turn from the middle of a long side would cover just 1250. The case names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{"HorizontalHalf", Image::FillMethod::Horizontal, 0, 0.5f, 0.5f},
                      FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.25f, 0.25f},
                      FillCase{"VerticalEmpty", Image::FillMethod::Vertical, 0, 0.0f, 0.0f},
                      FillCase{"RadialQuarter", Image::FillMethod::Radial360, 2, 0.25f, 0.25f},
                      FillCase{"RadialEighth", Image::FillMethod::Radial360, 0, 0.125f, 0.125f},
                      FillCase{"RadialThreeQuarters", Image::FillMethod::Radial360, 1, 0.75f, 0.75f},
                      FillCase{"RadialFull", Image::FillMethod::Radial360, 0, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A 50 x 50 sprite in a 400 x 100 panel can grow by min(400 / 50, 100 / 50) = 2, to 100 x 100.
// Centred, it leaves (400 - 100) / 2 = 150 on either side, hence x from 150 to 250 at full height.
TEST(ImagePreserveAspect, FitsTheSpriteInsideTheRectangle) {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Icon", 0.0f, 0.0f, 400.0f, 100.0f);
    auto* image = object->GetComponent<Image>();
    image->SetSprite(Sprite::Create("icon", nullptr, {0, 0, 50, 50}));
    image->SetPreserveAspect(true);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    image->BuildGeometry(vertices, indices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[0].x, 150.0f);
    EXPECT_FLOAT_EQ(vertices[1].x, 250.0f);
    EXPECT_FLOAT_EQ(vertices[2].y, 100.0f);
}

// An image keeps the geometry it built while its rectangle, colour and shape
// stay. Each case draws an image, changes it, and draws it again: what it
// draws must be what an image set up that way from the start draws.
struct KeptImageCase {
    const char* name;
    // Runs on both images, so it must work from the image it is given and hold no state between
    // calls.
    std::function<void(Image&)> change;
};

class KeptImageGeometry : public ::testing::TestWithParam<KeptImageCase> {};

// Flattens the vertices of the scene's draw items in draw order. They are copied out so that the
// result outlives the next Collect on the same renderer.
std::vector<RenderVertex> DrawnImage(UiTestScene& ui, SceneRenderer& renderer) {
    renderer.Collect({&ui.scene});
    std::vector<RenderVertex> out;
    for (const DrawItem& item : renderer.List().Items()) {
        for (const RenderVertex& v : renderer.List().VerticesOf(item)) out.push_back(v);
    }
    return out;
}

TEST_P(KeptImageGeometry, FollowsTheChange) {
    const auto texture = Texture::Create(PixelImage(40, 20), "bar");
    UiTestScene kept, fresh;
    SceneRenderer keptRenderer, freshRenderer;
    Image* images[2];
    // Both images get the same setup; they differ later in that the first is drawn before the
    // change and the second is not.
    for (int i = 0; i < 2; ++i) {
        UiTestScene& ui = i == 0 ? kept : fresh;
        images[i] = UiTestScene::Panel(*ui.canvasObject, "Bar", 10.0f, 20.0f, 200.0f, 100.0f)->GetComponent<Image>();
        images[i]->SetSprite(Sprite::FromTexture("bar", texture));
        images[i]->SetType(Image::Type::Filled);
        images[i]->SetFillAmount(0.5f);
    }
    // This draw makes the first image build its geometry. Without it the test would compare two
    // first draws and could not notice stale vertices.
    ASSERT_FALSE(DrawnImage(kept, keptRenderer).empty());
    GetParam().change(*images[0]);
    GetParam().change(*images[1]);
    const auto again = DrawnImage(kept, keptRenderer);
    const auto expected = DrawnImage(fresh, freshRenderer);
    ASSERT_EQ(again.size(), expected.size());
    // Exact equality is intended, since both scenes go through the same calculation. For the
    // Hidden case both lists are empty and the size check above does the work.
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].x, expected[i].x) << i;
        EXPECT_EQ(again[i].y, expected[i].y) << i;
        EXPECT_EQ(again[i].u, expected[i].u) << i;
        EXPECT_EQ(again[i].color, expected[i].color) << i;
    }
}

// The cases cover colour, shape and sprite, but also changes made outside the image: its own size
// and position, its parent's scale and its object's active state. Nothing checks that a second
// draw without a change gives the same result.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptImageGeometry,
    ::testing::Values(KeptImageCase{"Nothing", [](Image&) {}},
                      KeptImageCase{"Colour", [](Image& i) { i.SetColor(Color(1, 0, 0, 1)); }},
                      KeptImageCase{"Tint", [](Image& i) { i.SetTintColor(Color(0.5f, 0.5f, 0.5f, 1)); }},
                      KeptImageCase{"Alpha", [](Image& i) { i.SetAlpha(0.25f); }},
                      KeptImageCase{"FillAmount", [](Image& i) { i.SetFillAmount(0.75f); }},
                      KeptImageCase{"FillOrigin", [](Image& i) { i.SetFillOrigin(1); }},
                      KeptImageCase{"Type", [](Image& i) { i.SetType(Image::Type::Simple); }},
                      KeptImageCase{
                          "Sprite",
                          [](Image& i) {
                              i.SetSprite(Sprite::Create("part", i.GetSprite()->GetTexture(), {0, 0, 20, 10}));
                          }},
                      KeptImageCase{"Size",
                                    [](Image& i) {
                                        static_cast<RectTransform*>(i.GetTransform())->SetSizeDelta({300, 50});
                                    }},
                      KeptImageCase{"Moved",
                                    [](Image& i) {
                                        static_cast<RectTransform*>(i.GetTransform())->SetAnchoredPosition({40, 60});
                                    }},
                      KeptImageCase{"ParentScaled",
                                    [](Image& i) {
                                        i.GetTransform()->Parent()->SetLocalScale({0.5f, 0.5f, 1.0f});
                                    }},
                      KeptImageCase{"Hidden", [](Image& i) { i.GetGameObject()->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroupStack, StacksChildrenFromTheTopWithPaddingAndSpacing) {
    UiTestScene ui;
    GameObject* list = UiTestScene::Panel(*ui.canvasObject, "List", 0.0f, 0.0f, 600.0f, 1000.0f, false);
    auto* layout = list->AddComponent<LayoutGroup>();
    layout->SetPadding({10.0f, 10.0f, 20.0f, 30.0f});
    layout->SetSpacing(5.0f);
    layout->SetControlChildWidth(true);
    // The list starts 1000 high and must shrink to its content.
    layout->SetFitHeightToContent(true);
    std::vector<GameObject*> rows;
    for (float h : {100.0f, 50.0f, 80.0f}) rows.push_back(UiTestScene::Panel(*list, "Row", 0.0f, 0.0f, 10.0f, h));
    // An inactive child takes neither height nor spacing; if its 500 counted, the height below
    // would be far off.
    GameObject* hidden = UiTestScene::Panel(*list, "Hidden", 0.0f, 0.0f, 10.0f, 500.0f);
    hidden->SetActive(false);
    layout->Rebuild();

    auto& listRect = static_cast<RectTransform&>(list->GetTransform());
    EXPECT_FLOAT_EQ(listRect.Size().y, 20.0f + 100.0f + 5.0f + 50.0f + 5.0f + 80.0f + 30.0f);
    // Corner 1 is the top left and corner 0 the bottom left. Tops are measured down from the
    // list's own top, which depends on the fitted height.
    const float top = listRect.GetWorldCorners()[1].y;
    // The first row starts after the top padding of 20, the second at 20 + 100 + 5 = 125, the
    // third at 125 + 50 + 5 = 180.
    const float expectedTops[] = {20.0f, 125.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        const auto& rect = static_cast<RectTransform&>(rows[i]->GetTransform());
        const auto corners = rect.GetWorldCorners();
        EXPECT_FLOAT_EQ(top - corners[1].y, expectedTops[i]) << i;
        EXPECT_FLOAT_EQ(corners[0].x, 10.0f) << i;
        // The rows were made 10 wide; controlled width stretches them to 600 - 10 - 10 = 580.
        EXPECT_FLOAT_EQ(rect.Size().x, 580.0f) << i;
    }
}

// Puts the term in brackets and appends the parameters, so the text shows whether it went through
// the source and with which values.
class FakeTerms : public ITermSource {
public:
    std::string Translate(std::string_view term, const TermParams& params) const override {
        std::string out = "[" + std::string(term) + "]";
        for (const auto& [k, v] : params) out += " " + k + "=" + v;
        return out;
    }
};

TEST(LocalizedTextBinding, ShowsTheTermWithParametersAndFollowsChanges) {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Label", 0.0f, 0.0f, 300.0f, 50.0f, false);
    auto* text = object->AddComponent<Text>();
    FakeTerms terms;
    auto* localized = object->AddComponent<LocalizedText>(&terms, "LevelUp", TermParams{{"LEVEL", "3"}});
    EXPECT_EQ(text->GetText(), "[LevelUp] LEVEL=3");
    localized->SetParam("LEVEL", "4");
    localized->SetParam("GOLD", "10");
    // LEVEL is replaced where it stood and GOLD is added after it, so the expected string also
    // depends on the order of the parameters.
    EXPECT_EQ(text->GetText(), "[LevelUp] LEVEL=4 GOLD=10");
    // Also detaches the component from terms, a local that is destroyed before the scene.
    localized->SetTermSource(nullptr);
    EXPECT_EQ(text->GetText(), "LevelUp");  // no source: the key
    localized->SetTerm("");
    EXPECT_EQ(text->GetText(), "");
}

}  // namespace
}  // namespace engine
