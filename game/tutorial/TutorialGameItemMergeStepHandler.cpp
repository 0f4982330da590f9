/*
 * Runs a tutorial step that asks for a merge. StartStep subscribes to the manager's merge event
 * and looks for a pair; when the board has none, it logs an error and looks again after each
 * purchase or opened box. TryFramePair does the showing, with the dark panel around both cells and
 * the hand sliding between them. The step becomes active only once a pair is found, and the
 * retries use that flag to stop looking.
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
                                                 int gameItemLevelsCount, engine::Event<>* onNewGameItemBought) {
    ConstructStepHandler(tutorialManager);
    _board = &board;
    _gameItemLevelsCount = gameItemLevelsCount;
    _onNewGameItemBought = onNewGameItemBought;
}

void TutorialGameItemMergeStepHandler::StartStep() {
    // Any merge counts once the step shows its pair.
    KeepUntilCompleted(_tutorialManager->OnGameItemMerged.Subscribe([this](IGameItemInfo&) { CompleteStep(); }));
    if (TryFramePair()) return;
    engine::Log::Error("Error during tutrial step " + TutorialStepName(TutorialStep()) +
                       ". There are not enough GameItems to merge. Should be at least 2.");
    // The step stays open; what puts a creature on the board may bring the pair.
    const auto retry = [this] {
        // Once a pair is framed, later purchases and boxes must not move the panel or restart the
        // hand.
        if (!IsActive) TryFramePair();
    };
    if (_onNewGameItemBought) KeepUntilCompleted(_onNewGameItemBought->Subscribe(retry));
    KeepUntilCompleted(_tutorialManager->OnLootBoxOpened.Subscribe([retry](IGameItemInfo&) { retry(); }));
}

bool TutorialGameItemMergeStepHandler::TryFramePair() {
    const auto cells = _board->ParkingPlatforms();
    // The pair holds indices into this very list, so both must come from the same call to
    // ParkingPlatforms.
    const auto pair = TutorialBoardQueries::FindMergePair(cells, _gameItemLevelsCount);
    if (!pair) return false;
    Activate();
    const TutorialBoardCell& first = cells[pair->first];
    const TutorialBoardCell& second = cells[pair->second];
    // Starting at the first cell's centre keeps unrelated points out of the box. Cells spanning x
    // 0 to 1 and 3 to 4 give a hole from 0 to 4, including whatever lies between them.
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
    // If either cell has no screen point, the hand is left out but the pair still counts as
    // framed.
    if (from && to) SlideCursor(*from, *to);
    return true;
}

}  // namespace game
