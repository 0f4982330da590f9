#pragma once
#include <map>
#include <vector>

#include "game/core/TutorialSteps.h"
#include "game/persistence/ICompletedTutorialListProvider.h"
#include "game/persistence/TutorialStepSaveEntryDto.h"

namespace game {

// Owns the chain of tutorial steps: their order and the finished list.
class TutorialManager : public ICompletedTutorialListProvider {
public:
    TutorialManager();

    // Order (from 1) -> step. Not the enumeration order: the two tournament
    // steps come right after the flying-bonus steps.
    std::map<int, TutorialSteps> TutorialStepsOrder;

    // One completed entry per order 1, 2, 3 ... as long as the order has one.
    std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override;
};

}  // namespace game
