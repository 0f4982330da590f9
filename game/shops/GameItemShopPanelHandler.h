#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
class SkeletonData;
class SkeletonGraphic;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct Theme;

enum class GameItemShopPanelState {
    Default = 0,
    OnlyForHardCurrency = 1,
    OpenedButLocked = 2,
    Hidden = 3,
    OnlyForWatchingAds = 4
};

// One creature level of the shop: its picture, bars, price and the one button
// its state allows. The window fills the values, then calls Init.
class GameItemShopPanelHandler : public engine::Component {
public:
    static constexpr float Width = 860.0f;
    static constexpr float Height = 250.0f;
    static constexpr const char* HiddenName = "??????";

    // Builds a row named `name` under `parent`.
    static engine::GameObject* Build(engine::Transform& parent, const std::string& name, const Theme& theme);

    // The state of a level's row from the best level reached and the free-creature offer.
    static GameItemShopPanelState StateFor(int level, int maxGameItemLevelReached, bool freeGameItemForAdsAvailable);
    // "-15%" for a multiplier of 0.85; empty when the discount is too small to show.
    static std::string DiscountLabel(float multiplier);

    void Init(GameItemShopPanelState state);
    // Only rows in the default state sell for money: there the money decides between the
    // working button and its grey stand-in; every other row shows neither.
    void ApplyMoneyState(bool hasEnoughMoney);
    void SetPrice(const std::string& price);
    // Replaces the buttons' listeners.
    void WireButtons(std::function<void()> buy, std::function<void()> buyForHardCurrency,
                     std::function<void()> buyForAds);

    std::string NameValue;
    int LevelValue = 1;
    std::string PriceValue;
    std::string PriceHardCurrencyValue;
    float SpeedSliderValue = 0.0f;
    float EarningsSliderValue = 0.0f;
    std::shared_ptr<engine::SkeletonData> SkeletonDataAsset;
    float ShopDiscountUpgradeMultiplier = 1.0f;
    GameItemShopPanelState CurrentGameItemShopPanelState = GameItemShopPanelState::Default;

    engine::Text* NameText = nullptr;
    engine::LocalizedText* LevelLocalized = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* PriceTextFake = nullptr;
    engine::Text* PriceHardCurrencyText = nullptr;
    engine::Slider* SpeedSlider = nullptr;
    engine::Slider* EarningsSlider = nullptr;
    engine::GameObject* DiscountRoot = nullptr;
    engine::Text* DiscountText = nullptr;
    engine::GameObject* UnavailableDecoration = nullptr;
    engine::SkeletonGraphic* Picture = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Button* BuyButtonFake = nullptr;
    engine::Button* BuyHardCurrencyButton = nullptr;
    engine::Button* BuyUnavailableButton = nullptr;
    engine::Button* BuyFreeAdsButton = nullptr;

private:
    engine::Subscription _buy;
    engine::Subscription _buyForHardCurrency;
    engine::Subscription _buyForAds;
};

}  // namespace game
