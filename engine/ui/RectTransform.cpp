/*
 * Turns anchors, pivot, size delta and anchored position into a local position and a rectangle.
 * The rectangle is computed on demand from the parent's, while the local position is stored and
 * has to be refreshed, so the setters end in ApplyLayout, which walks down the tree. Moves made
 * directly on the transform go the other way and update the anchored position; the _applying flag
 * keeps the two directions apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

// GetRect and this method call each other up the tree until a parent is no RectTransform.
Rect RectTransform::ParentRect() const {
    const Transform* parent = Parent();
    if (parent != _cachedParent) {
        _cachedParent = parent;
        _cachedParentRect = dynamic_cast<const RectTransform*>(parent);
    }
    return _cachedParentRect ? _cachedParentRect->GetRect() : Rect{};
}

// The point in the anchored span at the pivot's fraction: a parent from -100 to 100 with anchors 0
// and 1 and pivot 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

// Parent width 200, anchors 0 and 1 and size delta -20 give width 180; pivot 0.5 then puts x at
// -90.
Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    const float w = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float h = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::PlaceFromAnchors() {
    const Vector2 ref = AnchorReference(ParentRect());
    const Vector3 current = LocalPosition();
    const Vector3 wanted{ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, current.z};
    // While this is set OnTransformChanged does nothing, so the move made here does not rewrite
    // the anchored position it came from.
    _applying = true;
    if (!(current == wanted)) SetLocalPosition(wanted);
    _applying = false;
}

void RectTransform::ApplyLayout() {
    PlaceFromAnchors();
    LayoutChildren();
}

void RectTransform::OnTransformChildrenChanged() {
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->PlaceFromAnchors();
    }
}

// Recurses through direct RectTransform children; a plain transform in between ends the walk on
// that branch.
void RectTransform::LayoutChildren() {
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ApplyLayout();
    }
}

void RectTransform::SyncAnchoredPositionFromLocal() {
    const Vector2 ref = AnchorReference(ParentRect());
    const Vector3 local = LocalPosition();
    _anchoredPosition = {local.x - ref.x, local.y - ref.y};
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    SyncAnchoredPositionFromLocal();
}

void RectTransform::OnTransformParentChanged() { SyncAnchoredPositionFromLocal(); }

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    ApplyLayout();
}

// Stores both anchors before the one layout, so the subtree is never placed with a half-changed
// pair.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    ApplyLayout();
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower-left corner and leaves OffsetMax as it was. Size 100, pivot 0.5 and position 0
// give a minimum of -50; setting -30 makes the size 80 and the position 10, so the maximum stays
// 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vector2::Scale(change, Vector2::One() - _pivot);
    ApplyLayout();
}

// The mirror case: size and position change together so that OffsetMin stays put.
void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
    ApplyLayout();
}

// Axis 0 is the width, any other value the height. Size 150 in a parent 200 high with anchors 0
// and 1 stores a delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    if (axis == 0) {
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
    ApplyLayout();
}

void RectTransform::StretchToParent() {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _sizeDelta = {};
    _anchoredPosition = {};
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.XMin(), r.YMin(), 0.0f}), TransformPoint({r.XMin(), r.YMax(), 0.0f}),
            TransformPoint({r.XMax(), r.YMax(), 0.0f}), TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

Vector2 RectTransform::WorldToLocal(Vector2 worldPoint) const {
    // The caller gives no depth, so the point is taken at this transform's own z.
    const Vector3 local = InverseTransformPoint({worldPoint.x, worldPoint.y, Position().z});
    return {local.x, local.y};
}

// Tests in local space, so a rotated rectangle is matched by its real shape; the edges count as
// inside.
bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
    const Rect r = GetRect();
    const Vector2 p = WorldToLocal(worldPoint);
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

}  // namespace engine
