#pragma once
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// A transform with a rectangle placed by anchors inside its parent's
// rectangle. The anchors are fractions of the parent rectangle; when they
// coincide the rectangle keeps its size (sizeDelta) and sits at
// anchoredPosition from the anchor point; when they differ it stretches with
// the parent, sizeDelta being what it adds to the anchored span. The pivot is
// the fraction of the rectangle that sits at the local position.
// The anchored position is the stored value: a parent that resizes moves its
// children, while a direct local-position change (a tween) updates it.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    // Keeps the anchored position: the rectangle moves around the new pivot.
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Lower-left corner relative to the lower-left anchor, upper-right to the upper-right anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Makes the size along one axis exactly `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the whole parent (anchors 0..1, zero offsets).
    void StretchToParent();

    // Local rectangle around the pivot (the local position is its pivot point).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // World (or canvas) corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a point of the parent's world space lies on the rectangle.
    bool ContainsWorldPoint(Vector2 worldPoint) const;
    // Local rectangle point under a world point.
    Vector2 WorldToLocal(Vector2 worldPoint) const;

    // The parent's rectangle (zero size at the origin when the parent has none).
    Rect ParentRect() const;
    // Recomputes the local position from the anchors and updates the children; called when the parent resized.
    void ApplyLayout();

protected:
    void OnTransformChanged() override;
    void OnTransformParentChanged() override;
    // A new child starts at its anchored position (zero: on its anchor point), like any later layout puts it.
    void OnTransformChildrenChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void SyncAnchoredPositionFromLocal();
    void LayoutChildren();
    // Local position from the anchored position, without touching the children.
    void PlaceFromAnchors();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _applying = false;
    // The parent as a rect transform, looked up again only when the parent changes (hit tests ask often).
    mutable const Transform* _cachedParent = nullptr;
    mutable const RectTransform* _cachedParentRect = nullptr;
};

}  // namespace engine
