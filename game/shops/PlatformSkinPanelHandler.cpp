/*
 * Builds and fills one row of the platform skins shop. Build creates the row's objects and stores
 * pointers to the parts that change later. StateFor turns ownership, selection and price into a
 * state, and Init uses that state to show one of three buttons lying on the same spot. WireButtons
 * attaches the callbacks and does not depend on the state, so a row can be filled again without
 * being rebuilt.
 */
#include "game/shops/PlatformSkinPanelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/shops/ShopPieces.h"
#include "game/visuals/PlatformSkin.h"

namespace game {

// Returns the row's game object, not the handler; a caller gets the handler through GetComponent.
// The row has no name, price or preview sprite until Init runs.
engine::GameObject* PlatformSkinPanelHandler::Build(engine::Transform& parent, const std::string& name,
                                                    const Theme& theme) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, Width, Height);
    UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowFace);
    auto* panel = row->AddComponent<PlatformSkinPanelHandler>();

    engine::GameObject* stage = UiLayout::Box(*row, "PreviewArea", 30.0f, 25.0f, 240.0f, 160.0f);
    engine::GameObject* preview = UiLayout::Place(*stage, "Preview", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150.0f, 76.0f});
    panel->Preview = preview->AddComponent<engine::Image>(nullptr, engine::Color::White());
    // The preview takes no pointer input, so it cannot intercept a press or drag meant for what
    // lies under it.
    panel->Preview->SetRaycastTarget(false);
    engine::GameObject* nameArea = UiLayout::Box(*row, "NameArea", 290.0f, 20.0f, 270.0f, 170.0f);
    panel->NameText = UiLayout::Label(*nameArea, "NameText", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                      engine::Text::Anchor::MiddleLeft, true);

    engine::GameObject* buttons = UiLayout::Box(*row, "Buttons", 570.0f, 40.0f, 270.0f, 130.0f);
    // The same size as the Buttons box: all three buttons fill it and overlap, so no more than one
    // may be active at a time.
    const engine::Vector2 size{270.0f, 130.0f};
    panel->SelectButton =
        UiLayout::MakeButton(*buttons, "SelectButton", theme, UiLayout::ButtonStyle::Green, "SkinsShop_Select", size);
    // Kept as the localized component rather than the plain text, because Init switches the
    // caption by term.
    panel->SelectCaption = panel->SelectButton->GetGameObject()->GetComponentInChildren<engine::LocalizedText>(true);
    // "Selected" is the longer caption: one line, a little smaller, rather than broken in two.
    if (auto* caption = panel->SelectButton->GetGameObject()->GetComponentInChildren<engine::Text>(true)) {
        caption->SetWrap(false);
        caption->SetFontSize(theme.Sizes.Button * 0.8f);
    }
    const auto buy =
        ShopPieces::MakePriceButton(*buttons, "BuyHardCurrencyButton", theme, UiLayout::ButtonStyle::Orange,
                                    "icon_hard_currency", theme.Colors.HardCurrency, size);
    panel->BuyHardCurrencyButton = buy.Tap;
    panel->PriceText = buy.Price;
    panel->BuyFreeAdsButton =
        UiLayout::MakeButton(*buttons, "BuyFreeAdsButton", theme, UiLayout::ButtonStyle::Blue, "Button_Free", size);
    // Select alone stays active until Init picks the button for the real state.
    panel->BuyHardCurrencyButton->GetGameObject()->SetActive(false);
    panel->BuyFreeAdsButton->GetGameObject()->SetActive(false);
    return row;
}

// Ownership is tested first, so the price of an owned skin has no effect, and `selected` has none
// on a skin that is not owned. For example (true, false, 50) gives Available, (false, true, 50)
// gives OnlyForHardCurrency and (false, false, 0) gives OnlyForWatchingAds.
PlatformSkinPanelState PlatformSkinPanelHandler::StateFor(bool owned, bool selected, int hardCurrencyPrice) {
    if (owned) return selected ? PlatformSkinPanelState::Selected : PlatformSkinPanelState::Available;
    return hardCurrencyPrice == 0 ? PlatformSkinPanelState::OnlyForWatchingAds
                                  : PlatformSkinPanelState::OnlyForHardCurrency;
}

