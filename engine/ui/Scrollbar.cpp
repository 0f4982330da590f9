/*
 * Turns a value and a handle size, both kept in 0..1, into anchors for the handle. Value changes
 * pass through one private setter that clamps, moves the handle and then notifies. Pointer input
 * goes the opposite way, from screen position through the bar's local rectangle to a value.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
    _size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 1.0f;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    const bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    // Raised last, so a listener sees the new value and handle; setting an equal value raises
    // nothing.
    if (changed && notify) OnValueChanged.Raise(_value);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handle.Get();
    if (!handle) return;
    // The start moves only over the length the handle leaves free: value 0.5 with size 0.2 spans
    // 0.4 to 0.6.
    const float start = _value * (1.0f - _size);
    if (_direction == Direction::LeftToRight) {
        handle->SetAnchors({start, 0.0f}, {start + _size, 1.0f});
    } else {
        handle->SetAnchors({0.0f, start}, {1.0f, start + _size});
    }
}

void Scrollbar::SetFromPointer(const PointerEventData& eventData) {
    const auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect || !IsInteractable()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*rect, eventData.position, eventData.worldCamera, local)) return;
    const Rect r = rect->GetRect();
    const bool horizontal = _direction == Direction::LeftToRight;
    const float span = (horizontal ? r.width : r.height) * (1.0f - _size);
    // A handle filling the bar has no travel to divide by.
    if (span <= 0.0f) return;
    // The pointer holds the handle by its middle.
    const float handleHalf = (horizontal ? r.width : r.height) * _size * 0.5f;
    const float along = horizontal ? local.x - r.x : local.y - r.y;
    // On a 200 unit bar with size 0.2, pressing at 100 gives (100 - 20) / 160 = 0.5.
    SetValue((along - handleHalf) / span);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

}  // namespace engine
