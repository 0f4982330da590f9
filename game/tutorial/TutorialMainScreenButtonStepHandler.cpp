/*
 * Sets up a step on a main-screen button: Construct hands the button to the base class as a
 * getter, and PrepareScreen closes the open popups through the main screen.
 */
#include "game/tutorial/TutorialMainScreenButtonStepHandler.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void TutorialMainScreenButtonStepHandler::Construct(TutorialManager& tutorialManager, engine::Button* button,
                                                    MainUiCanvasHandler* mainScreen) {
    _mainScreen = mainScreen;
    TutorialButtonStepHandler::Construct(tutorialManager,
                                         [button = engine::Ref<engine::Button>(button)] { return button.Get(); });
}

void TutorialMainScreenButtonStepHandler::PrepareScreen() { CloseAllPopups(); }

void TutorialMainScreenButtonStepHandler::CloseAllPopups() {
    // Without a main screen nothing is closed and the step goes on.
    if (_mainScreen) _mainScreen->CloseAllPopupWindowsIfAnyOpened();
}

}  // namespace game
