#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/core/BigInt.h"

namespace engine {
class Button;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class PlayerInfoController;
class ResourcesManager;

// The quick-buy button: always offers one creature level, chosen from the best
// level reached, shows it animated with its current price, buys it for money on
// tap, and greys the creature and freezes it while the player cannot afford it.
class MainScreenBuyGameItemButtonHandler : public engine::Component {
public:
    engine::Text* PriceText = nullptr;
    engine::SkeletonGraphic* SkeletonGraphic = nullptr;
    engine::Button* ThisButton = nullptr;
    engine::Button* ThisButtonFake = nullptr;
    engine::Color FadeoutColor = engine::Color::Black();

    // `isGameLoaded`: the game loop's flag; the button waits for it before it shows anything.
    void Construct(PlayerInfoController& playerInfoController, ResourcesManager& resourcesManager,
                   std::function<bool()> isGameLoaded);

    void BuyGameItem();
    // The level offered for a best level reached.
    static int OfferedLevelFor(int maxGameItemLevelReached);
    // The picture's scale for a creature of `level` of `levelCount`: creatures grow with their
    // level (about 90 px tall at the first, 210 px at the last, wings wider), and the big ones
    // shrink so that they stay inside the button.
    static float CreatureScaleFor(int level, int levelCount);
    int GetCurrentGameItemLevel() const;
    int CurrentGameItemLevel() const { return _currentGameItemLevel; }
    bool IsInited() const { return _isInited; }
    bool IsAffordableLook() const { return _affordableLook; }
    void UpdateCurrentGameItemLevel() { _currentGameItemLevel = GetCurrentGameItemLevel(); }
    void UpdateItem();
    void UpdatePrice();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine WaitForGame();
    void UpdatePriceWithNewDiscount() { UpdatePrice(); }
    void GameItemPriceChanged(int level, const BigInt& price);
    void UpdateMaxLevelGameItemReached(int level);
    void CheckIfCanBuyCurrentGameItem();
    void FadeTo(engine::Color color);

    PlayerInfoController* _player = nullptr;
    ResourcesManager* _resources = nullptr;
    std::function<bool()> _isGameLoaded;
    int _currentGameItemLevel = 1;
    bool _isInited = false;
    bool _affordableLook = true;
    engine::Tween _fade;
    engine::Subscription _click;
    engine::Subscription _discount;
    engine::Subscription _price;
    engine::Subscription _maxLevel;
    engine::Subscription _money;
};

}  // namespace game
