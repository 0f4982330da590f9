#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

// Points at the flying-bonus window's claim button, the reward made free (no
// video needed, so a player without video fill goes on); the window is opened
// first if it is hidden. The tap completes the step.
class TutorialFlyingBonusUfoBuyStepHandler : public TutorialWindowButtonStepHandler {
public:
    explicit TutorialFlyingBonusUfoBuyStepHandler(TutorialSteps step) : TutorialWindowButtonStepHandler(step) {}
};

}  // namespace game
