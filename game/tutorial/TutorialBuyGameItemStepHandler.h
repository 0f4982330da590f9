#pragma once
#include "engine/core/Event.h"
#include "game/tutorial/TutorialButtonStepHandler.h"

namespace engine {
class Button;
}

namespace game {

// Frames the main screen's buy button and pulses the hand on it; the next
// creature bought completes the step (a tap without money buys nothing).
class TutorialBuyGameItemStepHandler : public TutorialButtonStepHandler {
public:
    explicit TutorialBuyGameItemStepHandler(TutorialSteps step) : TutorialButtonStepHandler(step) {}

    // onNewGameItemBought: the player state's purchase event.
    void Construct(TutorialManager& tutorialManager, engine::Button& buyButton, engine::Event<>& onNewGameItemBought);

protected:
    void ListenForCompletion(engine::Button& buyButton) override;

private:
    engine::Event<>* _onNewGameItemBought = nullptr;
};

}  // namespace game
