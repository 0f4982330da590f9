/*
 * Points at the tournament button once the player's best creature level is high enough, and
 * finishes when the tournament window opens. StartStep skips the step if there is no window;
 * otherwise DoStartStep tries at once and again on each retest.
 */
#include "game/tutorial/TutorialRankingAppear1StepHandler.h"

#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GameWindow.h"

namespace game {

void TutorialRankingAppear1StepHandler::Construct(TutorialManager& tutorialManager, engine::Button* tournamentButton,
                                                  GameWindow* tournamentWindow, PlayerInfoController* playerInfo,
                                                  MainUiCanvasHandler* mainScreen) {
    TutorialMainScreenButtonStepHandler::Construct(tutorialManager, tournamentButton, mainScreen);
    _tournamentWindow = tournamentWindow;
    _playerInfo = playerInfo;
}

void TutorialRankingAppear1StepHandler::StartStep() {
    Activate();
    if (!_tournamentWindow) {
        SkipMissing("window");
        return;
    }
    RetestWhenNewGameItemWindowCloses([this] { DoStartStep(); });
    DoStartStep();
}

bool TutorialRankingAppear1StepHandler::CheckIfCanStartTutorialStep() const {
    // Missing player info counts as having reached the level.
    return !_playerInfo || _playerInfo->MaxGameItemLevelReached() >= GameItemLevelRequired;
}

void TutorialRankingAppear1StepHandler::DoStartStep() {
    if (IsActive && CheckIfCanStartTutorialStep()) FrameTargetButton();
}

void TutorialRankingAppear1StepHandler::ListenForCompletion(engine::Button&) {
    // Listens to the window and not to the button, so the step completes whatever opened it.
    // StartStep has already ruled out a null window.
    KeepUntilCompleted(_tournamentWindow->OnWindowOpened.Subscribe([this] { CompleteStep(); }));
}

}  // namespace game
