/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Dragging, the wheel, the scrollbars and the per-frame motion all work out a wanted position and
 * hand it to SetContentPosition, which moves the content, refreshes the bars and raises the event.
 * Limits are checked in the viewport's local space, where CalculateOffset tells how far a planned
 * move would leave a gap. Drags measure a velocity that StepMotion uses up after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Critically damped spring towards `target`; the usual game smoothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x. For positive time steps it stays between 0 and 1, so a long
    // frame cannot make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    // Falls back to this object's own rectangle when no viewport is set.
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return dynamic_cast<RectTransform*>(GetTransform());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    return viewport ? viewport->GetRect() : Rect{};
}

// The box around the content in viewport space, taken from its world corners so that scale and
// rotation count. It is never smaller than the view.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 p = viewport->WorldToLocal({corner.x, corner.y});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const Rect view = ViewBounds();
    const Vector2 pivot = content->Pivot();
    // A content smaller than the view grows around its pivot, so a short list stays where its pivot puts it.
    if (const float excess = view.width - (x1 - x0); excess > 0.0f) {
        x0 -= excess * pivot.x;
        x1 += excess * (1.0f - pivot.x);
    }
    if (const float excess = view.height - (y1 - y0); excess > 0.0f) {
        // A content 100 high in a view of 300 with pivot 1 gets all 200 added below, so it counts
        // as resting at the top.
        y0 -= excess * pivot.y;
        y1 += excess * (1.0f - pivot.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Gives the correction to add after moving the content by delta so that no gap shows; zero when
// none is needed. With a view from 0 to 300 and content from 0 to 500, a move of +40 leaves a gap
// on the left and returns -40.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (_movementType == MovementType::Unrestricted || !_content) return offset;
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    if (_horizontal) {
        const float min = content.XMin() + delta.x, max = content.XMax() + delta.x;
        if (min > view.XMin()) {
            offset.x = view.XMin() - min;
        } else if (max < view.XMax()) {
            offset.x = view.XMax() - max;
        }
    }
    if (_vertical) {
        const float min = content.YMin() + delta.y, max = content.YMax() + delta.y;
        // The top edge wins for lists that read from the top.
        if (max < view.YMax()) {
            offset.y = view.YMax() - max;
        } else if (min > view.YMin()) {
            offset.y = view.YMin() - min;
        }
    }
    return offset;
}

// Softens a pull past the edge: the result grows ever more slowly and stays below the view size.
// Pulling 100 too far in a view of 300 gives about 46.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its current coordinate, whatever the caller asked for.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    // Stops here when nothing moves, so listeners hear of real changes only.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // The bars are brought up to date before listeners run.
    UpdateScrollbars();
    OnValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    if (!IsActiveAndEnabled() || !viewport || !_content) return;
    // From the press point, so the content stays under the finger across the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPoint(*viewport, eventData.pressPosition, eventData.worldCamera,
                                                       _pointerStartLocal)) {
        return;
    }
    // Every drag step is computed from these two start values and not from the last step, so edge
    // corrections do not add up.
    _contentStartPosition = _content->AnchoredPosition();
    _velocity = {};
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    RectTransform* content = _content.Get();
    if (!_dragging || !viewport || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*viewport, eventData.position, eventData.worldCamera, local)) {
        return;
    }
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // ContentBounds measures the content where it stands now, so the planned move is passed
    // relative to that.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The position has just been pulled back to the edge; this lets part of the pull through
        // again. At 100 too far in a view of 300 the offset is -100, and the content ends up about
        // 46 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

// The velocity is kept, so the content can glide on from here.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(Vector2 wheel) {
    RectTransform* content = _content.Get();
    if (!content || _dragging) return;
    // Turning the wheel away from the user shows what lies above: the content moves down.
    Vector2 delta{_horizontal ? wheel.x * _scrollSensitivity : 0.0f, _vertical ? -wheel.y * _scrollSensitivity : 0.0f};
    // A list that scrolls only vertically also follows a sideways wheel.
    if (!_horizontal && _vertical && delta.y == 0.0f) delta.y = wheel.x * _scrollSensitivity;
    Vector2 position = content->AnchoredPosition() + delta;
    // Applies to Elastic too: the wheel stops at the edge and does not stretch past it.
    if (_movementType != MovementType::Unrestricted) position += CalculateOffset(position - content->AnchoredPosition());
    // Ends a running glide, which would otherwise go on moving the content after the wheel step.
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    // Keeps the first step after enabling from measuring a velocity against an old position.
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() { StepMotion(GetTime().UnscaledDeltaTime()); }

