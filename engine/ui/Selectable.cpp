/*
 * Derives a state from the interactable flag, the canvas groups and the press, and tints the
 * target graphic to match. Changes made here reapply the tint at once; the per-frame call in
 * LateUpdate picks up canvas group changes, which send no signal to this class.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // Dropped here so that enabling the widget again doesn't show an old press.
    if (!value) _pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the last tint, since nothing here updates it any more.
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTintColor(Color::White());
    _targetGraphic = graphic;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyTint();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    switch (CurrentState()) {
        case State::Normal: graphic->SetTintColor(_colors.normal); break;
        case State::Pressed: graphic->SetTintColor(_colors.pressed); break;
        case State::Disabled: graphic->SetTintColor(_colors.disabled); break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

// Clears the press even when interaction was switched off while the pointer was down.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTint();
}

}  // namespace engine
