/*
 * Keeps a switch's state, its mark graphic and its group in step. Clicks and both public setters
 * end in Set, which stores the state, refreshes the mark, lets the group turn the other toggles
 * off and only then raises OnValueChanged. Listeners therefore hear the others' false before this
 * toggle's true.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = _group.Get();
    // The last toggle of a group that must keep one on cannot be switched off.
    if (!on && _isOn && group && !group->AllowSwitchOff() && notify) {
        bool anotherOn = false;
        for (Toggle* t : group->ActiveToggles()) anotherOn |= t != this;
        if (!anotherOn) return;
    }
    // Setting the state it already has ends here, without touching the group or raising an event.
    if (_isOn == on) return;
    _isOn = on;
    UpdateMark();
    if (on && group) group->NotifyToggleOn(this);
    if (notify) OnValueChanged.Raise(on);
}

void Toggle::SetMarkGraphic(Graphic* graphic) {
    _graphic = graphic;
    UpdateMark();
}

void Toggle::UpdateMark() {
    if (Graphic* mark = _graphic.Get()) mark->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = group;
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the group switches off its other lit toggles.
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(this);
}

}  // namespace engine
