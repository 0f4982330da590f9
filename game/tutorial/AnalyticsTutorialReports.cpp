/*
 * Forwards both tutorial reports unchanged to the analytics manager, held by reference, so the
 * manager must outlive this adapter.
 */
#include "game/tutorial/AnalyticsTutorialReports.h"

#include "game/services/AnalyticsManager.h"

namespace game {

void AnalyticsTutorialReports::SendTutorialStepCompleted(TutorialSteps tutorialStep) {
    _analyticsManager.SendTutorialStepCompleted(tutorialStep);
}

void AnalyticsTutorialReports::SendTutorialFullCompletion() { _analyticsManager.SendTutorialFullCompletion(); }

}  // namespace game
