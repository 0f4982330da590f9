#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/core/BigInt.h"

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

struct Theme;

enum class UpgradeItemShopPanelState { Default = 0, Owned = 1, Locked = 2 };

// One level of the income or the discount upgrade: the next one to buy, one
// already owned, or one further up and locked.
class UpgradeItemShopPanelHandler : public engine::Component {
public:
    static constexpr float Width = 860.0f;
    static constexpr float Height = 220.0f;

    static engine::GameObject* Build(engine::Transform& parent, const std::string& name, const Theme& theme);

    // From the level the player owns: owned up to it, the next one to buy, locked beyond.
    static UpgradeItemShopPanelState StateFor(int rowLevel, int ownedLevel);

    // Name and description terms with their "LEVEL" and "PERCENT" values, the icon and the price.
    void Fill(const std::string& nameTerm, const std::string& descriptionTerm, const std::string& percent,
              std::shared_ptr<engine::Sprite> icon);
    void Init(UpgradeItemShopPanelState state);
    void SetAffordable(bool affordable);
    void WireBuy(std::function<void()> buy);

    int Level = 1;
    BigInt PriceValue;
    UpgradeItemShopPanelState CurrentUpgradeItemShopPanelState = UpgradeItemShopPanelState::Locked;

    engine::LocalizedText* NameLocalized = nullptr;
    engine::LocalizedText* DescriptionLocalized = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Button* BuyOwnedButton = nullptr;
    engine::Button* BuyLockedButton = nullptr;

private:
    engine::Subscription _buy;
};

}  // namespace game
