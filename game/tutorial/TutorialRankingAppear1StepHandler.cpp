#include "game/tutorial/TutorialRankingAppear1StepHandler.h"

#include "engine/core/Log.h"
#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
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
        engine::Log::Warning("Tutorial step " + TutorialStepName(TutorialStep()) +
                             " has no window in the scene. Skipping.");
        CompleteStep();
        return;
    }
    KeepUntilCompleted(_tutorialManager->OnNewGameItemMergedWindowClosed.Subscribe([this] { DoStartStep(); }));
    DoStartStep();
}

bool TutorialRankingAppear1StepHandler::CheckIfCanStartTutorialStep() const {
    return !_playerInfo || _playerInfo->MaxGameItemLevelReached() >= GameItemLevelRequired;
}

void TutorialRankingAppear1StepHandler::DoStartStep() {
    if (IsActive && CheckIfCanStartTutorialStep()) FrameTargetButton();
}

void TutorialRankingAppear1StepHandler::ListenForCompletion(engine::Button&) {
    KeepUntilCompleted(_tournamentWindow->OnWindowOpened.Subscribe([this] { CompleteStep(); }));
}

}  // namespace game
