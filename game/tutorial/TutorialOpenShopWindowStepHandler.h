#pragma once
#include "game/tutorial/TutorialMainScreenButtonStepHandler.h"

namespace game {

// Points at the shop button; its tap (which opens the shop) completes the step.
class TutorialOpenShopWindowStepHandler : public TutorialMainScreenButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::OpenShopWindow;
    TutorialOpenShopWindowStepHandler() : TutorialMainScreenButtonStepHandler(FixedStep) {}
};

}  // namespace game
