/*
 * Builds user interface objects in layers: Box, Place and Stretched create rectangles, Picture and
 * Label put art and text on them, and the button, window and bar builders combine those. No state
 * is kept between calls; the look comes from the theme passed in, and the new objects become
 * children of the given parent. Art missing from the theme turns into a flat colour, so a layout
 * keeps its geometry without an atlas. A window also gets an updater that rescales its frame
 * whenever its root changes size.
 */
#include "game/common/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/common/RecttransformUpdater.h"
#include "game/common/Theme.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The cast is unchecked, so the object must have been created with a RectTransform, as Box, Place
// and Stretched do; a plain Transform here is undefined behaviour.
engine::RectTransform& UiLayout::RectOf(GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

engine::Vector3 UiLayout::ScreenCentreOf(const GameObject& object) {
    const auto corners = static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 200) and (300, 260)
    // give (200, 230). An element outside a canvas returns this point unconverted.
    engine::Vector2 point{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (const engine::Canvas* canvas = engine::Canvas::Of(&object)) point = canvas->CanvasToScreen(point, nullptr);
    return {point.x, point.y, 0.0f};
}

GameObject* UiLayout::Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    // Anchor and pivot are both the parent's top-left corner. Anchored positions grow upwards, so
    // y is negated: a box at (95, 40) is placed at (95, -40).
    return Place(parent, name, {0.0f, 1.0f}, {0.0f, 1.0f}, {x, -y}, {w, h});
}

GameObject* UiLayout::Place(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                            Vector2 position, Vector2 size) {
    GameObject* object = parent.CreateChild<engine::RectTransform>(name);
    engine::RectTransform& rect = RectOf(*object);
    // Both anchors are the same point, so the size delta is the rectangle's full size and does not
    // follow the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

GameObject* UiLayout::Stretched(GameObject& parent, const std::string& name) {
    GameObject* object = parent.CreateChild<engine::RectTransform>(name);
    RectOf(*object).StretchToParent();
    return object;
}

engine::Image* UiLayout::Picture(GameObject& object, const Theme& theme, std::string_view sprite, Color fallback,
                                 Color tint) {
    auto art = theme.Sprite(sprite);
    // Without art the image is a plain rectangle in the fallback colour and the tint is ignored,
    // since tinting is meant for the sprite.
    auto* image = object.AddComponent<engine::Image>(art, art ? tint : fallback);
    if (art && !art->Border().IsZero()) image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Image* UiLayout::Icon(GameObject& object, const Theme& theme, std::string_view sprite, Color fallback) {
    engine::Image* image = Picture(object, theme, sprite, fallback);
    image->SetPreserveAspect(true);
    // An icon often lies on something that can be tapped; as a raycast target it would take the
    // tap itself.
    image->SetRaycastTarget(false);
    return image;
}

// The font size is an upper limit: best fit may go down to half of it, so 52 can shrink to 26. The
// outline depends on the sum of the colour's channels exceeding 2: Money, at 2.16, gets one, while
// TextDim, at 1.47, does not.
engine::Text* UiLayout::Label(GameObject& parent, const std::string& name, const Theme& theme, std::string text,
                              float size, Color color, engine::Text::Anchor anchor, bool bold) {
    GameObject* object = Stretched(parent, name);
    auto* label = object->AddComponent<engine::Text>(bold ? theme.TitleFont() : theme.Font, std::move(text), size);
    label->SetAlignment(anchor);
    label->SetColor(color);
    label->SetWrap(true);
    // Long translations shrink instead of spilling out of their box.
    label->SetBestFit(true, size * 0.5f, size);
    // Light text over art needs a rim; dark text sits on light faces and needs none.
    if (color.r + color.g + color.b > 2.0f) label->SetOutline(theme.Sizes.Outline, theme.Colors.Outline);
    return label;
}

engine::LocalizedText* UiLayout::Localize(engine::Text& text, const Theme& theme, std::string term,
                                          engine::TermParams params) {
    return text.GetGameObject()->AddComponent<engine::LocalizedText>(theme.Terms, std::move(term), std::move(params));
}

engine::Color UiLayout::ButtonColor(const Theme& theme, ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Green: return theme.Colors.ButtonGreen;
        case ButtonStyle::Blue: return theme.Colors.ButtonBlue;
        case ButtonStyle::Orange: return theme.Colors.ButtonOrange;
        case ButtonStyle::Red: return theme.Colors.ButtonRed;
        case ButtonStyle::Grey: return theme.Colors.ButtonGrey;
    }
    // Reached just for a value outside the enum. A new style needs a case here and in
    // ButtonSprite, or it shows as grey.
    return theme.Colors.ButtonGrey;
}

std::string_view UiLayout::ButtonSprite(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Green: return "button_green";
        case ButtonStyle::Blue: return "button_blue";
        case ButtonStyle::Orange: return "button_orange";
        case ButtonStyle::Red: return "button_red";
        case ButtonStyle::Grey: return "button_grey";
    }
    return "button_grey";
}

