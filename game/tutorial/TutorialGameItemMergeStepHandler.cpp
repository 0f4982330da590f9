/*
 * Looks up a pair of cells on the board, encloses both in one box for the dark panel and slides
 * the hand between their centres, while a subscription to the manager's merge event completes the
 * step. Construct has to come before StartStep, which uses both the manager and the board.
 */
#include "game/tutorial/TutorialGameItemMergeStepHandler.h"

#include "engine/core/Log.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TutorialBoardQueries.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

void TutorialGameItemMergeStepHandler::Construct(TutorialManager& tutorialManager, ITutorialBoard& board,
                                                 int gameItemLevelsCount) {
    ConstructStepHandler(tutorialManager);
    _board = &board;
    _gameItemLevelsCount = gameItemLevelsCount;
}

void TutorialGameItemMergeStepHandler::StartStep() {
    // Any merge counts once the step shows its pair.
    KeepUntilCompleted(_tutorialManager->OnGameItemMerged.Subscribe([this](IGameItemInfo&) { CompleteStep(); }));
    const auto cells = _board->ParkingPlatforms();
    const auto pair = TutorialBoardQueries::FindMergePair(cells, _gameItemLevelsCount);
    // The step isn't activated on this path, but the subscription above is already in place, so a
    // merge still calls CompleteStep.
    if (!pair) {
        engine::Log::Error("Error during tutrial step " + TutorialStepName(TutorialStep()) +
                           ". There are not enough GameItems to merge. Should be at least 2.");
        return;
    }
    Activate();
    const TutorialBoardCell& first = cells[pair->first];
    const TutorialBoardCell& second = cells[pair->second];
    // Starts as a point inside the first cell and grows over both: cells spanning x from 0 to 2
    // and from 4 to 6 give a box from 0 to 6.
    FocusBounds box{first.Bounds.Center, {}};
    box.Encapsulate(first.Bounds.Min());
    box.Encapsulate(first.Bounds.Max());
    box.Encapsulate(second.Bounds.Min());
    box.Encapsulate(second.Bounds.Max());
    if (_darkPanel) {
        _darkPanel->SetUpFromBounds(box);
        _darkPanel->Show();
    }
    const auto from = TutorialCursor::ScreenPointOfWorld(*GetScene(), second.Bounds.Center);
    const auto to = TutorialCursor::ScreenPointOfWorld(*GetScene(), first.Bounds.Center);
    // Both points need the main camera; without it the hand isn't started, and the panel stays as
    // set up.
    if (from && to) SlideCursor(*from, *to);
}

}  // namespace game
