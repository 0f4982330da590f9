/*
 * Gives tutorial steps their shared life cycle and their use of the focus panel and hand. Activate
 * begins a step, CompleteStep ends it and reports to the manager, and subscriptions given to
 * KeepUntilCompleted are held in between. ConstructStepHandler has to run first, as the panel,
 * hand and manager come from it.
 */
#include "game/tutorial/TutorialStepHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

void TutorialStepHandler::ConstructStepHandler(TutorialManager& tutorialManager) {
    _tutorialManager = &tutorialManager;
    _darkPanel = tutorialManager.DarkPanel;
    _swipeCursor = tutorialManager.SwipeCursor;
}

void TutorialStepHandler::Activate() {
    GetGameObject()->SetActive(true);
    IsActive = true;
}

void TutorialStepHandler::KeepUntilCompleted(engine::Subscription subscription) {
    _stepSubscriptions.push_back(std::move(subscription));
}

void TutorialStepHandler::PulseCursorAt(engine::Vector2 screenPoint) {
    if (!_swipeCursor) return;
    // The earlier tween is ended first, so it does not go on driving the same hand.
    _cursorTween.Kill();
    _cursorTween = TutorialCursor::Pulse(*_swipeCursor, screenPoint, 1.0f, 0.0f);
}

void TutorialStepHandler::SlideCursor(engine::Vector2 from, engine::Vector2 to) {
    if (!_swipeCursor) return;
    _cursorTween.Kill();
    _cursorTween = TutorialCursor::Slide(*_swipeCursor, from, to);
}

void TutorialStepHandler::HideFocusAndCursor() {
    if (_darkPanel) _darkPanel->Hide();
    if (_swipeCursor) TutorialCursor::Hide(*_swipeCursor, _cursorTween);
}

void TutorialStepHandler::FocusAndPulse(engine::GameObject& target) {
    engine::Image* image = target.GetComponent<engine::Image>();
    if (_darkPanel) {
        _darkPanel->SetUpFromTarget(image ? image->GetGameObject() : &target);
        _darkPanel->Show();
    }
    // An element without an image still gets the panel, but no hand.
    if (image) {
        if (const auto at = TutorialCursor::ScreenPointOfImage(*image)) PulseCursorAt(*at);
    }
}

void TutorialStepHandler::SkipMissing(const char* what) {
    engine::Log::Warning("Tutorial step " + TutorialStepName(TutorialStep()) + " has no " + what +
                         " in the scene. Skipping.");
    // This does nothing on an inactive handler, so callers run Activate before SkipMissing.
    CompleteStep();
}

void TutorialStepHandler::RetestWhenNewGameItemWindowCloses(std::function<void()> test) {
    KeepUntilCompleted(_tutorialManager->OnNewGameItemMergedWindowClosed.Subscribe(std::move(test)));
}

void TutorialStepHandler::CompleteStep() {
    if (!IsActive) return;
    GetGameObject()->SetActive(false);
    // Cleared before the calls below, so a trigger they set off returns at the test above.
    IsActive = false;
    _stepSubscriptions.clear();
    HideFocusAndCursor();
    OnStepCompleted();
    // Told last: if the manager starts another step inside this call, the hiding above cannot wipe
    // that step's panel or hand.
    if (_tutorialManager) _tutorialManager->StepCompleted(TutorialStep());
}

}  // namespace game
