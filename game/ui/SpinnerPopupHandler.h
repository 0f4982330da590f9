#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ads/ISpinnerPopup.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

struct Theme;

// The blocking spinner while a video loads: fades in and out, and stops by
// itself after a limit so that a lost answer never locks the screen.
class SpinnerPopupHandler : public engine::Component, public ISpinnerPopup {
public:
    static constexpr float FadeSeconds = 0.7f;

    static SpinnerPopupHandler* Build(engine::GameObject& parent, const Theme& theme);

    // secondsMaxShow > 0 replaces an earlier automatic stop; 0 keeps it.
    void StartSpinner(int secondsMaxShow) override;
    void StopSpinner() override;
    void HideSpinner();
    bool IsShown() const;

    engine::GameObject* SpinnerObject = nullptr;
    engine::CanvasGroup* MainCanvasGroup = nullptr;

private:
    engine::Routine StopAfter(int seconds);

    engine::Tween _fade;
    engine::Tween _turning;
    engine::RoutineHandle _automaticStop;
};

}  // namespace game
