#pragma once
#include "engine/core/Event.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace engine {
class Button;
}

namespace game {

// Frames the main screen's buy button and pulses the hand on it; the next
// creature bought completes the step.
class TutorialBuyGameItemStepHandler : public TutorialStepHandler {
public:
    explicit TutorialBuyGameItemStepHandler(TutorialSteps step) : _tutorialStep(step) {}

    // onNewGameItemBought: the player state's purchase event.
    void Construct(TutorialManager& tutorialManager, engine::Button& buyButton, engine::Event<>& onNewGameItemBought);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;

private:
    TutorialSteps _tutorialStep;
    engine::Button* _buyButton = nullptr;
    engine::Event<>* _onNewGameItemBought = nullptr;
};

}  // namespace game
