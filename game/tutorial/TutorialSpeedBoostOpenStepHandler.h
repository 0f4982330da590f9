#pragma once
#include "game/tutorial/TutorialMainScreenButtonStepHandler.h"

namespace game {

// Points at the speed-boost button; its tap (which opens the window) completes the step.
class TutorialSpeedBoostOpenStepHandler : public TutorialMainScreenButtonStepHandler {
public:
    explicit TutorialSpeedBoostOpenStepHandler(TutorialSteps step) : TutorialMainScreenButtonStepHandler(step) {}
};

}  // namespace game
