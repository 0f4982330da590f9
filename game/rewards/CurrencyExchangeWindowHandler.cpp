/*
 * Lets the player choose an amount of tier-2 currency, prices it in money and carries out the
 * exchange. Typed text and the four stepper buttons both end in _currentAmountTier2ToBuy, from
 * which UpdateTotalPrice derives the price and the state of the buy button. Typing leaves the
 * field alone, while the buttons write the new amount back into it. Buying prices the amount once
 * more, takes the money and only then adds the currency. Money changes refresh the button while
 * the window is open; opening it catches up on the rest.
 */
#include "game/rewards/CurrencyExchangeWindowHandler.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

CurrencyExchangeWindowHandler* CurrencyExchangeWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "CurrencyExchangeWindow", theme, {940.0f, 960.0f}, "Window_CurrencyExchange");
    auto* handler = window.Root->AddComponent<CurrencyExchangeWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 x 741

    engine::GameObject* scene = UiLayout::Box(body, "ExchangePicture", 130.0f, 10.0f, 600.0f, 200.0f);
    engine::GameObject* from = UiLayout::Box(*scene, "Money", 0.0f, 10.0f, 180.0f, 180.0f);
    UiLayout::Icon(*from, theme, "icon_money", theme.Colors.Money);
    engine::GameObject* arrows = UiLayout::Box(*scene, "Arrows", 200.0f, 30.0f, 200.0f, 140.0f);
    UiLayout::Icon(*arrows, theme, "exchange_arrows", theme.Colors.ButtonGreen);
    engine::GameObject* to = UiLayout::Box(*scene, "Tier2", 420.0f, 10.0f, 180.0f, 180.0f);
    UiLayout::Icon(*to, theme, "icon_tier2_currency", theme.Colors.Tier2Currency);

    const float row = 250.0f;
    const float step = 150.0f;
    const float gap = 16.0f;
    struct Stepper {
        const char* name;
        const char* term;
        float x;
        void (CurrencyExchangeWindowHandler::*action)();
    };
    // Two steppers on each side of the field, 16 apart: they start at 0, 166, 544 and 710 and are
    // 150 wide. The field between them runs from 332 to 528.
    const Stepper steppers[] = {
        {"MinButton", "Exchange_Min", 0.0f, &CurrencyExchangeWindowHandler::OnMinButtonPressed},
        {"MinusOneButton", "Exchange_Minus1", step + gap, &CurrencyExchangeWindowHandler::OnMinusOneButtonPressed},
        {"PlusOneButton", "Exchange_Plus1", 860.0f - 2.0f * step - gap, &CurrencyExchangeWindowHandler::OnPlusOneButtonPressed},
        {"MaxButton", "Exchange_Max", 860.0f - step, &CurrencyExchangeWindowHandler::OnMaxButtonPressed},
    };
    for (const Stepper& stepper : steppers) {
        engine::GameObject* slot = UiLayout::Box(body, std::string(stepper.name) + "Slot", stepper.x, row, step, 130.0f);
        engine::Button* button = UiLayout::MakeButton(*slot, stepper.name, theme, UiLayout::ButtonStyle::Blue,
                                                      stepper.term, {step, 130.0f});
        // One line each: a caption wider than the narrow stepper ("Max" in a large font) shrinks instead of breaking.
        if (engine::Text* caption = button->GetGameObject()->GetComponentInChildren<engine::Text>()) {
            caption->SetWrap(false);
            caption->SetBestFit(true, theme.Sizes.Caption, theme.Sizes.Button);
        }
        // Copied because the lambda outlives this loop and the local array; it must not hold a
        // reference to either.
        auto action = stepper.action;
        handler->Keep(button->OnClick.Subscribe([handler, action] { (handler->*action)(); }));
    }
    const float fieldX = 2.0f * (step + gap);
    engine::GameObject* field = UiLayout::Box(body, "InputAmount", fieldX, row, 860.0f - 2.0f * fieldX, 130.0f);
    UiLayout::Picture(*field, theme, "panel", theme.Colors.HudPanel, engine::Color{0.9f, 0.93f, 1.0f, 1.0f});
    handler->InputAmount = field->AddComponent<engine::InputField>();
    // Two more characters than ParseAmount accepts, so a 19-digit text still reaches it and is
    // refused as a whole, not cut to 18 digits and read as a different amount.
    handler->InputAmount->SetCharacterLimit(static_cast<int>(MaxTypedDigits) + 2);
    engine::Text* typed = UiLayout::Label(*field, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                          engine::Text::Anchor::MiddleCenter, true);
    handler->InputAmount->SetTextComponent(typed);
    handler->Keep(handler->InputAmount->OnValueChanged.Subscribe([handler](const std::string&) {
        handler->OnInputAmountChanged();
    }));

    engine::GameObject* priceRow = UiLayout::Box(body, "PriceRow", 180.0f, row + 180.0f, 500.0f, 110.0f);
    engine::GameObject* coin = UiLayout::Box(*priceRow, "Coin", 0.0f, 5.0f, 100.0f, 100.0f);
    UiLayout::Icon(*coin, theme, "icon_money", theme.Colors.Money);
    engine::GameObject* priceArea = UiLayout::Box(*priceRow, "Price", 120.0f, 0.0f, 380.0f, 110.0f);
    handler->TotalPrice = UiLayout::Label(*priceArea, "TotalPrice", theme, "0", theme.Sizes.Title, theme.Colors.Money,
                                          engine::Text::Anchor::MiddleLeft, true);

    const engine::Vector2 buttonSize{theme.Space.WideButtonWidth, theme.Space.ButtonHeight};
    handler->BuyButton =
        UiLayout::MakeButton(body, "BuyButton", theme, UiLayout::ButtonStyle::Green, "Button_Buy", buttonSize);
    // Anchored to the middle of the body's bottom edge; half the button's height plus 10 lifts it
    // clear of that edge.
    UiLayout::RectOf(*handler->BuyButton->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*handler->BuyButton->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 10.0f});
    handler->Keep(handler->BuyButton->OnClick.Subscribe([handler] { handler->OnBuyButtonPressed(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Changes that arrive while the window is closed are ignored, because OnWindowOpening compares
// with the current money anyway. The player info must outlive the window, which keeps its address.
void CurrencyExchangeWindowHandler::Construct(PlayerInfoController& playerInfo) {
    _playerInfo = &playerInfo;
    _money = playerInfo.OnMoneyChanged.Subscribe([this](const BigInt& money) {
        if (IsOpened()) PlayerMoneyChanged(money);
    });
}

std::optional<BigInt> CurrencyExchangeWindowHandler::ParseAmount(std::string_view text) {
    // At most 18 digits, so the largest value is 999,999,999,999,999,999, well below the 64-bit
    // limit of about 1.8e19, and the conversion cannot overflow.
    if (text.empty() || text.size() > MaxTypedDigits) return std::nullopt;
    // Checked before strtoull, which would itself accept leading spaces and a sign and stop
    // silently at the first other character. Leading zeros pass: "007" is 7.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // The copy into a string supplies the terminating null that strtoull needs and a string_view
    // does not promise.
    return BigInt::FromUnsigned(std::strtoull(std::string(text).c_str(), nullptr, 10));
}

void CurrencyExchangeWindowHandler::OnInputAmountChanged() {
    const std::string text = InputAmount ? InputAmount->GetText() : std::string();
    if (auto amount = ParseAmount(text)) {
        _currentAmountTier2ToBuy = *amount;
    } else {
        // The text stays as typed; an amount of 0 buys nothing.
        if (!text.empty()) engine::Log::Warning("Not a whole amount of tier2 currency: \"" + text + "\".");
        _currentAmountTier2ToBuy = BigInt();
    }
    // False, so the field is not rewritten under the player's typing.
    UpdateTotalPrice(false);
}

void CurrencyExchangeWindowHandler::UpdateTotalPrice(bool updateTextItself) {
    if (updateTextItself && InputAmount) {
        // Plain digits, so that the field reads back as it shows.
        const auto groups = _currentAmountTier2ToBuy.Value();
        std::string digits = groups.empty() ? "0" : std::to_string(groups.back());
        // The groups hold three decimal digits each, the lowest first. The highest is written as
        // it is, the others are padded to three digits: 1,005,020 is {20, 5, 1} and becomes "1" +
        // "005" + "020". A group above 999 would make the unsigned 3 - size wrap around.
        for (std::size_t i = groups.size(); i-- > 1;) {
            const std::string group = std::to_string(groups[i - 1]);
            digits += std::string(3 - group.size(), '0') + group;
        }
        InputAmount->SetText(digits);
    }
    // At the default rate an amount of 25 costs 250,000.
    _totalPriceMoney = BigInt::MultiplyBigInt(_currentAmountTier2ToBuy, static_cast<float>(Rate));
    if (TotalPrice) TotalPrice->SetText(_totalPriceMoney.ToString());
    UpdateBuyButtonState();
}

void CurrencyExchangeWindowHandler::UpdateBuyButtonState() {
    // Zero is ruled out separately, since its price of 0 would pass the money test. Money equal to
    // the price is enough. The stored price is used, so it must be up to date with the amount
    // before this is called.
    const bool can = _playerInfo && !_currentAmountTier2ToBuy.IsZero() &&
                     _playerInfo->GetCurrentMoney() >= _totalPriceMoney;
    if (BuyButton) BuyButton->SetInteractable(can);
}

void CurrencyExchangeWindowHandler::ResetAmountTier2ToBuy() {
    _currentAmountTier2ToBuy = BigInt(1);
    UpdateTotalPrice(true);
}

BigInt CurrencyExchangeWindowHandler::GetMaxTier2CurrencyCanBuy() const {
    // A rate of 0 would divide by zero below, and a negative one has no meaningful maximum.
    if (!_playerInfo || Rate <= 0) return BigInt();
    // Divides by the rate in two steps, first by Rate / 100 and then by 100. At 10000 both factors
    // are 0.01, so 250,000 is scaled to 2,500 and then to 25. The factors are floats; the caller's
    // UpdateTotalPrice prices the result and tests it against the money again.
    BigInt max = BigInt::MultiplyBigInt(_playerInfo->GetCurrentMoney(), 1.0f / (static_cast<float>(Rate) / 100.0f));
    return BigInt::MultiplyBigInt(max, 0.01f);
}

void CurrencyExchangeWindowHandler::OnMinButtonPressed() {
    ResetAmountTier2ToBuy();
    PlaySound(SoundId::ClickBasic);
}

void CurrencyExchangeWindowHandler::OnMaxButtonPressed() {
    _currentAmountTier2ToBuy = GetMaxTier2CurrencyCanBuy();
    UpdateTotalPrice(true);
    PlaySound(SoundId::ClickBasic);
}

void CurrencyExchangeWindowHandler::OnMinusOneButtonPressed() {
    // At 0 there is nothing to take off, so the amount and the field stay as they are. A text that
    // could not be read counts as 0 too and remains in the field, whereas plus one replaces it
    // with "1".
    if (auto less = _currentAmountTier2ToBuy.TrySubstract(BigInt(1))) {
        _currentAmountTier2ToBuy = *less;
        UpdateTotalPrice(true);
    }
    PlaySound(SoundId::ClickBasic);
}

void CurrencyExchangeWindowHandler::OnPlusOneButtonPressed() {
    _currentAmountTier2ToBuy.Add(BigInt(1));
    UpdateTotalPrice(true);
    PlaySound(SoundId::ClickBasic);
}

void CurrencyExchangeWindowHandler::OnBuyButtonPressed() {
    if (!_playerInfo) return;
    // The price of the amount now, not of a text read earlier.
    _totalPriceMoney = BigInt::MultiplyBigInt(_currentAmountTier2ToBuy, static_cast<float>(Rate));
    // Before any money is touched, so an amount of 0 ends here without a sound or an error.
    if (_currentAmountTier2ToBuy.IsZero()) return;
    // The payment decides: if it fails, no currency is added and the amount stays chosen.
    if (!_playerInfo->TryRemoveMoney(_totalPriceMoney)) {
        engine::Log::Error("Not enough money when trying to buy tier2 currency (" + _currentAmountTier2ToBuy.ToString() +
                           ") for (" + _totalPriceMoney.ToString() + "), player has (" +
                           _playerInfo->GetCurrentMoney().ToString() + ").");
        return;
    }
    PlaySound(SoundId::GoldForTier2Exchange);
    _playerInfo->AddTier2Currency(_currentAmountTier2ToBuy);
    // The amount is kept after a purchase, so the same one can be bought again as long as the
    // money left covers it.
    UpdateBuyButtonState();
}

void CurrencyExchangeWindowHandler::PlayerMoneyChanged(const BigInt&) { UpdateBuyButtonState(); }

// The amount survives closing. Writing it back also replaces an unreadable text left in the field
// with "0", and the button is set for the money held now.
void CurrencyExchangeWindowHandler::OnWindowOpening() { UpdateTotalPrice(true); }

}  // namespace game
