#pragma once
#include "game/tutorial/ITutorialAnalytics.h"

namespace game {

class AnalyticsManager;

// The tutorial's reports through the game's analytics service, which picks
// the steps that make an event.
class AnalyticsTutorialReports final : public ITutorialAnalytics {
public:
    explicit AnalyticsTutorialReports(AnalyticsManager& analyticsManager) : _analyticsManager(analyticsManager) {}

    void SendTutorialStepCompleted(TutorialSteps tutorialStep) override;
    void SendTutorialFullCompletion() override;

private:
    AnalyticsManager& _analyticsManager;
};

}  // namespace game
