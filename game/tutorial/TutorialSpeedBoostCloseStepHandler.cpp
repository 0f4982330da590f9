/*
 * Aims the base window step at the close button and pays out 10 crystals from OnStepCompleted,
 * which CompleteStep calls before it tells the manager, so the reward is requested before the
 * tutorial moves on.
 */
#include "game/tutorial/TutorialSpeedBoostCloseStepHandler.h"

#include "game/economy/PlayerInfoController.h"

namespace game {

void TutorialSpeedBoostCloseStepHandler::Construct(TutorialManager& tutorialManager, ITutorialWindow* speedBoostWindow,
                                                   MainUiCanvasHandler* mainScreen, PlayerInfoController* playerInfo) {
    TutorialWindowButtonStepHandler::Construct(tutorialManager, speedBoostWindow, mainScreen, Target::CloseButton);
    _playerInfo = playerInfo;
}

void TutorialSpeedBoostCloseStepHandler::OnStepCompleted() {
    if (_playerInfo) _playerInfo->AddHardCurrency(HardCurrencyReward, "tutorial_step");
}

}  // namespace game
