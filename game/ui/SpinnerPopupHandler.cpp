/*
 * Shows a full-screen blocker with a turning icon and fades it through a canvas group.
 * StartSpinner activates the root, fades in and may arm a timed stop; StopSpinner fades out and
 * ends in HideSpinner, which switches the root off and cancels the timer. The timed stop takes the
 * same path through StopSpinner.
 */
#include "game/ui/SpinnerPopupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

SpinnerPopupHandler* SpinnerPopupHandler::Build(engine::GameObject& parent, const Theme& theme) {
    // The handler sits on the parent, not on the spinner's root, so switching the root off leaves
    // the object that runs the routines active.
    auto* handler = parent.AddComponent<SpinnerPopupHandler>();
    engine::GameObject* root = UiLayout::Stretched(parent, "Spinner");
    root->AddComponent<engine::Image>(nullptr, theme.Colors.Backdrop);  // blocks every tap while shown
    handler->MainCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    handler->SpinnerObject = UiLayout::Place(*root, "SpinnerObject", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180.0f, 180.0f});
    UiLayout::Icon(*handler->SpinnerObject, theme, "icon_time_warp", theme.Colors.Money);
    // Endless half turns a second, each added to where the last ended.
    handler->_turning = engine::Tweens::LocalRotate(handler->SpinnerObject->GetTransform(), -180.0f, 1.0f)
                            .SetRelative()
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Incremental);
    root->SetActive(false);
    return handler;
}

bool SpinnerPopupHandler::IsShown() const { return MainCanvasGroup && MainCanvasGroup->GetGameObject()->ActiveSelf(); }

void SpinnerPopupHandler::StartSpinner(int secondsMaxShow) {
    if (!MainCanvasGroup) return;
    engine::GameObject* root = MainCanvasGroup->GetGameObject();
    root->SetActive(true);
    // Both fades drive the same alpha, so the old one must end first. The new one starts from the
    // current alpha, and a start during a fade-out turns back smoothly.
    if (_fade.IsActive()) _fade.Kill();
    _fade = engine::Tweens::Fade(*root, [this] { return MainCanvasGroup->Alpha(); },
                                 [this](float a) { MainCanvasGroup->SetAlpha(a); }, 1.0f, FadeSeconds);
    if (secondsMaxShow > 0) {
        // After StartSpinner(30), a call with 0 leaves the 30-second stop running, while a call
        // with 5 restarts the count at 5.
        StopRoutine(_automaticStop);
        _automaticStop = StartRoutine(StopAfter(secondsMaxShow));
    }
}

// The root stays active during the fade, so IsShown remains true for another FadeSeconds.
void SpinnerPopupHandler::StopSpinner() {
    if (!MainCanvasGroup) return;
    if (_fade.IsActive()) _fade.Kill();
    _fade = engine::Tweens::Fade(*MainCanvasGroup->GetGameObject(), [this] { return MainCanvasGroup->Alpha(); },
                                 [this](float a) { MainCanvasGroup->SetAlpha(a); }, 0.0f, FadeSeconds)
                .OnComplete([this] { HideSpinner(); });
}

void SpinnerPopupHandler::HideSpinner() {
    // Without this, a timer from this showing could cut a later one short.
    StopRoutine(_automaticStop);
    if (MainCanvasGroup) MainCanvasGroup->GetGameObject()->SetActive(false);
}

engine::Routine SpinnerPopupHandler::StopAfter(int seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    StopSpinner();
}

}  // namespace game
