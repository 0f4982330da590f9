#pragma once
#include "engine/core/Event.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace game {

class ITutorialBoard;

// Frames two creatures that can merge and slides the hand from the second to
// the first; any merge completes the step.
//
// The pair is the first two occupied cells whose creatures share a level
// below the top one, the same rule as the idle merge tip. Framing simply the
// first two occupied cells could frame a level-1 and a level-2 creature: a
// drop only swaps them, everything else is under the panel, and a restart
// replays the same step on the same board, so the game would be locked.
// Without such a pair nothing is framed (logged) and the step waits: each
// creature bought and each box opened may bring the pair, so both test again.
class TutorialGameItemMergeStepHandler : public TutorialStepHandler {
public:
    explicit TutorialGameItemMergeStepHandler(TutorialSteps step) : _tutorialStep(step) {}

    // gameItemLevelsCount: the configured creature levels (the top one cannot merge).
    // onNewGameItemBought: the player state's purchase event, when there is one.
    void Construct(TutorialManager& tutorialManager, ITutorialBoard& board, int gameItemLevelsCount,
                   engine::Event<>* onNewGameItemBought = nullptr);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;

private:
    // Frames the pair if the board has one; false when it has none.
    bool TryFramePair();

    TutorialSteps _tutorialStep;
    ITutorialBoard* _board = nullptr;
    int _gameItemLevelsCount = 0;
    engine::Event<>* _onNewGameItemBought = nullptr;
};

}  // namespace game
