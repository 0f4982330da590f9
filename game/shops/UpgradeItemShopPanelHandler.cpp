/*
 * Builds and updates one upgrade row: an icon, a localized name and description, and three buttons
 * in one area for buyable, owned and locked. The caller sets Level and PriceValue first, because
 * Fill puts the level into the name and Init writes the price. StateFor picks the state and Init
 * shows the button that belongs to it. SetAffordable and WireBuy concern the buy button alone.
 */
#include "game/shops/UpgradeItemShopPanelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/shops/ShopPieces.h"

namespace game {

engine::GameObject* UpgradeItemShopPanelHandler::Build(engine::Transform& parent, const std::string& name,
                                                       const Theme& theme) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, Width, Height);
    UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowFace);
    auto* panel = row->AddComponent<UpgradeItemShopPanelHandler>();

    engine::GameObject* iconArea = UiLayout::Box(*row, "Icon", 30.0f, 35.0f, 150.0f, 150.0f);
    panel->IconImage = UiLayout::Icon(*iconArea, theme, "icon_tier2_currency", theme.Colors.Tier2Currency);
    panel->IconImage->SetRaycastTarget(false);
    engine::GameObject* nameArea = UiLayout::Box(*row, "NameArea", 200.0f, 25.0f, 360.0f, 64.0f);
    // Name and description start with empty terms; Fill supplies the real ones.
    panel->NameLocalized =
        UiLayout::Localize(*UiLayout::Label(*nameArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                            engine::Text::Anchor::MiddleLeft, true),
                           theme, "");
    engine::GameObject* descriptionArea = UiLayout::Box(*row, "DescriptionArea", 200.0f, 95.0f, 360.0f, 100.0f);
    panel->DescriptionLocalized =
        UiLayout::Localize(*UiLayout::Label(*descriptionArea, "Text", theme, "", theme.Sizes.Caption,
                                            theme.Colors.TextDim, engine::Text::Anchor::UpperLeft),
                           theme, "");

    // The area is centred in the 220-high row, with 45 above and below its 130, and ends at 840,
    // which leaves 20 to the right edge.
    engine::GameObject* buttons = UiLayout::Box(*row, "Buttons", 570.0f, 45.0f, 270.0f, 130.0f);
    const engine::Vector2 size{270.0f, 130.0f};
    const auto buy = ShopPieces::MakePriceButton(*buttons, "BuyButton", theme, UiLayout::ButtonStyle::Green,
                                                 "icon_tier2_currency", theme.Colors.Tier2Currency, size);
    panel->BuyButton = buy.Tap;
    panel->PriceText = buy.Price;
    // The owned and locked buttons only display a state. They are disabled here and nothing in
    // this class enables them again.
    panel->BuyOwnedButton =
        UiLayout::MakeButton(*buttons, "BuyOwnedButton", theme, UiLayout::ButtonStyle::Blue, "Shop_Owned", size);
    panel->BuyOwnedButton->SetInteractable(false);
    panel->BuyLockedButton =
        UiLayout::MakeButton(*buttons, "BuyLockedButton", theme, UiLayout::ButtonStyle::Grey, "Shop_Locked", size);
    panel->BuyLockedButton->SetInteractable(false);
    panel->BuyOwnedButton->GetGameObject()->SetActive(false);
    panel->BuyLockedButton->GetGameObject()->SetActive(false);
    return row;
}

// With 3 levels owned, rows 1 to 3 are Owned, row 4 is Default and row 5 onwards is Locked, so
// levels can only be bought in order. With none owned, row 1 is the one on sale.
UpgradeItemShopPanelState UpgradeItemShopPanelHandler::StateFor(int rowLevel, int ownedLevel) {
    if (ownedLevel >= rowLevel) return UpgradeItemShopPanelState::Owned;
    if (rowLevel == ownedLevel + 1) return UpgradeItemShopPanelState::Default;
    return UpgradeItemShopPanelState::Locked;
}

void UpgradeItemShopPanelHandler::Fill(const std::string& nameTerm, const std::string& descriptionTerm,
                                       const std::string& percent, std::shared_ptr<engine::Sprite> icon) {
    if (NameLocalized) {
        // The parameters go in before the term, so the values are already there when the text is
        // chosen.
        NameLocalized->SetParams({{"LEVEL", std::to_string(Level)}});
        NameLocalized->SetTerm(nameTerm);
    }
    if (DescriptionLocalized) {
        DescriptionLocalized->SetParams({{"PERCENT", percent}});
        DescriptionLocalized->SetTerm(descriptionTerm);
    }
    // A missing icon keeps the tier-2 coin the row was built with.
    if (IconImage && icon) IconImage->SetSprite(std::move(icon));
}

// Each button is compared with the same state, so one of the three is active afterwards. Call it
// again whenever the price or the state changes.
void UpgradeItemShopPanelHandler::Init(UpgradeItemShopPanelState state) {
    CurrentUpgradeItemShopPanelState = state;
    if (PriceText) PriceText->SetText(PriceValue.ToString());
    if (BuyButton) BuyButton->GetGameObject()->SetActive(state == UpgradeItemShopPanelState::Default);
    if (BuyOwnedButton) BuyOwnedButton->GetGameObject()->SetActive(state == UpgradeItemShopPanelState::Owned);
    if (BuyLockedButton) BuyLockedButton->GetGameObject()->SetActive(state == UpgradeItemShopPanelState::Locked);
}

void UpgradeItemShopPanelHandler::SetAffordable(bool affordable) {
    // Changes only whether the button can be pressed, not whether it is shown, so it makes no
    // visible difference to an owned or locked row.
    if (BuyButton) BuyButton->SetInteractable(affordable);
}

void UpgradeItemShopPanelHandler::WireBuy(std::function<void()> buy) {
    // One subscription is held at a time, so wiring a reused row again replaces the one before.
    // Without a buy button an empty one is stored.
    _buy = BuyButton ? BuyButton->OnClick.Subscribe(std::move(buy)) : engine::Subscription{};
}

}  // namespace game
