/*
 * Builds a canvas in code with an opening button and one window of sample controls, then wires
 * them together with callbacks. Small helpers place rectangles from the top-left corner and add
 * images, texts and buttons to them; Build calls them section by section down the window. The
 * lambdas hold raw pointers to components of this canvas, and their subscriptions are handed to
 * the window's controller through Keep. Controls are set to their starting state during Build, and
 * the window is switched off only at the end if it should start closed.
 */
#include "app/demo/DemoWidgets.h"

#include <fmt/format.h>

#include <string>

#include "app/demo/DemoArt.h"
#include "app/demo/DemoWidgetsWindow.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Localization.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ViewList.h"
#include "engine/ui/ViewTemplate.h"

namespace app {

using namespace engine;

namespace {

// One place for the window's look.
struct Theme {
    // Used only when no window sprite is given; otherwise Build tints the sprite with its own
    // colour.
    Color window{0.12f, 0.1f, 0.26f, 1.0f};
    // Face of buttons without their own sprite, and also the slider's fill and the list rows.
    Color control{0.3f, 0.36f, 0.75f, 1.0f};
    Color accent{1.0f, 0.78f, 0.25f, 1.0f};
    Color track{0.06f, 0.05f, 0.14f, 1.0f};
    Color text{1.0f, 1.0f, 1.0f, 1.0f};
    Color dim{0.75f, 0.78f, 0.95f, 1.0f};
    // Label falls back to this when its size argument is zero or less.
    float fontSize = 40.0f;
};

// The cast is unchecked, so the object must have been created with a RectTransform as its
// transform, as every object in this builder is.
RectTransform& RectOf(GameObject* object) { return static_cast<RectTransform&>(object->GetTransform()); }

// A rectangle anchored at the parent's top-left corner: x right, y down from the top (window layout reads top-down).
GameObject* Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    // Anchors and pivot all sit at the top-left corner, so the position is that of the box's own
    // corner. The y axis points up, hence the minus: x 40, y 190 becomes (40, -190). Callers that
    // change the pivot later must set the position again.
    GameObject* object = parent.CreateChild<RectTransform>(name);
    RectTransform& rect = RectOf(object);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, -y});
    return object;
}

// Adds an image that is sliced when its sprite has a border, so corners keep their shape at any
// size. Without a sprite it is a plain colour. The sprite is read back from the image because the
// parameter has already been moved from.
Image* Fill(GameObject* object, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
    auto* image = object->AddComponent<Image>(std::move(sprite), color);
    if (image->GetSprite() && !image->GetSprite()->Border().IsZero()) image->SetType(Image::Type::Sliced);
    return image;
}

// The text gets its own child object, so a caller can put it over an image or attach more
// components to it through the returned pointer.
Text* Label(GameObject& parent, const DemoWidgets::Options& options, const Theme& theme, const std::string& text, float x, float y,
            float w, float h, Text::Anchor anchor = Text::Anchor::MiddleLeft, float size = 0.0f) {
    GameObject* object = Box(parent, "Text", x, y, w, h);
    auto* label = object->AddComponent<Text>(options.font, text, size > 0.0f ? size : theme.fontSize);
    label->SetAlignment(anchor);
    label->SetColor(theme.text);
    return label;
}

// The given button sprite is drawn in white to keep its own colours; the fallback panel is tinted
// instead. The caption covers the whole button and is centred, with an outline only over the given
// sprite. The caller subscribes to OnClick itself.
Button* MakeButton(GameObject& parent, const DemoWidgets::Options& options, const Theme& theme,
                   const std::shared_ptr<Sprite>& panel, const std::string& name, const std::string& caption, float x,
                   float y, float w, float h) {
    GameObject* object = Box(parent, name, x, y, w, h);
    if (options.button) {
        Fill(object, Color::White(), options.button);
    } else {
        Fill(object, theme.control, panel);
    }
    auto* button = object->AddComponent<Button>();
    button->SetPunchScale(0.12f, 0.25f);
    Text* label = Label(*object, options, theme, caption, 0.0f, 0.0f, w, h, Text::Anchor::MiddleCenter);
    if (options.button) label->SetOutline(2.5f, Color(0.05f, 0.1f, 0.3f, 1.0f));
    return button;
}

}  // namespace

