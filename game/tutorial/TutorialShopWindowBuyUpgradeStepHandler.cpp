/*
 * Frames the buy button of a shop upgrade. StartStep serves as its own retry: it opens the shop
 * and looks for the button, and when there is none it arms two wake-ups, the shop's rows-built
 * event and the next Update, which both call StartStep again. IsActive tells the passes apart: it
 * is false on the first and true on a repeat, which frames the button or gives up.
 */
#include "game/tutorial/TutorialShopWindowBuyUpgradeStepHandler.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/tutorial/ITutorialShop.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void TutorialShopWindowBuyUpgradeStepHandler::Construct(TutorialManager& tutorialManager, ITutorialShop* shop,
                                                        MainUiCanvasHandler* mainScreen) {
    _shop = shop;
    _mainScreen = mainScreen;
    // The button is passed as a lookup, not a pointer, because the rows may not be built yet at
    // this point.
    TutorialButtonStepHandler::Construct(tutorialManager,
                                         [this] { return _shop ? _shop->FirstDefaultUpgradeBuyButton() : nullptr; });
}

void TutorialShopWindowBuyUpgradeStepHandler::StartStep() {
    GameWindow* window = _shop ? _shop->Window() : nullptr;
    if (!window) {
        Activate();
        SkipMissing("window");
        return;
    }
    if (!window->IsOpened()) {
        window->OpenWindow();
        if (engine::Toggle* tab = _shop->OthersTab()) tab->SetIsOn(true);
    }
    if (_mainScreen) _mainScreen->CloseAllPopupWindowsExcept(window);

    if (!_shop->FirstDefaultUpgradeBuyButton()) {
        // An active handler has searched before, so this pass is the last; completing also drops
        // the wake-up still pending.
        if (IsActive) {
            engine::Log::Error("Could not find a buy upgrade button in tutorial. Skipping.");
            CompleteStep();
            return;
        }
        Activate();
        if (!_waitedForItems) {
            _waitedForItems = true;
            engine::Log::Error("ShopWindowHandler: " + _shop->ShopName());
            if (engine::Event<>* built = _shop->ShopItemsInitialized()) {
                _shopItemsInitialized = built->Subscribe([this] { StartStep(); });
            }
            _searchAgainNextFrame = true;
        }
        return;
    }
    if (!IsActive) Activate();
    FrameTargetButton();
}

void TutorialShopWindowBuyUpgradeStepHandler::Update() {
    if (!_searchAgainNextFrame) return;
    // Cleared before the call, so one failed search leads to one repeat and not one per frame.
    _searchAgainNextFrame = false;
    if (IsActive) StartStep();
}

void TutorialShopWindowBuyUpgradeStepHandler::OnStepCompleted() {
    _shopItemsInitialized = {};
    _searchAgainNextFrame = false;
}

}  // namespace game
