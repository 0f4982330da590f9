#pragma once
#include <vector>

#include "game/persistence/TutorialStepSaveEntryDto.h"

namespace game {

// The whole tutorial marked as finished, which the migration gives to players
// of old builds. The tutorial manager owns the step order and lives in a module
// above this one.
class ICompletedTutorialListProvider {
public:
    virtual ~ICompletedTutorialListProvider() = default;
    virtual std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const = 0;
};

}  // namespace game
