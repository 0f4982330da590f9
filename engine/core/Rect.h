/*
 * Keeps a rectangle as its minimum corner and size and derives the maximum edges on demand.
 * Contains, Overlaps and Intersection expect width and height not to be negative, which the
 * constructors do not check.
 */
#pragma once
#include <algorithm>
#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle: (x, y) is the minimum corner, y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // MinMax(1, 2, 4, 6) gives x 1, y 2, width 3, height 4.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }

    // Min edges inclusive, max edges exclusive, so that tiled rects never both claim a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Rects that only share an edge do not overlap: for (0, 0, 2, 2) and (2, 0, 2, 2) the test 2 <
    // 2 fails.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    Rect Intersection(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        // Without a common area the size is zero, never negative: (0, 0, 1, 1) and (3, 0, 1, 1)
        // give (3, 0, 0, 0).
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
        return MinMax(x0, y0, x1, y1);
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

}  // namespace engine
