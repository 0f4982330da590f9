/*
 * Points the focus panel and the hand at a boxed creature and waits for a box to be opened.
 * StartStep subscribes first and then focuses, and the focusing itself can end the step when there
 * is no box to show.
 */
#include "game/tutorial/TutorialTapLootBoxStepHandler.h"

#include "engine/core/Log.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TutorialBoardQueries.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

void TutorialTapLootBoxStepHandler::Construct(TutorialManager& tutorialManager, ITutorialBoard& board) {
    ConstructStepHandler(tutorialManager);
    _board = &board;
}

void TutorialTapLootBoxStepHandler::StartStep() {
    Activate();
    // Must precede FocusLootBox, which may complete the step at once and clear the subscriptions.
    // Made afterwards, this one would stay behind on a finished step.
    KeepUntilCompleted(_tutorialManager->OnLootBoxOpened.Subscribe([this](IGameItemInfo&) { CompleteStep(); }));
    FocusLootBox(std::nullopt);
}

void TutorialTapLootBoxStepHandler::FocusLootBox(std::optional<int> cellIndex) {
    const auto cells = _board->ParkingPlatforms();
    // A missing or out-of-range index falls back to the search. With 12 cells, 0 to 11 are taken
    // as given, while -1 and 12 lead to the first closed box.
    const auto index = cellIndex && *cellIndex >= 0 && *cellIndex < static_cast<int>(cells.size())
                           ? cellIndex
                           : TutorialBoardQueries::FirstClosedLootBox(cells);
    if (!index) {
        engine::Log::Error("Error during tutrial step " + TutorialStepName(TutorialStep()) +
                           ". There are no LootBoxes to open. Should be at least 1.");
        CompleteStep();
        return;
    }
    const FocusBounds& box = cells[*index].Bounds;
    if (_darkPanel) {
        _darkPanel->SetUpFromBounds(box);
        _darkPanel->Show();
    }
    // Without a screen point the hand stays as it was, but the panel still frames the box.
    if (const auto at = TutorialCursor::ScreenPointOfWorld(*GetScene(), box.Center)) PulseCursorAt(*at);
}

}  // namespace game
