#pragma once
#include "engine/core/Subscription.h"
#include "game/tutorial/TutorialButtonStepHandler.h"

namespace game {

class ITutorialShop;
class MainUiCanvasHandler;

// Points at the buy button of the upgrade the player can buy next: the first
// upgrade row in its default state (not the row priced "1": after a purchase
// of their own that row is owned and its buy button hidden). The shop is
// opened on its upgrades tab if hidden. With no such row yet, the search is
// repeated once the shop reports its rows built; with none then, the step is
// skipped (also when the shop does not report by the next frame). A player without the tokens for it finds the button
// disabled and the step is skipped with a warning.
class TutorialShopWindowBuyUpgradeStepHandler : public TutorialButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::ShopWindowBuyUpgrade;

    TutorialShopWindowBuyUpgradeStepHandler() : TutorialButtonStepHandler(FixedStep) { SkipDisabledButton = true; }

    // shop missing: the step warns and is skipped. mainScreen may be null.
    void Construct(TutorialManager& tutorialManager, ITutorialShop* shop, MainUiCanvasHandler* mainScreen);

    void StartStep() override;

protected:
    void OnStepCompleted() override;
    // The rows may have been built while the shop opened, before the wait began:
    // the search is repeated on the next frame too, so the step cannot wait forever.
    void Update() override;

private:
    ITutorialShop* _shop = nullptr;
    MainUiCanvasHandler* _mainScreen = nullptr;
    engine::Subscription _shopItemsInitialized;
    bool _waitedForItems = false;
    bool _searchAgainNextFrame = false;
};

}  // namespace game
