/*
 * Holds back the window's button until the player has 10 crystals and level 3. StartStep activates
 * the handler and subscribes to level and crystal changes, and each event runs the same test in
 * DoStartStep.
 */
#include "game/tutorial/TutorialSpeedBoostBuyStepHandler.h"

#include "game/economy/PlayerInfoController.h"

namespace game {

void TutorialSpeedBoostBuyStepHandler::Construct(TutorialManager& tutorialManager, ITutorialWindow* speedBoostWindow,
                                                 MainUiCanvasHandler* mainScreen, PlayerInfoController* playerInfo) {
    TutorialWindowButtonStepHandler::Construct(tutorialManager, speedBoostWindow, mainScreen, Target::ActionButton);
    _playerInfo = playerInfo;
}

void TutorialSpeedBoostBuyStepHandler::StartStep() {
    Activate();
    if (!WindowExistsOrSkip()) return;
    if (_playerInfo) {
        KeepUntilCompleted(_playerInfo->OnLevelUp.Subscribe([this](int) { DoStartStep(); }));
        KeepUntilCompleted(_playerInfo->OnHardCurrencyChanged.Subscribe([this](int) { DoStartStep(); }));
    }
    // Tested at once too, since a player who already qualifies may cause no event.
    DoStartStep();
}

bool TutorialSpeedBoostBuyStepHandler::CheckIfCanStartTutorialStep() const {
    // With 10 crystals at level 2 this fails; the level-up to 3 runs it again and it passes.
    return !_playerInfo ||
           (_playerInfo->HardCurrency() >= HardCurrencyRequired && _playerInfo->PlayerLevel() >= PlayerLevelRequired);
}

void TutorialSpeedBoostBuyStepHandler::DoStartStep() {
    if (IsActive && CheckIfCanStartTutorialStep()) FrameTargetButton();
}

}  // namespace game
