/*
 * Holds a value inside a range and shows it through the anchors of a fill and a handle rectangle.
 * Setters, range changes and pointer input all end in one private setter, which limits and rounds
 * the value, updates the visuals and then notifies. Drawing and pointer reading share the
 * normalized 0..1 form, and both mirror it for the reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Accepts the limits in either order. The current value is pulled into the new range and listeners
// hear of it if it moved: value 0 with range 5..10 becomes 5.
void Slider::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    _min = min;
    _max = max;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// An empty range reads as 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { Set(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f), true); }

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    // Must precede the clamp, which lets NaN through.
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(_value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    // Only one edge moves. With n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed; the
    // other axis stays fully stretched.
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        if (reversed) lo = 1.0f - n; else hi = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        // Both anchors coincide along the slider, so the handle keeps its own length there and is
        // centred on a point.
        const float at = reversed ? 1.0f - n : n;
        handle->SetAnchors(horizontal ? Vector2{at, 0.0f} : Vector2{0.0f, at},
                           horizontal ? Vector2{at, 1.0f} : Vector2{1.0f, at});
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    const auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect || !IsInteractable()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*rect, eventData.position, eventData.worldCamera, local)) return;
    const Rect r = rect->GetRect();
    const bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    if (span <= 0.0f) return;
    float n = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    // Mirrors the drawing: 50 units into a 200 unit slider is 0.25, or 0.75 from the other end.
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

}  // namespace engine
