/*
 * A plain value type for colours, with the component-wise arithmetic that blending and tinting
 * need. Operators leave results outside [0, 1] as they are; Clamped() brings them back into range
 * when a caller needs that.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <ostream>

namespace engine {

// Linear RGBA in [0, 1]; arithmetic is unclamped so that tweens may overshoot.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Maps bytes to [0, 1] by dividing by 255, so 255 gives exactly 1 and 51 gives 0.2. No gamma
    // conversion takes place.
    static constexpr Color FromRgba32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Clamped() const {
        return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                std::clamp(a, 0.0f, 1.0f)};
    }
    // With t outside [0, 1] the result runs past the ends: from 0.2 to 0.6 at t = 1.5 gives 0.8.
    // Alpha is blended like the other channels.
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha too; use WithAlpha afterwards to keep the old opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Tinting: component-wise product.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, without a tolerance.
    constexpr bool operator==(const Color&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
