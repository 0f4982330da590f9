#pragma once
#include <optional>

#include "game/tutorial/TutorialStepHandler.h"

namespace game {

class ITutorialBoard;
struct TutorialBoardCell;

// Frames the first cell whose creature is still in its box and pulses the
// hand on it; opening any box completes the step. With no closed box on the
// board there is nothing to show: the step completes at once.
class TutorialTapLootBoxStepHandler : public TutorialStepHandler {
public:
    explicit TutorialTapLootBoxStepHandler(TutorialSteps step) : _tutorialStep(step) {}

    void Construct(TutorialManager& tutorialManager, ITutorialBoard& board);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;

protected:
    // Points at the box on the given cell, or at the first closed box; without
    // one the step has nothing to show: logged and completed at once.
    void FocusLootBox(std::optional<int> cellIndex);

    ITutorialBoard* _board = nullptr;

private:
    TutorialSteps _tutorialStep;
};

}  // namespace game
