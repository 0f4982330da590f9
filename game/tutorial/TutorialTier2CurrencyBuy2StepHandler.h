#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

// Points at the exchange's buy button with an amount of one (the exchange is
// opened first if it is hidden); pressing it completes the step. A player who
// cannot pay for one finds the button disabled: the step is skipped with a
// warning rather than leaving them under the panel.
class TutorialTier2CurrencyBuy2StepHandler : public TutorialWindowButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::Tier2CurrencyBuyButton2;
    TutorialTier2CurrencyBuy2StepHandler() : TutorialWindowButtonStepHandler(FixedStep) { SkipDisabledButton = true; }
};

}  // namespace game
