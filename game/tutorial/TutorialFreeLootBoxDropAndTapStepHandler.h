#pragma once
#include "game/tutorial/TutorialTapLootBoxStepHandler.h"

namespace game {

// Drops a level-2 creature in a free box on the board and points at it;
// opening any box completes the step.
//
// The step starts over after a restart, and the creature it dropped comes back
// already open: dropping again would hand out one more free creature per
// restart. Two level-2 creatures on the board (the first merge's and the
// drop's) mean the drop already happened, so the step then completes at once.
class TutorialFreeLootBoxDropAndTapStepHandler : public TutorialTapLootBoxStepHandler {
public:
    static constexpr int DroppedGameItemLevel = 2;

    using TutorialTapLootBoxStepHandler::TutorialTapLootBoxStepHandler;

    void StartStep() override;
};

}  // namespace game