// Advances one frame. When not dragging it moves the content by spring or glide; while dragging it
// only measures the speed, since OnDrag does the moving.
void ScrollRect::StepMotion(float dt) {
    RectTransform* content = _content.Get();
    if (!content || dt <= 0.0f) return;
    const Vector2 start = content->AnchoredPosition();
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? _velocity.x : _velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            // Past an edge the spring takes over this axis, starting from the speed it had; the
            // other axis can still glide.
            if (_movementType == MovementType::Elastic && off != 0.0f) {
                pos = SmoothDamp(pos, pos + off, vel, _elasticity, dt);
                if (std::abs(vel) < 1.0f) vel = 0.0f;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 seconds.
                vel *= std::pow(_decelerationRate, dt);
                // Ends the slow tail of the glide, so the content comes to rest.
                if (std::abs(vel) < 1.0f) vel = 0.0f;
                pos += vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The glide may have run past the edge in this frame, so it is pulled back and loses
            // its speed on the axis that hit.
            const Vector2 clampOffset = CalculateOffset(position - start);
            position += clampOffset;
            if (clampOffset.x != 0.0f) _velocity.x = 0.0f;
            if (clampOffset.y != 0.0f) _velocity.y = 0.0f;
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia && _hasPrevious) {
        const Vector2 now = content->AnchoredPosition();
        const Vector2 newVelocity = (now - _previousPosition) / dt;
        // Blends towards the latest speed, by a fifth at a step of 0.02 seconds. This evens out
        // jumpy input, and a finger held still before release lets the speed fade.
        _velocity = Vector2::LerpUnclamped(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    // Recorded in idle frames too, so a new drag has a position to compare with.
    _previousPosition = content->AnchoredPosition();
    _hasPrevious = true;
}

// 0 is the left or bottom end, 1 the right or top. A view from 0 to 300 over content from -50 to
// 450 gives 50 / 200 = 0.25. An axis where the content fits reports 0.
Vector2 ScrollRect::NormalizedPosition() const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    Vector2 n{};
    if (content.width > view.width) n.x = (view.XMin() - content.XMin()) / (content.width - view.width);
    if (content.height > view.height) n.y = (view.YMin() - content.YMin()) / (content.height - view.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const float hidden = bounds.width - view.width;
    // Nothing is hidden on this axis, so there is nowhere to scroll.
    if (hidden <= 0.0f) return;
    // The reverse of NormalizedPosition: 0.25 of 200 hidden units puts the left edge 50 before the
    // view's.
    const float wantedMin = view.XMin() - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 position = content->AnchoredPosition();
    position.x += wantedMin - bounds.XMin();
    const bool was = _horizontal;
    // SetContentPosition would drop the change on a locked axis, so the axis is opened for this
    // call and then put back.
    _horizontal = true;
    SetContentPosition(position);
    _horizontal = was;
}

// Works like the horizontal version; 1 shows the top of the content, so a list read from the top
// starts there.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const float hidden = bounds.height - view.height;
    if (hidden <= 0.0f) return;
    const float wantedMin = view.YMin() - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 position = content->AnchoredPosition();
    position.y += wantedMin - bounds.YMin();
    const bool was = _vertical;
    _vertical = true;
    SetContentPosition(position);
    _vertical = was;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    _horizontalScrollbar = scrollbar;
    // The old subscription is cleared first, also when the new bar is null.
    _horizontalSubscription = {};
    if (scrollbar) {
        _horizontalSubscription = scrollbar->OnValueChanged.Subscribe([this](float v) {
            // Ignores changes that arrive while UpdateScrollbars is writing to the bars, so they
            // do not scroll the content again.
            if (!_updatingScrollbars) SetHorizontalNormalizedPosition(v);
        });
    }
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    _verticalScrollbar = scrollbar;
    _verticalSubscription = {};
    if (scrollbar) {
        _verticalSubscription = scrollbar->OnValueChanged.Subscribe([this](float v) {
            if (!_updatingScrollbars) SetVerticalNormalizedPosition(v);
        });
    }
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (_updatingScrollbars) return;
    _updatingScrollbars = true;
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const Vector2 n = NormalizedPosition();
    if (Scrollbar* bar = _horizontalScrollbar.Get()) {
        // The handle covers the visible share: a view of 300 over content of 500 gives 0.6.
        // Content without width fills the bar.
        bar->SetSize(content.width > 0.0f ? view.width / content.width : 1.0f);
        // Set without notifying, since the content is already where this value says.
        bar->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* bar = _verticalScrollbar.Get()) {
        bar->SetSize(content.height > 0.0f ? view.height / content.height : 1.0f);
        bar->SetValueWithoutNotify(n.y);
    }
    _updatingScrollbars = false;
}

}  // namespace engine
