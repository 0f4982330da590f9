#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subscription.h"
#include "game/core/BigInt.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class PlayerInfoController;
struct Theme;

// Money into tier-2 currency at a fixed rate, for an amount the player types
// or steps. Only whole, non-negative amounts typed as plain digits count:
// anything else ("-5", "5-", "1e9") is an amount of 0, so nothing can be
// bought with it, and the field keeps what was typed.
class CurrencyExchangeWindowHandler : public GameWindow {
public:
    static constexpr int DefaultRate = 10000;
    // Longest typed amount read exactly (fits 64 bits).
    static constexpr std::size_t MaxTypedDigits = 18;

    static CurrencyExchangeWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    void Construct(PlayerInfoController& playerInfo);

    // A typed amount: plain digits only, else none.
    static std::optional<BigInt> ParseAmount(std::string_view text);

    void OnInputAmountChanged();
    void OnMinButtonPressed();
    void OnMaxButtonPressed();
    void OnMinusOneButtonPressed();
    void OnPlusOneButtonPressed();
    void OnBuyButtonPressed();
    void UpdateTotalPrice(bool updateTextItself);
    void ResetAmountTier2ToBuy();
    void UpdateBuyButtonState();
    BigInt GetMaxTier2CurrencyCanBuy() const;
    void PlayerMoneyChanged(const BigInt& newMoney);

    const BigInt& CurrentAmountTier2ToBuy() const { return _currentAmountTier2ToBuy; }
    const BigInt& TotalPriceMoney() const { return _totalPriceMoney; }

    std::string WindowName() const override { return "CurrencyExchangeWindowHandler"; }

    int Rate = DefaultRate;
    engine::InputField* InputAmount = nullptr;
    engine::Text* TotalPrice = nullptr;
    engine::Button* BuyButton = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override;

private:
    PlayerInfoController* _playerInfo = nullptr;
    engine::Subscription _money;
    BigInt _totalPriceMoney;
    BigInt _currentAmountTier2ToBuy;
};

}  // namespace game