// Sets everything that depends on the skin or state on each call, so the same row can be reused
// for another skin. Parts whose pointer is null are skipped.
void PlatformSkinPanelHandler::Init(PlatformSkinPanelState state, const PlatformSkin& skin,
                                    std::shared_ptr<engine::Sprite> preview) {
    CurrentPlatformSkinShopPanelState = state;
    PlatformSkinName = skin.DisplayedName;
    PriceHardCurrencyValue = std::to_string(skin.HardCurrencyPrice);
    if (Preview) {
        Preview->SetSprite(std::move(preview));
        // Asks the image, not `preview`, which has just been moved from. Without a sprite there is
        // no native size to take, so the size stays as it was.
        if (Preview->GetSprite()) Preview->SetNativeSize();
        // The default platform sits where its cell is; the others carry their board offset.
        const engine::Vector2 position =
            skin.SkinId == 1 ? engine::Vector2{}
                             : engine::Vector2{skin.Offset.x * 100.0f, skin.Offset.y * 100.0f + PreviewLift};
        // Board units become UI units at 100 to one, plus the lift: an offset of (0.1, 0.2) puts
        // the preview at (10, 26). Skin 1 goes to (0, 0) without the lift.
        UiLayout::RectOf(*Preview->GetGameObject()).SetAnchoredPosition(position);
    }
    if (NameText) NameText->SetText(PlatformSkinName);
    if (PriceText) PriceText->SetText(PriceHardCurrencyValue);
    // All three are hidden first, so a button left from an earlier state cannot stay beside the
    // new one.
    for (engine::Button* button : {SelectButton, BuyHardCurrencyButton, BuyFreeAdsButton})
        if (button) button->GetGameObject()->SetActive(false);
    // One button serves both owned states: tappable for Available, and disabled with another
    // caption for Selected.
    const auto showSelect = [this](const char* term, bool enabled) {
        if (!SelectButton) return;
        SelectButton->GetGameObject()->SetActive(true);
        SelectButton->SetInteractable(enabled);
        if (SelectCaption) SelectCaption->SetTerm(term);
    };
    switch (state) {
        case PlatformSkinPanelState::OnlyForHardCurrency:
            if (BuyHardCurrencyButton) BuyHardCurrencyButton->GetGameObject()->SetActive(true);
            break;
        case PlatformSkinPanelState::Available: showSelect("SkinsShop_Select", true); break;
        case PlatformSkinPanelState::Selected: showSelect("SkinsShop_Selected", false); break;
        case PlatformSkinPanelState::OnlyForWatchingAds:
            if (BuyFreeAdsButton) BuyFreeAdsButton->GetGameObject()->SetActive(true);
            break;
        // A value outside the enum is logged and still gets the Select button, so the row is not
        // left without one.
        default:
            engine::Log::Error("Unknown CurrentPlatformSkinShopPanelState: " + std::to_string(static_cast<int>(state)));
            showSelect("SkinsShop_Select", true);
            break;
    }
}

// All three buttons are wired whichever is visible, so a later Init can change the state without
// new wiring. A missing button gets an empty subscription, and its callback is dropped.
void PlatformSkinPanelHandler::WireButtons(std::function<void()> select, std::function<void()> buyForHardCurrency,
                                           std::function<void()> buyForAds) {
    _select = SelectButton ? SelectButton->OnClick.Subscribe(std::move(select)) : engine::Subscription{};
    _buyForHardCurrency = BuyHardCurrencyButton
                              ? BuyHardCurrencyButton->OnClick.Subscribe(std::move(buyForHardCurrency))
                              : engine::Subscription{};
    _buyForAds = BuyFreeAdsButton ? BuyFreeAdsButton->OnClick.Subscribe(std::move(buyForAds)) : engine::Subscription{};
}

}  // namespace game
