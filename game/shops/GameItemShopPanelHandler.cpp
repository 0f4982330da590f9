/*
 * Builds a shop row for one creature level and switches it between its states. Build creates the
 * widgets and stores pointers to them in the handler; the owner then fills the value fields and
 * calls Init, which copies them to the widgets and shows the button for the state. StateFor works
 * out that state from the player's progress. ApplyMoneyState comes after Init, because it relies
 * on the stored state and Init resets the choice between the two money buttons. Widget pointers
 * are checked before use, so a handler with some of them missing still works.
 */
#include "game/shops/GameItemShopPanelHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/shops/ShopPieces.h"

namespace game {

namespace {

// Returns the slider, whose value Init sets. The icon takes 44 of the 290 width, a gap of 12
// follows and the bar fills the remaining 234; its offset of 8 centres the 28 high bar in the 44
// high area.
engine::Slider* LabelledBar(engine::GameObject& row, const Theme& theme, const char* name, const char* icon,
                            engine::Color fallback, float y) {
    engine::GameObject* area = UiLayout::Box(row, name, 250.0f, y, 290.0f, 44.0f);
    engine::GameObject* iconArea = UiLayout::Box(*area, "Icon", 0.0f, 0.0f, 44.0f, 44.0f);
    UiLayout::Icon(*iconArea, theme, icon, fallback)->SetRaycastTarget(false);
    engine::GameObject* barArea = UiLayout::Box(*area, "BarArea", 56.0f, 8.0f, 234.0f, 28.0f);
    return UiLayout::MakeBar(*barArea, "Bar", theme, {234.0f, 28.0f}).Value;
}

void Show(engine::Button* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

}  // namespace

// The returned row carries the handler as a component. Positions are fixed numbers fitted to Width
// and Height: the buttons start at 560 and are 280 wide, which leaves a margin of 20 in the 860
// wide row.
engine::GameObject* GameItemShopPanelHandler::Build(engine::Transform& parent, const std::string& name,
                                                    const Theme& theme) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, Width, Height);
    UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowFace);
    auto* panel = row->AddComponent<GameItemShopPanelHandler>();

    engine::GameObject* stage = UiLayout::Box(*row, "PictureArea", 20.0f, 15.0f, 220.0f, 220.0f);
    engine::GameObject* skeleton =
        UiLayout::Place(*stage, "Skeleton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {10.0f, 10.0f});
    panel->Picture = skeleton->AddComponent<engine::SkeletonGraphic>();
    panel->Picture->SetScale(0.9f);
    panel->UnavailableDecoration =
        UiLayout::Place(*stage, "UnavailableDecoration", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    UiLayout::Icon(*panel->UnavailableDecoration, theme, "map_lock", theme.Colors.ButtonGrey)->SetRaycastTarget(false);
    panel->UnavailableDecoration->SetActive(false);

    engine::GameObject* nameArea = UiLayout::Box(*row, "NameArea", 250.0f, 20.0f, 300.0f, 64.0f);
    panel->NameText = UiLayout::Label(*nameArea, "NameText", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                      engine::Text::Anchor::MiddleLeft, true);
    engine::GameObject* levelArea = UiLayout::Box(*row, "LevelArea", 250.0f, 84.0f, 300.0f, 44.0f);
    // The level is a parameter of the localized text, so Init replaces only the number; "1" stands
    // until then.
    panel->LevelLocalized = UiLayout::Localize(*UiLayout::Label(*levelArea, "Text", theme, "", theme.Sizes.Caption,
                                                                theme.Colors.TextDim, engine::Text::Anchor::MiddleLeft),
                                               theme, "Level_Text", {{"LEVEL", "1"}});
    panel->SpeedSlider = LabelledBar(*row, theme, "Speed", "icon_speed_boost", theme.Colors.Tier2Currency, 138.0f);
    panel->EarningsSlider = LabelledBar(*row, theme, "Earnings", "icon_money", theme.Colors.Money, 188.0f);

    panel->DiscountRoot = UiLayout::Box(*row, "Discount", 20.0f, 12.0f, 110.0f, 56.0f);
    UiLayout::Picture(*panel->DiscountRoot, theme, "button_red", theme.Colors.ButtonRed)->SetRaycastTarget(false);
    panel->DiscountText = UiLayout::Label(*panel->DiscountRoot, "Text", theme, "", theme.Sizes.Caption,
                                          theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true);
    panel->DiscountRoot->SetActive(false);

    // The five buttons share one place on the right; the state shows one of them.
    engine::GameObject* buttons = UiLayout::Box(*row, "Buttons", 560.0f, 55.0f, 280.0f, 140.0f);
    // Shared by all five buttons, so switching state swaps the button without moving anything.
    const engine::Vector2 size{280.0f, 130.0f};
    const auto money = ShopPieces::MakePriceButton(*buttons, "BuyButton", theme, UiLayout::ButtonStyle::Green,
                                                   "icon_money", theme.Colors.Money, size);
    panel->BuyButton = money.Tap;
    panel->PriceText = money.Price;
    const auto fake = ShopPieces::MakePriceButton(*buttons, "BuyButtonFake", theme, UiLayout::ButtonStyle::Grey,
                                                  "icon_money", theme.Colors.Money, size);
    panel->BuyButtonFake = fake.Tap;
    panel->PriceTextFake = fake.Price;
    const auto crystals =
        ShopPieces::MakePriceButton(*buttons, "BuyHardCurrencyButton", theme, UiLayout::ButtonStyle::Orange,
                                    "icon_hard_currency", theme.Colors.HardCurrency, size);
    panel->BuyHardCurrencyButton = crystals.Tap;
    panel->PriceHardCurrencyText = crystals.Price;
    panel->BuyUnavailableButton =
        UiLayout::MakeButton(*buttons, "BuyUnavailableButton", theme, UiLayout::ButtonStyle::Grey, "Shop_Locked", size);
    panel->BuyUnavailableButton->SetInteractable(false);
    panel->BuyFreeAdsButton =
        UiLayout::MakeButton(*buttons, "BuyFreeAdsButton", theme, UiLayout::ButtonStyle::Blue, "Button_Free", size);
    // Leaves BuyButton as the one visible button, which matches the handler's initial Default
    // state before Init is called.
    for (engine::Button* button :
         {panel->BuyButtonFake, panel->BuyHardCurrencyButton, panel->BuyUnavailableButton, panel->BuyFreeAdsButton})
        button->GetGameObject()->SetActive(false);
    return row;
}

// With a best level of 10, levels 1 to 6 sell for money, 7 and 8 for hard currency, 9 and 10 are
// locked, and 11 upwards are hidden. If the free offer is available, level 5 switches from money
// to watching an ad.
GameItemShopPanelState GameItemShopPanelHandler::StateFor(int level, int maxGameItemLevelReached,
                                                          bool freeGameItemForAdsAvailable) {
    const int best = maxGameItemLevelReached;
    // The floor of 5 keeps level 1 buyable for money from the start: with a best level of 1, level
    // 1 is Default, 2 and 3 cost hard currency, and 4 upwards are hidden.
    const int atLeastFive = std::max(best, 5);
    if (level < atLeastFive - 3) {
        // Uses the real best level, not the floored one, so level 1 can first be offered for an ad
        // at a best level of 6.
        if (level == best - 5 && freeGameItemForAdsAvailable) return GameItemShopPanelState::OnlyForWatchingAds;
        return GameItemShopPanelState::Default;
    }
    if (level == atLeastFive - 3 || level == atLeastFive - 2) return GameItemShopPanelState::OnlyForHardCurrency;
    // Also uses the real best level. The hard-currency test above runs first and wins where the
    // two overlap: with a best level of 3, level 3 is sold for hard currency, not locked.
    if (level == best - 1 || level == best) return GameItemShopPanelState::OpenedButLocked;
    return GameItemShopPanelState::Hidden;
}

std::string GameItemShopPanelHandler::DiscountLabel(float multiplier) {
    // Written as a negated range so that NaN also gives an empty label, as do zero, negative
    // values and anything from 0.99 up.
    if (!(multiplier > 0.0f && multiplier < 0.99f)) return {};
    // Rounds to the nearest whole percent, because a plain cast would turn a float result just
    // below 15 into 14.
    return "-" + std::to_string(static_cast<int>(std::lround(100.0f - multiplier * 100.0f))) + "%";
}

// Can be called again on the same row: colour, animation speed, texts, bars and button visibility
// are all set afresh, so nothing of an earlier Hidden state remains.
void GameItemShopPanelHandler::Init(GameItemShopPanelState state) {
    CurrentGameItemShopPanelState = state;
    if (Picture) {
        Picture->SetSkeletonData(SkeletonDataAsset);
        Picture->SetAnimation("idle", true);
        Picture->SetColor(engine::Color::White());
        Picture->SetTimeScale(1.0f);
    }
    if (NameText) NameText->SetText(NameValue);
    if (LevelLocalized) LevelLocalized->SetParam("LEVEL", std::to_string(LevelValue));
    // Passes the handler's own field, so the assignment inside SetPrice changes nothing and only
    // the two labels are updated.
    SetPrice(PriceValue);
    if (PriceHardCurrencyText) PriceHardCurrencyText->SetText(PriceHardCurrencyValue);
    if (SpeedSlider) SpeedSlider->SetValueWithoutNotify(SpeedSliderValue);
    if (EarningsSlider) EarningsSlider->SetValueWithoutNotify(EarningsSliderValue);

    const std::string discount = DiscountLabel(ShopDiscountUpgradeMultiplier);
    if (DiscountText) DiscountText->SetText(discount);
    if (DiscountRoot) DiscountRoot->SetActive(!discount.empty());

    // Everything is hidden first, so each case below only has to show its own button.
    for (engine::Button* button :
         {BuyButton, BuyButtonFake, BuyHardCurrencyButton, BuyUnavailableButton, BuyFreeAdsButton})
        Show(button, false);
    if (UnavailableDecoration) UnavailableDecoration->SetActive(false);

    switch (state) {
        case GameItemShopPanelState::Default: Show(BuyButton, true); break;
        case GameItemShopPanelState::OnlyForHardCurrency: Show(BuyHardCurrencyButton, true); break;
        case GameItemShopPanelState::OpenedButLocked: Show(BuyUnavailableButton, true); break;
        // Overrides what was set above, so this has to run after the values are applied. The
        // picture becomes a still black silhouette, the name is masked and the bars are emptied,
        // while NameValue and the slider values keep the real data for a later Init.
        case GameItemShopPanelState::Hidden:
            if (UnavailableDecoration) UnavailableDecoration->SetActive(true);
            if (NameText) NameText->SetText(HiddenName);
            if (Picture) {
                Picture->SetColor(engine::Color::Black());
                Picture->SetTimeScale(0.0f);
            }
            if (SpeedSlider) SpeedSlider->SetValueWithoutNotify(0.0f);
            if (EarningsSlider) EarningsSlider->SetValueWithoutNotify(0.0f);
            Show(BuyUnavailableButton, true);
            break;
        case GameItemShopPanelState::OnlyForWatchingAds: Show(BuyFreeAdsButton, true); break;
        default:
            engine::Log::Error("Unknown GameItemShopPanelState: " + std::to_string(static_cast<int>(state)));
            // Stored as Default so that ApplyMoneyState treats the row as one sold for money, in
            // line with the button shown next.
            CurrentGameItemShopPanelState = GameItemShopPanelState::Default;
            Show(BuyButton, true);
            break;
    }
}

// Safe to call on a row in any state and as often as the balance changes. In the Default state
// exactly one of the two buttons is shown; in the others both are hidden and the state's own
// button is left alone.
void GameItemShopPanelHandler::ApplyMoneyState(bool hasEnoughMoney) {
    const bool sellsForMoney = CurrentGameItemShopPanelState == GameItemShopPanelState::Default;
    Show(BuyButton, sellsForMoney && hasEnoughMoney);
    Show(BuyButtonFake, sellsForMoney && !hasEnoughMoney);
}

// Writes the price to both money buttons, so it stays the same when ApplyMoneyState swaps them.
// Storing it as well means a later Init shows this price again.
void GameItemShopPanelHandler::SetPrice(const std::string& price) {
    PriceValue = price;
    if (PriceText) PriceText->SetText(price);
    if (PriceTextFake) PriceTextFake->SetText(price);
}

// Assigning the new subscription lets go of the previous one, so calling this again does not stack
// listeners. A missing button gets an empty subscription. The grey money button and the locked
// button are given no listener here.
void GameItemShopPanelHandler::WireButtons(std::function<void()> buy, std::function<void()> buyForHardCurrency,
                                           std::function<void()> buyForAds) {
    _buy = BuyButton ? BuyButton->OnClick.Subscribe(std::move(buy)) : engine::Subscription{};
    _buyForHardCurrency = BuyHardCurrencyButton
                              ? BuyHardCurrencyButton->OnClick.Subscribe(std::move(buyForHardCurrency))
                              : engine::Subscription{};
    _buyForAds = BuyFreeAdsButton ? BuyFreeAdsButton->OnClick.Subscribe(std::move(buyForAds)) : engine::Subscription{};
}

}  // namespace game
