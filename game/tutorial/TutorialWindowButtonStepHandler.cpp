/*
 * Guides the player to a button inside a window by getting that window on screen and alone before
 * the base button step looks the button up. PrepareScreen either leaves the window open or ends
 * the step early, and ListenForCompletion adds the window's own closing as a second way to finish
 * a close step.
 */
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

#include "game/tutorial/ITutorialWindow.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void TutorialWindowButtonStepHandler::Construct(TutorialManager& tutorialManager, ITutorialWindow* window,
                                                MainUiCanvasHandler* mainScreen, Target target) {
    _window = window;
    _mainScreen = mainScreen;
    _target = target;
    // The button is looked up when the base class asks, not here, and a null window yields null.
    TutorialButtonStepHandler::Construct(tutorialManager, [this]() -> engine::Button* {
        if (!_window) return nullptr;
        return _target == Target::CloseButton ? _window->CloseButton() : _window->ActionButton();
    });
}

bool TutorialWindowButtonStepHandler::WindowExistsOrSkip() {
    if (_window && _window->Window()) return true;
    SkipMissing("window");
    return false;
}

void TutorialWindowButtonStepHandler::PrepareScreen() {
    if (!WindowExistsOrSkip()) return;
    GameWindow* window = _window->Window();
    if (!window->IsOpened()) {
        if (!OpenWindowIfHidden) {
            CompleteStep();
            return;
        }
        window->OpenWindow();
    }
    // The target window is exempted because it has just been opened or was already open.
    if (_mainScreen) _mainScreen->CloseAllPopupWindowsExcept(window);
    if (_target == Target::ActionButton) _window->PrepareActionForTutorial();
}

void TutorialWindowButtonStepHandler::ListenForCompletion(engine::Button& targetButton) {
    TutorialButtonStepHandler::ListenForCompletion(targetButton);
    if (_target != Target::CloseButton) return;
    if (GameWindow* window = _window ? _window->Window() : nullptr) {
        KeepUntilCompleted(window->OnWindowClosed.Subscribe([this] { CompleteStep(); }));
    }
}

}  // namespace game
