/*
 * Replaces the base step's tap with the purchase event as the completion signal; Construct must
 * come before StartStep, since ListenForCompletion dereferences the event pointer it stores.
 */
#include "game/tutorial/TutorialBuyGameItemStepHandler.h"

namespace game {

void TutorialBuyGameItemStepHandler::Construct(TutorialManager& tutorialManager, engine::Button& buyButton,
                                               engine::Event<>& onNewGameItemBought) {
    TutorialButtonStepHandler::Construct(tutorialManager, buyButton);
    _onNewGameItemBought = &onNewGameItemBought;
}

void TutorialBuyGameItemStepHandler::ListenForCompletion(engine::Button&) {
    KeepUntilCompleted(_onNewGameItemBought->Subscribe([this] { CompleteStep(); }));
}

}  // namespace game
