#pragma once
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

namespace game {

// Slides a switch's knob to the side of its state: right when on, left when off. The
// toggle's state is also set without notification (when a window shows the saved
// switches), so the knob reads the state every frame rather than waiting for an event.
class SwitchKnob : public engine::Component {
public:
    SwitchKnob(const engine::Toggle& toggle, engine::RectTransform& knob, float inset)
        : _toggle(toggle), _knob(knob), _inset(inset) {}

protected:
    void LateUpdate() override;

private:
    const engine::Toggle& _toggle;
    engine::RectTransform& _knob;
    float _inset;
    int _shownState = -1;
};

}  // namespace game
