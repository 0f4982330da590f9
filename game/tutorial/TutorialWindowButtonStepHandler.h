#pragma once
#include "game/tutorial/TutorialButtonStepHandler.h"

namespace game {

class ITutorialWindow;
class MainUiCanvasHandler;

// A button step inside a window: before the button is looked up the window is
// opened if it is hidden and every other popup is closed, so the button is on
// top and nothing else covers the board. A window missing from the scene is a
// warning and the step is skipped: the guide must not wait for a window that
// will never open. The close steps also complete when the window is closed by
// other means (back), since the framed button is then gone.
class TutorialWindowButtonStepHandler : public TutorialButtonStepHandler {
public:
    enum class Target { CloseButton, ActionButton };

    using TutorialButtonStepHandler::TutorialButtonStepHandler;

    // window and mainScreen may be null (no such window; a test without a screen).
    void Construct(TutorialManager& tutorialManager, ITutorialWindow* window, MainUiCanvasHandler* mainScreen,
                   Target target);

protected:
    void PrepareScreen() override;
    // False (with the warning, the step completed) when the window is not in the scene.
    bool WindowExistsOrSkip();
    void ListenForCompletion(engine::Button& targetButton) override;

    // False: a hidden window is not opened (the step that closes it then has nothing to do).
    bool OpenWindowIfHidden = true;

    ITutorialWindow* _window = nullptr;
    MainUiCanvasHandler* _mainScreen = nullptr;
    Target _target = Target::ActionButton;
};

}  // namespace game
