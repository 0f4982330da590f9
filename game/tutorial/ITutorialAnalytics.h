#pragma once
#include "game/core/TutorialSteps.h"

namespace game {

// What the tutorial reports to analytics. The analytics service sits below the
// tutorial and decides itself which steps produce an event; the composition
// root hands in an adapter over it.
class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void SendTutorialStepCompleted(TutorialSteps tutorialStep) = 0;
    virtual void SendTutorialFullCompletion() = 0;
};

}  // namespace game
