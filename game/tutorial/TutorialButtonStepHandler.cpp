/*
 * Drives a step built around one button, in a fixed order: activate, prepare the screen, resolve
 * the button, subscribe to what completes it, then frame it and show the hand. The Construct
 * overloads fill the two sources FindTargetButton picks from.
 */
#include "game/tutorial/TutorialButtonStepHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

// Clears the lookup, because FindTargetButton prefers it and an earlier one would otherwise
// override this button.
void TutorialButtonStepHandler::Construct(TutorialManager& tutorialManager, engine::Button& targetButton) {
    ConstructStepHandler(tutorialManager);
    _givenButton = &targetButton;
    _findTargetButton = nullptr;
}

void TutorialButtonStepHandler::Construct(TutorialManager& tutorialManager, ButtonLookup findTargetButton) {
    ConstructStepHandler(tutorialManager);
    _givenButton = nullptr;
    _findTargetButton = std::move(findTargetButton);
}

engine::Button* TutorialButtonStepHandler::FindTargetButton() const {
    return _findTargetButton ? _findTargetButton() : _givenButton.Get();
}

void TutorialButtonStepHandler::StartStep() {
    Activate();
    PrepareScreen();
    engine::Button* button = FindTargetButton();
    if (!button || !button->GetGameObject()->ActiveInHierarchy()) {
        engine::Log::Warning("Tutorial step " + TutorialStepName(TutorialStep()) + " has no " +
                             (button ? "visible " : "") + "button to point at. Skipping.");
        CompleteStep();
        return;
    }
    // Kept for TargetButton(); a skipped start leaves the previous value.
    _targetButton = button;
    ListenForCompletion(*button);
    // The hand needs an Image on the button's own object: without one the panel is still given the
    // button, but no hand appears.
    engine::Image* image = button->GetComponent<engine::Image>();
    if (_darkPanel) {
        _darkPanel->SetUpFromTarget(image ? image->GetGameObject() : button->GetGameObject());
        _darkPanel->Show();
    }
    if (image) {
        if (const auto at = TutorialCursor::ScreenPointOfImage(*image)) PulseCursorAt(*at);
    }
}

void TutorialButtonStepHandler::ListenForCompletion(engine::Button& targetButton) {
    KeepUntilCompleted(targetButton.OnClick.Subscribe([this] { CompleteStep(); }));
}

}  // namespace game
