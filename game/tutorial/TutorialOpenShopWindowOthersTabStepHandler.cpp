/*
 * Guides the player to a tab inside the shop window. StartStep checks that there is a window,
 * registers a retest and makes a first attempt; DoStartStep does the work on each attempt and may
 * run several times. An attempt does nothing until the level condition holds, then opens the shop,
 * clears other popups and either finishes the step or highlights the tab.
 */
#include "game/tutorial/TutorialOpenShopWindowOthersTabStepHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/ITutorialShop.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void TutorialOpenShopWindowOthersTabStepHandler::Construct(TutorialManager& tutorialManager, ITutorialShop* shop,
                                                           PlayerInfoController* playerInfo,
                                                           MainUiCanvasHandler* mainScreen) {
    ConstructStepHandler(tutorialManager);
    _shop = shop;
    _playerInfo = playerInfo;
    _mainScreen = mainScreen;
}

void TutorialOpenShopWindowOthersTabStepHandler::StartStep() {
    Activate();
    // Forgetting the previous tab makes a fresh start subscribe again.
    _targetButton = nullptr;
    if (!_shop || !_shop->Window()) {
        SkipMissing("window");
        return;
    }
    // Registered before the first attempt, because that attempt may already complete the step.
    RetestWhenNewGameItemWindowCloses([this] { DoStartStep(); });
    DoStartStep();
}

bool TutorialOpenShopWindowOthersTabStepHandler::CheckIfCanStartTutorialStep() const {
    // Level 10 passes and 9 does not; without player info the condition counts as met.
    return !_playerInfo || _playerInfo->MaxGameItemLevelReached() >= GameItemLevelRequired;
}

void TutorialOpenShopWindowOthersTabStepHandler::DoStartStep() {
    if (!IsActive || !CheckIfCanStartTutorialStep()) return;
    GameWindow* window = _shop->Window();
    if (!window->IsOpened()) window->OpenWindow();
    if (_mainScreen) _mainScreen->CloseAllPopupWindowsExcept(window);
    engine::Toggle* tab = _shop->OthersTab();
    if (!tab || !tab->GetGameObject()->ActiveInHierarchy() || !tab->IsInteractable()) {
        engine::Log::Warning("Tutorial step " + TutorialStepName(FixedStep) + " has no " + (tab ? "pressable " : "") +
                             "button to point at. Skipping.");
        CompleteStep();
        return;
    }
    // Completion waits for a change to on, which a tab that is already on would not give.
    if (tab->IsOn()) {
        CompleteStep();
        return;
    }
    // A retest that finds the same tab must not subscribe a second time, or one switch would
    // complete the step twice.
    if (_targetButton.Get() != tab) {
        _targetButton = tab;
        KeepUntilCompleted(tab->OnValueChanged.Subscribe([this](bool on) {
            if (on) CompleteStep();
        }));
    }
    FocusAndPulse(*tab->GetGameObject());
}

}  // namespace game
