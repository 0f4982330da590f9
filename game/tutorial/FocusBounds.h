#pragma once
#include <algorithm>

#include "engine/core/Vector3.h"

namespace game {

// An axis-aligned box in world space (centre and half-extents) that the focus
// panel can frame: a board cell, or the union of two.
struct FocusBounds {
    engine::Vector3 Center{};
    engine::Vector3 Extents{};

    engine::Vector3 Min() const { return {Center.x - Extents.x, Center.y - Extents.y, Center.z - Extents.z}; }
    engine::Vector3 Max() const { return {Center.x + Extents.x, Center.y + Extents.y, Center.z + Extents.z}; }

    // Grows the box to contain the point.
    void Encapsulate(engine::Vector3 point) {
        const engine::Vector3 lo = Min(), hi = Max();
        SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                  {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    void SetMinMax(engine::Vector3 lo, engine::Vector3 hi) {
        Center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
        Extents = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f};
    }
};

}  // namespace game
