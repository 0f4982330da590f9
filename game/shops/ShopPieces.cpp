/*
 * Assembles UI pieces from UiLayout helpers and engine components, and hands back pointers to the
 * parts a caller must fill or listen to. Nothing is kept between calls: the objects belong to the
 * hierarchy under `parent`. Callers add the price text, the listeners and the list rows
 * themselves.
 */
#include "game/shops/ShopPieces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/common/Theme.h"

namespace game {

// The price text starts empty and is the caller's to set through the returned Price.
ShopPieces::PriceButton ShopPieces::MakePriceButton(engine::GameObject& parent, const std::string& name,
                                                    const Theme& theme, UiLayout::ButtonStyle style,
                                                    std::string_view icon, engine::Color iconFallback,
                                                    engine::Vector2 size) {
    PriceButton result;
    result.Tap = UiLayout::MakeButton(parent, name, theme, style, "", size);
    engine::GameObject& face = *result.Tap->GetGameObject();
    // The icon scales with the button's height: a 130 high button gets an icon of 80.6 by 80.6.
    const float iconSize = size.y * 0.62f;
    // Left edge of the price area. With an icon it moves right by the icon's width and 8 more, so
    // at height 130 it is the gap plus 88.6, and the price is centred in what remains rather than
    // in the whole button.
    float textLeft = theme.Space.Gap;
    if (!icon.empty()) {
        engine::GameObject* iconArea =
            UiLayout::Place(face, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.Space.Gap, 4.0f}, {iconSize, iconSize});
        // Taps on the icon must reach the button's own face, so the icon takes no pointer input.
        UiLayout::Icon(*iconArea, theme, icon, iconFallback)->SetRaycastTarget(false);
        textLeft += iconSize + 8.0f;
    }
    engine::GameObject* priceArea = UiLayout::Stretched(face, "Price");
    UiLayout::RectOf(*priceArea).SetOffsetMin({textLeft, 8.0f});
    UiLayout::RectOf(*priceArea).SetOffsetMax({-theme.Space.Gap * 0.5f, -4.0f});
    result.Price = UiLayout::Label(*priceArea, "Text", theme, "", theme.Sizes.Button * 0.85f, theme.Colors.Text,
                                   engine::Text::Anchor::MiddleCenter, true);
    // A long price shrinks on one line rather than breaking between its digits.
    result.Price->SetWrap(false);
    return result;
}

// Index 0 is the left tab and index 1 the right one, in the order of `terms`. The toggles only
// change their own look; showing the matching content is left to the caller's listeners.
std::array<engine::Toggle*, 2> ShopPieces::MakeTabs(engine::GameObject& parent, const Theme& theme,
                                                    const std::array<std::string, 2>& terms, float width) {
    engine::GameObject* strip = UiLayout::Box(parent, "Tabs", 0.0f, 0.0f, width, 120.0f);
    auto* group = strip->AddComponent<engine::ToggleGroup>();
    std::array<engine::Toggle*, 2> toggles{};
    // Two tabs and one gap fill the width exactly: with width 860 and a gap of 20, each tab is 420
    // wide and the second starts at 440.
    const float tabWidth = (width - theme.Space.Gap) * 0.5f;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* tab = UiLayout::Box(*strip, i == 0 ? "FirstTab" : "SecondTab",
                                                i * (tabWidth + theme.Space.Gap), 0.0f, tabWidth, 120.0f);
        UiLayout::Picture(*tab, theme, "button_grey", theme.Colors.ButtonGrey);
        // The blue face covers the grey one and is the toggle's mark, so the tab that is on looks
        // blue and the other grey.
        engine::GameObject* on = UiLayout::Stretched(*tab, "On");
        engine::Image* mark = UiLayout::Picture(*on, theme, "button_blue", theme.Colors.ButtonBlue);
        mark->SetRaycastTarget(false);
        engine::GameObject* captionArea = UiLayout::Stretched(*tab, "LabelArea");
        UiLayout::RectOf(*captionArea).SetOffsetMin({theme.Space.Gap, 10.0f});
        UiLayout::RectOf(*captionArea).SetOffsetMax({-theme.Space.Gap, -4.0f});
        UiLayout::Localize(*UiLayout::Label(*captionArea, "Label", theme, terms[i], theme.Sizes.Button * 0.85f,
                                            theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true),
                           theme, terms[i]);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetMarkGraphic(mark);
        toggle->SetGroup(group);
        // The first tab starts on without raising OnValueChanged, so the caller has to set the
        // first visible content itself.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggles[i] = toggle;
    }
    return toggles;
}

// The scroll component sits on the viewport, so the game object of the returned Scroll is the
// whole list, and hiding it hides the rows too.
ShopPieces::List ShopPieces::MakeList(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                                      float h, float spacing) {
    List list;
    engine::GameObject* viewport = UiLayout::Box(parent, name, x, y, w, h);
    // An invisible face that catches the drags between the rows.
    viewport->AddComponent<engine::Image>(nullptr, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    viewport->AddComponent<engine::RectMask2D>();
    // Anchored and pivoted at the top centre, so the content grows downwards as rows are added.
    // The height `h` is only a start, since the layout group then fits it to the rows.
    list.Content = UiLayout::Place(*viewport, "Content", {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {w, h});
    auto* layout = list.Content->AddComponent<engine::LayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetFitHeightToContent(true);
    layout->SetChildAlignment(engine::LayoutGroup::Alignment::UpperCenter);
    list.Scroll = viewport->AddComponent<engine::ScrollRect>();
    list.Scroll->SetContent(&UiLayout::RectOf(*list.Content));
    list.Scroll->SetHorizontal(false);
    // Clamped stops the content at its ends instead of letting it be dragged past them.
    list.Scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return list;
}

}  // namespace game
