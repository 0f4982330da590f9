#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalizedText;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct PlatformSkin;
struct Theme;

enum class PlatformSkinPanelState { OnlyForHardCurrency = 0, Available = 1, Selected = 2, OnlyForWatchingAds = 3 };

// One platform skin of the skins shop: its preview, name and the one button its state allows.
class PlatformSkinPanelHandler : public engine::Component {
public:
    static constexpr float Width = 860.0f;
    static constexpr float Height = 210.0f;
    // The preview's cell area; a skin's offset moves its preview in it as on the board.
    static constexpr float PreviewLift = 6.0f;

    static engine::GameObject* Build(engine::Transform& parent, const std::string& name, const Theme& theme);

    static PlatformSkinPanelState StateFor(bool owned, bool selected, int hardCurrencyPrice);

    void Init(PlatformSkinPanelState state, const PlatformSkin& skin, std::shared_ptr<engine::Sprite> preview);
    // Replaces the buttons' listeners.
    void WireButtons(std::function<void()> select, std::function<void()> buyForHardCurrency,
                     std::function<void()> buyForAds);

    std::string PlatformSkinName;
    std::string PriceHardCurrencyValue;
    PlatformSkinPanelState CurrentPlatformSkinShopPanelState = PlatformSkinPanelState::OnlyForHardCurrency;

    engine::Image* Preview = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Button* SelectButton = nullptr;
    engine::LocalizedText* SelectCaption = nullptr;
    engine::Button* BuyHardCurrencyButton = nullptr;
    engine::Button* BuyFreeAdsButton = nullptr;

private:
    engine::Subscription _select;
    engine::Subscription _buyForHardCurrency;
    engine::Subscription _buyForAds;
};

}  // namespace game
