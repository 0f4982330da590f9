#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned box in its object's local plane (rotated and scaled with
// the object) that world raycasts hit. Its place in the draw order comes from
// an explicit sorting order, else from a sorting-order source, else from the
// SpriteRenderer on its object or below it, else 0.
class BoxCollider2D : public Component {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : _size(size), _offset(offset) {}

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    void SetSortingOrder(std::optional<int> order) { _sortingOrder = order; }
    // For visuals that are not sprites (a skeleton): asked at every raycast.
    void SetSortingOrderSource(std::function<int()> source) { _sortingOrderSource = std::move(source); }
    int SortingOrder() const;

    bool OverlapPoint(Vector2 worldPoint) const;
    // World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> WorldCorners() const;
    // Centre, minimum and maximum of the world-space bounding box.
    Vector2 WorldCenter() const;
    Vector2 WorldMin() const;
    Vector2 WorldMax() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _size{1.0f, 1.0f};
    Vector2 _offset{};
    std::optional<int> _sortingOrder;
    std::function<int()> _sortingOrderSource;
};

}  // namespace engine
