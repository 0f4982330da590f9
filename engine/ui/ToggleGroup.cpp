/*
 * Holds a list of toggles and switches the rest off when one reports that it is on.
 * Toggle::SetGroup fills the list, and Toggle::Set reports here before it raises its own event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const auto& t : _toggles) {
        if (t.Get() == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Walks a copy, because a listener called below may register or unregister toggles and so
    // change _toggles during the loop.
    for (const auto& ref : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->IsOn()) continue;
        // The silent setter passes the keep-one-on guard in Toggle::Set, which applies only when
        // notifying, so the event is raised separately.
        t->SetIsOnWithoutNotify(false);
        t->OnValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : _toggles) {
        if (Toggle* t = ref.Get(); t && t->IsOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = _allowSwitchOff;
    // SetIsOn notifies, so without this the guard in Toggle::Set would keep the last lit toggle
    // on.
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    _allowSwitchOff = allow;
}

}  // namespace engine
