#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A handle of `size` (fraction of the bar) at `value` (0..1) along the bar;
// dragging or pressing moves it. A ScrollRect keeps both in step with its content.
class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    void SetSize(float size);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float _value = 0.0f;
    float _size = 0.2f;
    Direction _direction = Direction::BottomToTop;
    Ref<RectTransform> _handle;
};

}  // namespace engine
