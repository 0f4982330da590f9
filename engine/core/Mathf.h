#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers shared by the vector types, transforms and tweens.
struct Mathf {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;

    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Unclamped: overshooting eases (back, elastic) pass t outside [0, 1].
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static bool Approximately(float a, float b, float epsilon = 1e-5f) {
        return std::fabs(a - b) <= epsilon * std::max({1.0f, std::fabs(a), std::fabs(b)});
    }
};

}  // namespace engine
