/*
 * Places a box in the world and tells whether a point lies in it and in which sorting order it is
 * drawn. While enabled it is registered with its scene's RaycastRegistry, whose colliders
 * EventSystem tests on each raycast. Geometry is derived from the transform on each call, so moves
 * need no update here.
 */
#include "engine/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/RaycastRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void BoxCollider2D::OnEnable() {
    if (Scene* scene = GetScene()) scene->GetSystem<RaycastRegistry>().AddCollider(this);
}

void BoxCollider2D::OnDisable() {
    if (Scene* scene = GetScene()) scene->GetSystem<RaycastRegistry>().RemoveCollider(this);
}

int BoxCollider2D::SortingOrder() const {
    // The optional tests for presence, so an explicit order of 0 still wins over the source and
    // the renderer.
    if (_sortingOrder) return *_sortingOrder;
    if (_sortingOrderSource) return _sortingOrderSource();
    if (auto* renderer = GetComponentInChildren<SpriteRenderer>()) return renderer->SortingOrder();
    return 0;
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform* transform = GetTransform();
    if (!transform) return false;
    const Affine2D toWorld = LocalToWorld(*transform);
    // A flattened box, such as one with zero scale on an axis, has no inverse and cannot be hit.
    if (toWorld.Determinant() == 0.0f) return false;
    const Affine2D toLocal = toWorld.Inverse();
    // Testing in local space makes rotation and scale drop out; only the half extents around the
    // offset remain.
    const float x = toLocal.MapX(worldPoint.x, worldPoint.y) - _offset.x;
    const float y = toLocal.MapY(worldPoint.x, worldPoint.y) - _offset.y;
    // Edges count as inside: a tap exactly on the border of a cell still hits it.
    return std::abs(x) <= _size.x * 0.5f && std::abs(y) <= _size.y * 0.5f;
}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
    std::array<Vector2, 4> corners{};
    const Transform* transform = GetTransform();
    if (!transform) return corners;
    const Affine2D toWorld = LocalToWorld(*transform);
    const float hx = _size.x * 0.5f, hy = _size.y * 0.5f;
    const Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const float x = local[i].x + _offset.x, y = local[i].y + _offset.y;
        corners[i] = {toWorld.MapX(x, y), toWorld.MapY(x, y)};
    }
    return corners;
}

Vector2 BoxCollider2D::WorldMin() const {
    const auto c = WorldCorners();
    // Starting from a corner matters: starting from zero would be wrong for a box lying wholly on
    // one side of the origin.
    Vector2 m = c[0];
    // Rotation or negative scale can make any corner the lowest, so all four are compared. A 2 by
    // 2 box turned 45 degrees reaches about -1.41, not -1.
    for (const auto& p : c) m = {std::min(m.x, p.x), std::min(m.y, p.y)};
    return m;
}

Vector2 BoxCollider2D::WorldMax() const {
    const auto c = WorldCorners();
    Vector2 m = c[0];
    for (const auto& p : c) m = {std::max(m.x, p.x), std::max(m.y, p.y)};
    return m;
}

Vector2 BoxCollider2D::WorldCenter() const { return (WorldMin() + WorldMax()) * 0.5f; }

}  // namespace engine
