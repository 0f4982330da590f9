/*
 * Drops a creature through the board and passes the cell it landed in to FocusLootBox, unless
 * enough creatures of that level show that the drop was already made.
 */
#include "game/tutorial/TutorialFreeLootBoxDropAndTapStepHandler.h"

#include "engine/core/Log.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TutorialBoardQueries.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

void TutorialFreeLootBoxDropAndTapStepHandler::StartStep() {
    Activate();
    if (TutorialBoardQueries::CountOfLevel(_board->ParkingPlatforms(), DroppedGameItemLevel) >= 2) {
        engine::Log::Info("Tutorial step " + TutorialStepName(TutorialStep()) +
                          ": the free creature is already on the board. Nothing dropped.");
        CompleteStep();
        return;
    }
    // Subscribed before the drop, so the step is already listening when the new box appears.
    KeepUntilCompleted(_tutorialManager->OnLootBoxOpened.Subscribe([this](IGameItemInfo&) { CompleteStep(); }));
    const auto cell = _board->SpawnNewGameItemByLevel(DroppedGameItemLevel, LootBoxTier::Tier1, false);
    if (!cell) {
        engine::Log::Error("Error during tutrial step " + TutorialStepName(TutorialStep()) +
                           ". There are no LootBoxes to open. Should be at least 1.");
        // Without a cell there is nothing to point at, so the step completes and doesn't hold up
        // the chain.
        CompleteStep();
        return;
    }
    FocusLootBox(cell);
}

}  // namespace game
