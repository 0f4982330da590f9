/*
 * Draws a label with a fixed-width rasterizer and measures the recorded draws in screen pixels, so
 * every expected size and position can be worked out by hand. Draw collects the scene into the
 * renderer's list and turns each item into its bounds, in drawing order. The tests then check
 * alignment inside the rectangle and the choice of font size, with and without an outline.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/MonospaceTextRasterizer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using uitest::BoundsOf;
using uitest::Box;
using uitest::UiTestScene;

// A 400 x 100 label with its bottom-left corner at canvas (100, 1000): screen x 100..500, y 820..920.
struct TextFixture : ::testing::Test {
    UiTestScene ui;
    MonospaceTextRasterizer rasterizer;  // 0.5 em per character, 1.2 em per line
    // The renderer is given the rasterizer's address, so the rasterizer is declared first and
    // outlives it.
    SceneRenderer renderer{nullptr, &rasterizer};
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Label", 100.0f, 1000.0f, 400.0f, 100.0f, false);
    // Four characters at size 40 are 4 * 0.5 * 40 = 80 wide, and one line is 1.2 * 40 = 48 high.
    Text* text = object->AddComponent<Text>(Font::Create("mono", {}), "abcd", 40.0f);

    std::vector<Box> Draw() {
        renderer.Collect({&ui.scene});
        std::vector<Box> boxes;
        for (const auto& item : renderer.List().Items()) boxes.push_back(BoundsOf(renderer.List(), item));
        return boxes;
    }
};

struct AlignCase {
    Text::Anchor anchor;
    float x0, y0;  // expected top-left of the 80 x 48 text block
};

class TextAlignment : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInsideTheRectangle) {
    text->SetAlignment(GetParam().anchor);
    const auto boxes = Draw();
    // Stops the test here if nothing was drawn, since the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].x0, GetParam().x0, 0.5f);
    EXPECT_NEAR(boxes[0].y0, GetParam().y0, 0.5f);
    EXPECT_NEAR(boxes[0].x1 - boxes[0].x0, 80.0f, 0.5f);
    EXPECT_NEAR(boxes[0].y1 - boxes[0].y0, 48.0f, 0.5f);
}

// The centred block starts at x 100 + (400 - 80) / 2 = 260 and y 820 + (100 - 48) / 2 = 846. The
// lower right one starts at 500 - 80 = 420 and 920 - 48 = 872.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{Text::Anchor::UpperLeft, 100.0f, 820.0f},
                                           AlignCase{Text::Anchor::MiddleCenter, 260.0f, 846.0f},
                                           AlignCase{Text::Anchor::LowerRight, 420.0f, 872.0f}),
                         [](const auto& info) {
                             return "Anchor" + std::to_string(static_cast<int>(info.param.anchor));
                         });

TEST_F(TextFixture, BestFitShrinksUntilTheLineFitsAndOutlineDrawsBeneath) {
    text->SetText("abcdefghijklmnopqrst");  // 20 characters: 400 pixels at size 40
    text->SetWrap(false);
    // At size 80 the line would be 800 wide. Best fit has to come down to 40, where 20 * 0.5 * 40
    // fills the 400 exactly.
    text->SetFontSize(80.0f);
    text->SetBestFit(true, 10.0f, 80.0f);
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(rasterizer, 1.0f), 40.0f);
    text->SetOutline(2.0f, Color::Black());
    const auto boxes = Draw();
    ASSERT_EQ(boxes.size(), 2u);  // outline first, then the glyphs
    EXPECT_LT(text->ResolvedFontSize(rasterizer, 1.0f), 40.0f);  // the outline needs room too
    EXPECT_LE(boxes[0].x1 - boxes[0].x0, 400.5f);
    EXPECT_LE(boxes[1].x1 - boxes[1].x0, 400.5f);
}

}  // namespace
}  // namespace engine
