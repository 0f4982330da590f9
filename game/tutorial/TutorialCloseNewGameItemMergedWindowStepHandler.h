#pragma once
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace engine {
class GameObject;
}

namespace game {

// Frames the new-best-creature window after a tutorial merge; closing it
// completes the step. When the window is not open as the step starts (the
// merge made no new best creature, or the game was restarted), there is
// nothing to close and the step completes at once.
class TutorialCloseNewGameItemMergedWindowStepHandler : public TutorialStepHandler {
public:
    explicit TutorialCloseNewGameItemMergedWindowStepHandler(TutorialSteps step) : _tutorialStep(step) {}

    // mergeWindowPanel: the window's panel, visible while the window is open.
    void Construct(TutorialManager& tutorialManager, engine::GameObject* mergeWindowPanel);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;

private:
    TutorialSteps _tutorialStep;
    engine::Ref<engine::GameObject> _mergeWindowPanel;
};

}  // namespace game
