#pragma once
#include "game/tutorial/TutorialMainScreenButtonStepHandler.h"

namespace game {

// Points at the tier-2 currency pill, the exchange's button; its tap completes
// the step. Completing closes every popup: the next step opens the exchange
// itself, over nothing else.
class TutorialTier2CurrencyBuyStepHandler : public TutorialMainScreenButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::Tier2CurrencyBuyButton;
    TutorialTier2CurrencyBuyStepHandler() : TutorialMainScreenButtonStepHandler(FixedStep) {}

protected:
    void OnStepCompleted() override { CloseAllPopups(); }
};

}  // namespace game
