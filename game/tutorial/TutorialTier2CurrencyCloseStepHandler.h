#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

// Points at the exchange's close button (opening the exchange first if it is
// hidden); closing the window completes the step.
class TutorialTier2CurrencyCloseStepHandler : public TutorialWindowButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::Tier2CurrencyClose;
    TutorialTier2CurrencyCloseStepHandler() : TutorialWindowButtonStepHandler(FixedStep) {}
};

}  // namespace game
