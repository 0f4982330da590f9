/*
 * Tests the UI layout helpers by building real objects under a scene's canvas and reading back
 * corners, sprites, colours, scales and tap results. Each test starts from a fresh scene with an
 * event system, a canvas and a theme whose words come from a stub translator. Taps go through a
 * pointer driver into the event system, so hit testing and sibling order take part as they would
 * for a finger. The window test also changes the screen size and lets the updater rescale the
 * frame before it measures.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/testing/PointerDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/common/RecttransformUpdater.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Wraps the term in angle brackets, so an expected text such as "<Button_Buy>" proves that the
// label went through translation. A label showing the raw key would fail the comparison.
struct Words : engine::ITermSource {
    std::string Translate(std::string_view term, const engine::TermParams&) const override {
        return "<" + std::string(term) + ">";
    }
};

// The members initialise in declaration order and lean on one another: the canvas component needs
// its object, the pointer binds to the event system, and the theme takes the address of the words.
// Keep each one below what it uses.
struct LayoutScene : ::testing::Test {
    engine::Scene scene{"Main"};
    engine::EventSystem* events = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = scene.CreateGameObject<RectTransform>("Canvas");
    engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::testing::PointerDriver pointer{*events};
    Words words;
    Theme theme = Theme::Make(nullptr, nullptr, nullptr, &words);
};

TEST_F(LayoutScene, BoxReadsTopDownFromTheParentsTopLeftCorner) {
    GameObject* box = UiLayout::Box(*canvasObject, "Box", 100.0f, 200.0f, 300.0f, 50.0f);
    // The checks read index 1 as the top left corner and index 3 as the bottom right one.
    const auto corners = UiLayout::RectOf(*box).GetWorldCorners();
    // The canvas is 1080 x 1920 with y up: 200 down from the top is y 1720.
    EXPECT_FLOAT_EQ(corners[1].x, 100.0f);
    EXPECT_FLOAT_EQ(corners[1].y, 1720.0f);
    // The right edge is 100 + 300 = 400, and the bottom edge is 1720 - 50 = 1670.
    EXPECT_FLOAT_EQ(corners[3].x, 400.0f);
    EXPECT_FLOAT_EQ(corners[3].y, 1670.0f);
}

TEST_F(LayoutScene, ArtComesFromTheAtlasAndFallsBackToThePaletteColour) {
    auto page = std::make_shared<engine::Texture>(engine::PixelImage(64, 64));
    auto atlas = std::make_shared<engine::Atlas>("MainUiItems");
    // The last argument gives this sprite a border of 8 on each side, which is what makes Picture
    // choose the sliced type below. The icon sprite has no border and stays simple.
    atlas->AddSprite(engine::Sprite::Create("button_green", page, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f, {8, 8, 8, 8}));
    atlas->AddSprite(engine::Sprite::Create("icon_money", page, {0, 32, 32, 32}));
    theme.MainUiItems = atlas;

    // Red is the fallback colour here. Finding white afterwards shows that the fallback is dropped
    // once the atlas has the sprite.
    engine::Image* sliced = UiLayout::Picture(*UiLayout::Stretched(*canvasObject, "A"), theme, "button_green",
                                              engine::Color::Red());
    EXPECT_EQ(sliced->GetType(), engine::Image::Type::Sliced);
    EXPECT_EQ(sliced->GetColor(), engine::Color::White());  // the art keeps its own colours

    engine::Image* icon = UiLayout::Icon(*UiLayout::Stretched(*canvasObject, "B"), theme, "icon_money",
                                         engine::Color::Red());
    EXPECT_EQ(icon->GetType(), engine::Image::Type::Simple);
    EXPECT_TRUE(icon->PreserveAspect());

    // A name the atlas lacks leaves the image without a sprite and tinted with the fallback, so
    // the element still shows as a flat colour.
    engine::Image* missing = UiLayout::Picture(*UiLayout::Stretched(*canvasObject, "C"), theme, "no_such_sprite",
                                               theme.Colors.ButtonBlue);
    EXPECT_EQ(missing->GetSprite(), nullptr);
    EXPECT_EQ(missing->GetColor(), theme.Colors.ButtonBlue);
}

TEST_F(LayoutScene, AnOpenWindowTakesTheTapsThatMissItsFrame) {
    int boardTaps = 0;
    // The button is as large as the whole 1080 x 1920 canvas, so a tap at any point would reach it
    // if nothing lay on top. The window is created after it on the same canvas and therefore lies
    // above it.
    engine::Button* underneath = UiLayout::MakeButton(*canvasObject, "Board", theme,
                                                      UiLayout::ButtonStyle::Green, "Button_Buy", {1080.0f, 1920.0f});
    auto subscription = underneath->OnClick.Subscribe([&] { ++boardTaps; });

    const UiLayout::Window window =
        UiLayout::MakeWindow(*canvasObject, "Window", theme, {800.0f, 600.0f}, "Window_Settings");
    int closeTaps = 0;
    auto closing = window.Close->OnClick.Subscribe([&] { ++closeTaps; });

    pointer.Tap({40.0f, 40.0f});  // on the backdrop, outside the frame
    EXPECT_EQ(boardTaps, 0);
    EXPECT_TRUE(pointer.TapObject(*window.Close->GetGameObject()));
    EXPECT_EQ(closeTaps, 1);
    EXPECT_EQ(window.Title->GetText(), "<Window_Settings>");

    // Repeating the same tap with the window hidden is the control: it reaches the board, so the
    // earlier zero came from the window and not from a point that misses the button.
    window.Root->SetActive(false);
    pointer.Tap({40.0f, 40.0f});
    EXPECT_EQ(boardTaps, 1);
}

// A window follows its canvas's size: a frame taller than a landscape screen shrinks to fit it
// (the updater tells it), and grows back to its designed size, never beyond, when there is room.
TEST_F(LayoutScene, AWindowFrameShrinksToAScreenSmallerThanItself) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(*canvasObject, "Window", theme, {940.0f, 1360.0f}, "Window_Settings");
    // The updater sits on the window's root, while the scale it sets is read from the frame.
    auto* updater = window.Root->GetComponent<RecttransformUpdater>();
    ASSERT_NE(updater, nullptr);
    // The order of the cases matters, because one window goes through them in turn. The landscape
    // screen shrinks the frame to (1080 - 44) / 1360, about 0.762, and the large portrait screen
    // after it must bring the scale back to exactly 1 and not above.
    const struct {
        engine::PixelSize screen;
        float scale;
    } cases[] = {{{1080, 1920}, 1.0f}, {{1920, 1080}, (1080.0f - 44.0f) / 1360.0f}, {{2160, 3840}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        canvas->SetScreenSize(c.screen);
        // The canvas gets its new size first, then a tick with no elapsed time lets the scene take
        // it in, and then the updater measures. Checking the dimensions earlier could read the
        // previous case's size.
        scene.Tick(0.0f);
        updater->CheckDimensions();
        EXPECT_NEAR(window.Frame->GetTransform().LocalScale().x, c.scale, 1e-4f);
        const auto frame = UiLayout::RectOf(*window.Frame).GetWorldCorners();
        const auto room = UiLayout::RectOf(*window.Root).GetWorldCorners();
        // Corner 0 is the lowest and corner 2 the highest, so these two checks keep the frame
        // inside the root vertically. Width is not checked.
        EXPECT_GE(frame[0].y, room[0].y);
        EXPECT_LE(frame[2].y, room[2].y);
    }
}

TEST_F(LayoutScene, ButtonCaptionIsLocalizedAndTheBarStretchesItsFill) {
    engine::Button* button =
        UiLayout::MakeButton(*canvasObject, "Buy", theme, UiLayout::ButtonStyle::Orange, "Button_Buy", {400.0f, 140.0f});
    // The path is part of the contract: renaming either child makes Find return null and stops the
    // test here.
    const engine::Transform* label = button->GetGameObject()->GetTransform().Find("LabelArea/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject()->GetComponent<engine::Text>()->GetText(), "<Button_Buy>");

    const UiLayout::Bar bar = UiLayout::MakeBar(*canvasObject, "Bar", theme, {600.0f, 40.0f});
    EXPECT_FLOAT_EQ(bar.Value->Value(), 0.0f);
    bar.Value->SetValue(0.25f);
    // The fill's width follows the value: 0.25 of the 600 wide bar is 150.
    EXPECT_FLOAT_EQ(UiLayout::RectOf(*bar.Fill->GetGameObject()).Size().x, 150.0f);
    // The bar is a display: a finger on it changes nothing.
    pointer.TapObject(*bar.Root);
    EXPECT_FLOAT_EQ(bar.Value->Value(), 0.25f);
}

}  // namespace
}  // namespace game
