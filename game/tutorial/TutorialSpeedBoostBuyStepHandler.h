#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

class PlayerInfoController;

// Points at the speed-boost window's crystal button once the player can pay
// for it: nothing shows until they have the crystals and the level (tested
// again on every level-up and crystal change); then the window is opened if
// hidden, the others closed, and pressing the button completes the step.
class TutorialSpeedBoostBuyStepHandler : public TutorialWindowButtonStepHandler {
public:
    static constexpr int HardCurrencyRequired = 10;
    static constexpr int PlayerLevelRequired = 3;

    explicit TutorialSpeedBoostBuyStepHandler(TutorialSteps step) : TutorialWindowButtonStepHandler(step) {}

    // playerInfo may be null: the requirements then count as met.
    void Construct(TutorialManager& tutorialManager, ITutorialWindow* speedBoostWindow, MainUiCanvasHandler* mainScreen,
                   PlayerInfoController* playerInfo);

    void StartStep() override;
    bool CheckIfCanStartTutorialStep() const;

private:
    void DoStartStep();

    PlayerInfoController* _playerInfo = nullptr;
};

}  // namespace game
