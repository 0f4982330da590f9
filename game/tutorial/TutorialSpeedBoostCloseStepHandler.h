#pragma once
#include "game/tutorial/TutorialWindowButtonStepHandler.h"

namespace game {

class PlayerInfoController;

// Points at the speed-boost window's close button; closing the window
// completes the step. A window already closed completes it at once. Either way
// the player is given crystals for the next boost.
class TutorialSpeedBoostCloseStepHandler : public TutorialWindowButtonStepHandler {
public:
    static constexpr int HardCurrencyReward = 10;

    explicit TutorialSpeedBoostCloseStepHandler(TutorialSteps step) : TutorialWindowButtonStepHandler(step) {
        OpenWindowIfHidden = false;
    }

    // playerInfo may be null (no reward then).
    void Construct(TutorialManager& tutorialManager, ITutorialWindow* speedBoostWindow, MainUiCanvasHandler* mainScreen,
                   PlayerInfoController* playerInfo);

protected:
    void OnStepCompleted() override;

private:
    PlayerInfoController* _playerInfo = nullptr;
};

}  // namespace game
