/*
 * Completes its step when the manager raises OnNewGameItemMergedWindowClosed, or at once when the
 * panel given to Construct is gone or inactive.
 */
#include "game/tutorial/TutorialCloseNewGameItemMergedWindowStepHandler.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void TutorialCloseNewGameItemMergedWindowStepHandler::Construct(TutorialManager& tutorialManager,
                                                                engine::GameObject* mergeWindowPanel) {
    ConstructStepHandler(tutorialManager);
    _mergeWindowPanel = mergeWindowPanel;
}

void TutorialCloseNewGameItemMergedWindowStepHandler::StartStep() {
    Activate();
    engine::GameObject* panel = _mergeWindowPanel.Get();
    // Checked before subscribing, because with no open window the step would wait for a close
    // event that has no reason to come.
    if (!panel || !panel->ActiveInHierarchy()) {
        CompleteStep();
        return;
    }
    KeepUntilCompleted(_tutorialManager->OnNewGameItemMergedWindowClosed.Subscribe([this] { CompleteStep(); }));
    if (_darkPanel) {
        _darkPanel->SetUpFromTarget(panel);
        _darkPanel->Show();
    }
}

}  // namespace game
