#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

// Points at the shop's close button (opening the shop first if it is hidden);
// closing the shop completes the step.
class TutorialShopWindowCloseStepHandler : public TutorialWindowButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::ShopWindowClose;
    TutorialShopWindowCloseStepHandler() : TutorialWindowButtonStepHandler(FixedStep) {}
};

}  // namespace game
