/*
 * Runs a spoken line as a step that may have to wait for its requirements. Starting subscribes to
 * the window-close events and tests at once; each later close tests again through the same
 * TryOpenDialog. Once the test passes, the bubble opens and its closing, relayed by the manager,
 * completes the step.
 */
#include "game/tutorial/TutorialTalkingPersonStepHandler.h"

#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void TutorialTalkingPersonStepHandler::Construct(TutorialManager& tutorialManager,
                                                 const PlayerInfoController* playerInfo,
                                                 engine::Event<>* onLevelUpWindowClosed) {
    ConstructStepHandler(tutorialManager);
    _playerInfo = playerInfo;
    _onLevelUpWindowClosed = onLevelUpWindowClosed;
}

void TutorialTalkingPersonStepHandler::StartStep() {
    Activate();
    _dialogOpened = false;
    if (_onLevelUpWindowClosed) KeepUntilCompleted(_onLevelUpWindowClosed->Subscribe([this] { TryOpenDialog(); }));
    KeepUntilCompleted(_tutorialManager->OnNewGameItemMergedWindowClosed.Subscribe([this] { TryOpenDialog(); }));
    // The requirements may be met already, in which case no window has to close first.
    TryOpenDialog();
}

// The limits are inclusive and must all hold. With PlayerLevelRequired 3 and the other two met,
// level 2 waits and level 3 passes.
bool TutorialTalkingPersonStepHandler::CheckIfCanStartTutorialStep() const {
    if (!_playerInfo) return true;
    return _playerInfo->HardCurrency() >= HardCurrencyRequired && _playerInfo->PlayerLevel() >= PlayerLevelRequired &&
           _playerInfo->MaxGameItemLevelReached() >= GameItemLevelRequired;
}

void TutorialTalkingPersonStepHandler::TryOpenDialog() {
    if (!IsActive || !CheckIfCanStartTutorialStep()) return;
    // The completion listens once, however often the test passes again.
    if (!_dialogOpened) {
        // Subscribed before the dialog opens, so that even a close raised during OpenDialog
        // completes the step.
        KeepUntilCompleted(_tutorialManager->OnTalkingPersonClosed.Subscribe([this] { CompleteStep(); }));
        _dialogOpened = true;
    }
    if (TalkingPersonHandler* bubble = _tutorialManager->GetTalkingPersonHandler()) bubble->OpenDialog(_termToShow);
}

}  // namespace game
