/*
 * Each frame compares the toggle's state with the side last shown and moves the knob only on a
 * change.
 */
#include "game/ui/SwitchKnob.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h needs it complete

namespace game {

void SwitchKnob::LateUpdate() {
    const int state = _toggle.IsOn() ? 1 : 0;
    // The initial -1 equals neither state, so the first frame places the knob.
    if (state == _shownState) return;
    _shownState = state;
    const float side = state ? 1.0f : 0.0f;
    // Anchor and pivot move to the same edge, so the inset is the gap between knob and track: with
    // 8, x is -8 when on and 8 when off.
    _knob.SetAnchors({side, 0.5f}, {side, 0.5f});
    _knob.SetPivot({side, 0.5f});
    _knob.SetAnchoredPosition({state ? -_inset : _inset, 2.0f});
}

}  // namespace game
