#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between min and max set by pressing or dragging along the slider's
// rectangle; the fill rectangle stretches to the value and the handle sits on it.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace engine
