#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (_punchScale > 0.0f && GetTransform()) {
        // A punch always returns to its start: finishing the old one first keeps
        // quick repeated taps from stacking the scale.
        if (_punch.IsActive()) _punch.Kill(true);
        _punch = Tweens::PunchScale(*GetTransform(), {_punchScale, _punchScale, 0.0f}, _punchSeconds, 6, 0.5f);
    }
    OnClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