engine::Button* UiLayout::MakeBottomButton(GameObject& body, const std::string& name, const Theme& theme,
                                           std::string term) {
    engine::Button* button = MakeButton(body, name, theme, ButtonStyle::Green, std::move(term),
                                        {theme.Space.WideButtonWidth, theme.Space.ButtonHeight});
    RectOf(*button->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The pivot stays at the button's centre, so half the height plus 10 leaves a gap of 10 under
    // it: with a height of 140 the centre is 80 above the body's bottom edge.
    RectOf(*button->GetGameObject()).SetAnchoredPosition({0.0f, theme.Space.ButtonHeight * 0.5f + 10.0f});
    return button;
}

engine::Button* UiLayout::MakeButton(GameObject& parent, const std::string& name, const Theme& theme,
                                     ButtonStyle style, std::string term, Vector2 size) {
    GameObject* object = Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    engine::Image* face = Picture(*object, theme, ButtonSprite(style), ButtonColor(theme, style));
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPunchScale(theme.Space.ButtonPunch, 0.25f);
    if (!term.empty()) {
        GameObject* captionArea = Stretched(*object, "LabelArea");
        // The caption keeps clear of the rounded ends and sits a little above the plate's lower rim.
        RectOf(*captionArea).SetOffsetMin({theme.Space.Gap, 10.0f});
        // The upper offsets are negative to move inwards. A 460 by 140 button leaves a caption
        // area of 412 by 126, its centre 3 units above the button's.
        RectOf(*captionArea).SetOffsetMax({-theme.Space.Gap, -4.0f});
        // Label takes a copy of the term because Localize below still needs it and moves it away.
        engine::Text* caption =
            Label(*captionArea, "Label", theme, term, theme.Sizes.Button, theme.Colors.Text,
                  engine::Text::Anchor::MiddleCenter, true);
        Localize(*caption, theme, std::move(term));
    }
    return button;
}

engine::Button* UiLayout::MakeIconButton(GameObject& parent, const std::string& name, const Theme& theme,
                                         std::string_view sprite, Color fallback, Vector2 size) {
    GameObject* object = Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    engine::Image* face = Picture(*object, theme, sprite, fallback);
    // Unlike Icon, this keeps the image a raycast target, because it is the face that receives the
    // button's taps.
    face->SetPreserveAspect(true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPunchScale(theme.Space.ButtonPunch, 0.25f);
    return button;
}

UiLayout::Window UiLayout::MakeWindow(GameObject& parent, const std::string& name, const Theme& theme, Vector2 size,
                                      std::string titleTerm) {
    Window window;
    window.Root = Stretched(parent, name);
    window.Root->AddComponent<engine::Image>(nullptr, theme.Colors.Backdrop);

    window.Frame = Place(*window.Root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Picture(*window.Frame, theme, "window_frame", theme.Colors.WindowFace);

    const float titleHeight = theme.Sizes.Title * 1.6f;
    // The title is inset equally on both sides to stay centred and clear of the close button: in a
    // 940 wide frame it starts at 95 and is 750 wide.
    GameObject* titleArea = Box(*window.Frame, "TitleArea", theme.Space.Padding + theme.Space.CloseButton * 0.5f,
                                theme.Space.Padding, size.x - 2.0f * theme.Space.Padding - theme.Space.CloseButton,
                                titleHeight);
    window.Title = Label(*titleArea, "Title", theme, titleTerm, theme.Sizes.Title, theme.Colors.Text,
                         engine::Text::Anchor::MiddleCenter, true);
    // With an empty term no LocalizedText is attached, so the caller can set the title's text
    // directly.
    if (!titleTerm.empty()) Localize(*window.Title, theme, std::move(titleTerm));

    // With the default theme the title is 115.2 high and the body starts at 40 + 115.2 + 24 =
    // 179.2 from the frame's top.
    const float bodyTop = theme.Space.Padding + titleHeight + theme.Space.Gap;
    window.Body = Box(*window.Frame, "Body", theme.Space.Padding, bodyTop, size.x - 2.0f * theme.Space.Padding,
                      size.y - bodyTop - theme.Space.Padding);

    window.Close = MakeIconButton(*window.Frame, "CloseButton", theme, "button_close", theme.Colors.ButtonRed,
                                  {theme.Space.CloseButton, theme.Space.CloseButton});
    engine::RectTransform& close = RectOf(*window.Close->GetGameObject());
    // Sits on the frame's corner, half outside, where a thumb finds it.
    close.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // The button's centre lies 0.3 of its size inside the corner and its half size is 0.5, so 0.2
    // sticks out: 22 units of 110. The margin below uses the same 0.2, so change them together.
    close.SetAnchoredPosition({-theme.Space.CloseButton * 0.3f, -theme.Space.CloseButton * 0.3f});

    // A screen shorter or narrower than the frame (a landscape window, a phone's safe area) shrinks
    // the whole frame to fit, its close button included; never larger than designed.
    auto* updater = window.Root->AddComponent<RecttransformUpdater>();
    engine::RectTransform* root = &RectOf(*window.Root);
    engine::Transform* frame = &window.Frame->GetTransform();
    // The close button's overhang past the frame's corner.
    const float margin = theme.Space.CloseButton * 0.2f;
    // Runs after this function has returned, hence the captures by value. The two pointers stay
    // usable while Root and its child Frame exist, so Frame must not be destroyed on its own.
    // Scaling the frame leaves the root's size alone and so does not trigger another change.
    updater->dimesionsChanged = [root, frame, size, margin] {
        const engine::Vector2 room = root->Size();
        // The tighter direction wins. For a 940 wide frame, a root 800 wide gives (800 - 44) /
        // 940, about 0.80, while 1080 gives 1.10, cut to 1. The lower limit of 0.1 keeps the scale
        // positive when the root is smaller than the margins, for example still zero.
        const float scale =
            std::clamp(std::min((room.x - 2.0f * margin) / size.x, (room.y - 2.0f * margin) / size.y), 0.1f, 1.0f);
        frame->SetLocalScale({scale, scale, 1.0f});
    };
    return window;
}

UiLayout::Bar UiLayout::MakeBar(GameObject& parent, const std::string& name, const Theme& theme, Vector2 size,
                                Color fillTint) {
    Bar bar;
    bar.Root = Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Picture(*bar.Root, theme, "progress_bar_bg", theme.Colors.BarBack)->SetRaycastTarget(false);
    GameObject* fill = Stretched(*bar.Root, "Fill");
    // The tint colours just the sprite; without the art the fill is BarFill whatever tint was
    // passed.
    bar.Fill = Picture(*fill, theme, "progress_bar_fill", theme.Colors.BarFill, fillTint);
    bar.Fill->SetRaycastTarget(false);
    bar.Value = bar.Root->AddComponent<engine::Slider>();
    // The bar is a display, so the slider ignores input, and both images are off for raycasts to
    // let taps reach what lies behind.
    bar.Value->SetInteractable(false);
    bar.Value->SetFillRect(&RectOf(*fill));
    bar.Value->SetValueWithoutNotify(0.0f);
    return bar;
}

}  // namespace game