GameObject* DemoWidgets::Build(Scene& scene, const Options& options) {
    const Theme theme;
    auto atlas = DemoArt::BuildAtlas();
    const auto panel = atlas->TryGetSprite("panel");

    GameObject* canvasObject = scene.CreateGameObject<RectTransform>("Widgets Canvas");
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 100);

    // A child of the canvas rather than of the window, so it stays active while the window is
    // switched off and can open it again.
    Button* openButton = MakeButton(*canvasObject, options, theme, panel, "Widgets Button", "Widgets", 24.0f, 24.0f,
                                    230.0f, 84.0f);

    // The window: 1000 x 1560 in the middle of the screen.
    GameObject* window = canvasObject->CreateChild<RectTransform>("Widgets Window");
    RectOf(window).SetSizeDelta({1000.0f, 1560.0f});
    RectOf(window).SetAnchoredPosition({0.0f, -40.0f});
    if (options.window) {
        // The frame's light face, darkened so that the window's light texts stay readable.
        Fill(window, Color(0.3f, 0.28f, 0.62f, 1.0f), options.window);
    } else {
        Fill(window, theme.window);
    }
    window->AddComponent<CanvasGroup>();
    auto* controller = window->AddComponent<DemoWidgetsWindow>();
    // One button does both: the state is asked from the controller at each click, so closing by
    // the other button cannot leave this one out of step.
    controller->Keep(openButton->OnClick.Subscribe([controller] {
        if (controller->IsOpen()) {
            controller->Close();
        } else {
            controller->Open();
        }
    }));

    Label(*window, options, theme, "Widgets", 40.0f, 24.0f, 600.0f, 80.0f, Text::Anchor::MiddleLeft, 60.0f)
        ->SetOutline(3.0f, Color(0.05f, 0.03f, 0.15f, 1.0f));
    Button* close = MakeButton(*window, options, theme, panel, "Close", "Close", 760.0f, 28.0f, 200.0f, 76.0f);
    controller->Keep(close->OnClick.Subscribe([controller] { controller->Close(); }));

    // Localized line: follows the language switch of the showcase.
    if (options.localization) {
        Text* line = Label(*window, options, theme, "", 40.0f, 110.0f, 920.0f, 56.0f, Text::Anchor::MiddleLeft, 34.0f);
        line->SetColor(theme.dim);
        // The component sits on the label's own object and looks up its line by key. Refresh on
        // each language change replaces the text without rebuilding the window.
        auto* localized = line->GetGameObject()->AddComponent<LocalizedText>(options.localization, "DemoHint");
        controller->Keep(options.localization->OnLanguageChanged.Subscribe([localized] { localized->Refresh(); }));
    }

    // Buttons: a counter.
    Text* count = Label(*window, options, theme, "Taps: 0", 420.0f, 190.0f, 300.0f, 90.0f, Text::Anchor::MiddleCenter);
    // Shared ownership keeps the number alive after Build returns, and both callbacks change the
    // same one. It has no lower bound: a first tap on minus shows "Taps: -1".
    auto counter = std::make_shared<int>(0);
    Button* minus = MakeButton(*window, options, theme, panel, "Minus", "-", 40.0f, 190.0f, 160.0f, 90.0f);
    Button* plus = MakeButton(*window, options, theme, panel, "Plus", "+", 220.0f, 190.0f, 160.0f, 90.0f);
    Button* disabled = MakeButton(*window, options, theme, panel, "Disabled", "Off", 760.0f, 190.0f, 200.0f, 90.0f);
    disabled->SetInteractable(false);
    const auto showCount = [count, counter] { count->SetText(fmt::format("Taps: {}", *counter)); };
    controller->Keep(minus->OnClick.Subscribe([counter, showCount] {
        --*counter;
        showCount();
    }));
    controller->Keep(plus->OnClick.Subscribe([counter, showCount] {
        ++*counter;
        showCount();
    }));

    // Toggles: three in a group, one alone.
    GameObject* groupObject = Box(*window, "Colours", 40.0f, 310.0f, 920.0f, 90.0f);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    const Color choices[] = {{0.95f, 0.35f, 0.4f, 1}, {0.35f, 0.85f, 0.5f, 1}, {0.4f, 0.6f, 1.0f, 1}};
    // Starts in the first colour to match the first toggle, which is switched on below without a
    // notification.
    Image* swatch = Fill(Box(*window, "Swatch", 760.0f, 310.0f, 200.0f, 90.0f), choices[0]);
    for (int i = 0; i < 3; ++i) {
        GameObject* box = Box(*groupObject, "Toggle" + std::to_string(i), 110.0f * i, 0.0f, 90.0f, 90.0f);
        Fill(box, theme.track, panel);
        // Centred by equal margins: 18 + 54 + 18 = 90.
        GameObject* mark = Box(*box, "Mark", 18.0f, 18.0f, 54.0f, 54.0f);
        Image* markImage = Fill(mark, choices[i]);
        // The mark is left out of hit tests, so a tap on it reaches the box that carries the
        // toggle.
        markImage->SetRaycastTarget(false);
        auto* toggle = box->AddComponent<Toggle>();
        toggle->SetMarkGraphic(markImage);
        toggle->SetGroup(group);
        toggle->SetIsOnWithoutNotify(i == 0);
        // Copied for the callback, because the array and the loop index are gone once Build
        // returns.
        const Color colour = choices[i];
        controller->Keep(toggle->OnValueChanged.Subscribe([swatch, colour](bool on) {
            // A toggle going off is ignored. When the choice moves from the first to the second,
            // only the second paints the swatch, whatever the order of the two notifications.
            if (on) swatch->SetColor(colour);
        }));
    }
    {
        GameObject* box = Box(*groupObject, "Sparkle", 380.0f, 0.0f, 90.0f, 90.0f);
        Fill(box, theme.track, panel);
        Image* markImage = Fill(Box(*box, "Mark", 18.0f, 18.0f, 54.0f, 54.0f), theme.accent);
        markImage->SetRaycastTarget(false);
        // Placed beside the others but never given to the group, so it switches independently of
        // them. Nothing listens to it.
        auto* toggle = box->AddComponent<Toggle>();
        toggle->SetMarkGraphic(markImage);
        toggle->SetIsOnWithoutNotify(true);
        Label(*groupObject, options, theme, "alone", 490.0f, 0.0f, 200.0f, 90.0f)->SetColor(theme.dim);
    }

    // Slider driving a horizontal bar and a radial fill.
    GameObject* sliderObject = Box(*window, "Slider", 40.0f, 450.0f, 620.0f, 40.0f);
    Fill(sliderObject, theme.track, panel);
    // Left at zero size because the slider takes over this rectangle below.
    GameObject* fillArea = Box(*sliderObject, "Fill", 0.0f, 0.0f, 0.0f, 0.0f);
    Fill(fillArea, theme.control, panel)->SetRaycastTarget(false);
    GameObject* handle = Box(*sliderObject, "Handle", 0.0f, 0.0f, 0.0f, 0.0f);
    RectOf(handle).SetPivot({0.5f, 0.5f});
    // Here the height is added to the stretched 40, giving 64, the same as the width, so the coin
    // stays round.
    RectOf(handle).SetSizeDelta({64.0f, 24.0f});  // stretched over the bar's 40 in height
    // Needed after the pivot change: with a centred pivot and no offset, the handle's middle lies
    // on its anchor.
    RectOf(handle).SetAnchoredPosition({});
    Fill(handle, theme.accent, atlas->TryGetSprite("coin"))->SetRaycastTarget(false);
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(&RectOf(fillArea));
    slider->SetHandleRect(&RectOf(handle));
    Image* radial = Fill(Box(*window, "Radial", 720.0f, 420.0f, 240.0f, 240.0f), theme.accent,
                         atlas->TryGetSprite("ring"));
    // Replaces whatever type Fill chose from the sprite's border, since the fill amount needs the
    // filled type.
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillOrigin(2);
    GameObject* barBack = Box(*window, "Bar", 40.0f, 540.0f, 620.0f, 60.0f);
    Fill(barBack, theme.track, panel);
    // An inset of 6 on each side: 620 - 12 = 608 wide and 60 - 12 = 48 high.
    Image* bar = Fill(Box(*barBack, "Bar Fill", 6.0f, 6.0f, 608.0f, 48.0f), theme.accent);
    bar->SetType(Image::Type::Filled);
    Text* percent = Label(*barBack, options, theme, "", 0.0f, 0.0f, 620.0f, 60.0f, Text::Anchor::MiddleCenter, 34.0f);
    percent->SetOutline(2.0f, Color::Black());
    // Takes a fraction from 0 to 1 and feeds it to both fills as it is; only the text scales it,
    // so 0.65 reads "65 %".
    const auto showValue = [radial, bar, percent](float v) {
        radial->SetFillAmount(v);
        bar->SetFillAmount(v);
        percent->SetText(fmt::format("{:.0f} %", v * 100.0f));
    };
    controller->Keep(slider->OnValueChanged.Subscribe(showValue));
    slider->SetValue(0.65f);
    // Called directly so the displays are right even if setting the value sends no notification. A
    // second call with the same value changes nothing. It reads the slider back, so it shows the
    // value actually held.
    showValue(slider->Value());

    // Integer input field.
    GameObject* fieldObject = Box(*window, "Amount", 40.0f, 640.0f, 500.0f, 90.0f);
    Fill(fieldObject, theme.track, panel);
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // Nine characters keep the doubling below in range: 999999999 * 2 = 1999999998 still fits a
    // signed 32-bit integer.
    field->SetCharacterLimit(9);
    Text* typed = Label(*fieldObject, options, theme, "", 24.0f, 0.0f, 452.0f, 90.0f);
    // Shares the rectangle of the typed text, so the hint stands exactly where the digits will
    // appear.
    Text* placeholder = Label(*fieldObject, options, theme, "Type a number", 24.0f, 0.0f, 452.0f, 90.0f);
    placeholder->SetColor(theme.dim.WithAlpha(0.6f));
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    Text* echo = Label(*window, options, theme, "", 570.0f, 640.0f, 390.0f, 90.0f, Text::Anchor::MiddleLeft, 34.0f);
    echo->SetColor(theme.dim);
    // The text passed in is ignored in favour of the field's parsed value, which may be absent,
    // for example when nothing was typed. Entering 21 shows "x2 = 42".
    controller->Keep(field->OnEndEdit.Subscribe([field, echo](const std::string&) {
        const auto value = field->IntegerValue();
        echo->SetText(value ? fmt::format("x2 = {}", *value * 2) : std::string("not a number"));
    }));

    // A scroll list of rows built from the first row, with a scrollbar.
    GameObject* view = Box(*window, "List", 40.0f, 770.0f, 860.0f, 520.0f);
    Fill(view, theme.track, panel);
    // Clips the rows, which together are taller than the view.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* content = view->CreateChild<RectTransform>("Content");
    // Stretched along the view's top edge, so a width delta of zero means the full view width.
    // With the pivot at the top, a growing height extends downwards and the first row stays in
    // place.
    RectOf(content).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    RectOf(content).SetPivot({0.5f, 1.0f});
    RectOf(content).SetSizeDelta({0.0f, 520.0f});
    RectOf(content).SetAnchoredPosition({});
    auto* layout = content->AddComponent<LayoutGroup>();
    layout->SetPadding({12.0f, 12.0f, 12.0f, 12.0f});
    layout->SetSpacing(10.0f);
    layout->SetControlChildWidth(true);
    // The height follows the rows: 14 * 90 + 13 * 10 spacing + 24 padding = 1414, against a view
    // of 520, so there is something to scroll.
    layout->SetFitHeightToContent(true);
    scroll->SetContent(&RectOf(content));
    const auto font = options.font;
    // The builder captures copies, so it does not depend on Build's local variables. Its name is
    // the "Row" prefix plus index 0, the same scheme the loop below uses to ask for rows.
    ViewTemplate::Create(content->GetTransform(), "Row0", [panel, font, theme](Transform& parent, const std::string& name) {
        GameObject* row = parent.GetScene()->CreateGameObject<RectTransform>(name, &parent);
        RectOf(row).SetSizeDelta({800.0f, 90.0f});
        // Rows do not catch touches, so a drag that starts on one reaches the list behind it.
        Fill(row, theme.control.WithAlpha(0.8f), panel)->SetRaycastTarget(false);
        GameObject* label = row->CreateChild<RectTransform>("Label");
        RectOf(label).StretchToParent();
        // Pulls in only the left edge by 24, after the label was stretched over the whole row.
        RectOf(label).SetOffsetMin({24.0f, 0.0f});
        auto* text = label->AddComponent<Text>(font, "", theme.fontSize);
        text->SetAlignment(Text::Anchor::MiddleLeft);
        return row;
    });
    for (int i = 0; i < 14; ++i) {
        GameObject* row = ViewList::GetOrCreateRow(content->GetTransform(), "Row", i, {});
        // A missing row ends the filling early and leaves the rest of the window to be built.
        if (!row) break;
        if (Text* text = row->GetComponentInChildren<Text>()) text->SetText(fmt::format("Row {} of 14", i + 1));
    }
    // Laid out once all rows exist and have their texts, so the content has its full height before
    // the scrollbar is attached.
    layout->Rebuild();
    GameObject* barObject = Box(*window, "Scrollbar", 920.0f, 770.0f, 40.0f, 520.0f);
    Fill(barObject, theme.track, panel);
    GameObject* barHandle = Box(*barObject, "Handle", 0.0f, 0.0f, 0.0f, 0.0f);
    RectOf(barHandle).SetAnchoredPosition({});
    Fill(barHandle, theme.accent, panel)->SetRaycastTarget(false);
    auto* scrollbar = barObject->AddComponent<Scrollbar>();
    scrollbar->SetHandleRect(&RectOf(barHandle));
    scroll->SetVerticalScrollbar(scrollbar);

    // A skeleton on the canvas, looping its idle.
    if (options.creature) {
        GameObject* holder = Box(*window, "Critter", 40.0f, 1320.0f, 220.0f, 200.0f);
        // The pivot moves to the bottom centre, so the position given to Box no longer applies and
        // is set anew. The holder now spans x from 50 to 270 and y from 1310 to 1510 below the
        // window's top.
        RectOf(holder).SetPivot({0.5f, 0.0f});
        RectOf(holder).SetAnchoredPosition({160.0f, -1510.0f});
        holder->AddComponent<SkeletonGraphic>(options.creature, "idle", true)->SetScale(1.1f);
    } else if (auto skeleton = SkeletonData::Parse(DemoArt::CritterSkeletonJson(), "critter")) {
        // Links the skeleton to the atlas sprites before the graphic that draws it is created.
        skeleton->ResolveSprites(*atlas);
        GameObject* holder = Box(*window, "Critter", 40.0f, 1320.0f, 220.0f, 200.0f);
        RectOf(holder).SetPivot({0.5f, 0.0f});
        RectOf(holder).SetAnchoredPosition({150.0f, -1470.0f});
        auto* graphic = holder->AddComponent<SkeletonGraphic>(skeleton, "idle", true);
        graphic->SetScale(1.2f);
    }
    Label(*window, options, theme, "Drag the list, type a number, slide the bar.", 300.0f, 1340.0f, 660.0f, 160.0f,
          Text::Anchor::MiddleLeft, 34.0f)
        ->SetColor(theme.dim);

    // Done last, so all controls are created and wired while the window is active. The returned
    // root holds both the window and its opening button.
    if (!options.openAtStart) window->SetActive(false);
    return canvasObject;
}

}  // namespace app
