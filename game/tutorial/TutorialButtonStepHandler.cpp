#include "game/tutorial/TutorialButtonStepHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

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
    _listenedButton = nullptr;
    FrameTargetButton();
}

bool TutorialButtonStepHandler::FrameTargetButton() {
    PrepareScreen();
    if (!IsActive) return false;  // preparing found nothing to show and completed the step
    engine::Button* button = FindTargetButton();
    const bool visible = button && button->GetGameObject()->ActiveInHierarchy();
    if (!visible || (SkipDisabledButton && !button->IsInteractable())) {
        const std::string what = !button ? "" : !visible ? "visible " : "pressable ";
        engine::Log::Warning("Tutorial step " + TutorialStepName(TutorialStep()) + " has no " + what +
                             "button to point at. Skipping.");
        CompleteStep();
        return false;
    }
    _targetButton = button;
    if (_listenedButton != button) {
        _listenedButton = button;
        ListenForCompletion(*button);
    }
    FocusAndPulse(*button->GetGameObject());
    return true;
}

void TutorialButtonStepHandler::ListenForCompletion(engine::Button& targetButton) {
    KeepUntilCompleted(targetButton.OnClick.Subscribe([this] { CompleteStep(); }));
}

}  // namespace game
