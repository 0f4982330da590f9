#pragma once
#include "game/tutorial/TutorialButtonStepHandler.h"

namespace game {

class MainUiCanvasHandler;

// A step on one of the main screen's buttons (speed boost, tier-2 currency,
// shop): every popup is closed first so the button is not covered. A button
// that is not attached to its window (hidden, or shown but not tappable, as
// the tier-2 currency pill is without its exchange) is warned about and the
// step skipped.
class TutorialMainScreenButtonStepHandler : public TutorialButtonStepHandler {
public:
    explicit TutorialMainScreenButtonStepHandler(TutorialSteps step) : TutorialButtonStepHandler(step) {
        SkipDisabledButton = true;
    }

    // button and mainScreen may be null (no such button; a test without a screen).
    void Construct(TutorialManager& tutorialManager, engine::Button* button, MainUiCanvasHandler* mainScreen);

protected:
    void PrepareScreen() override;
    void CloseAllPopups();

    MainUiCanvasHandler* _mainScreen = nullptr;
};

}  // namespace game
