/*
 * Evaluates quadratic curves (three points) and cubic ones (four points), giving either the
 * position or the derivative by t. The curve starts at the first point and ends at the last; the
 * points between only pull it towards them.
 */
#pragma once
#include <algorithm>

#include "engine/core/Vector3.h"

namespace game {

// Stateless Bezier formulas; t is clamped to [0, 1].
struct Bezier {
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
    }
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
    }
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    }
    // The result is not a unit vector: it is 3 * (p1 - p0) at t = 0 and 3 * (p3 - p2) at t = 1, so
    // a tangent point lying on its end point gives zero there.
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
    }
};

}  // namespace game
