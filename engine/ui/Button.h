#pragma once
#include "engine/core/Event.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises OnClick for a tap while interactable; optionally punches its scale
// as feedback.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    // 0 turns the punch off.
    float PunchScale() const { return _punchScale; }
    void SetPunchScale(float amount, float seconds = 0.2f) {
        _punchScale = amount;
        _punchSeconds = seconds;
    }

    // What a tap does; also callable from code (tutorial steps, tests).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

private:
    float _punchScale = 0.0f;
    float _punchSeconds = 0.2f;
    Tween _punch;
};

}  // namespace engine
