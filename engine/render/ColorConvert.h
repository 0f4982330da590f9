/*
 * Converts colours between float channels and 8-bit channels.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

inline Color32 ToColor32(const Color& c) {
    auto channel = [](float v) {
        // Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline Color ToColor(Color32 c) { return Color::FromRgba32(c.r, c.g, c.b, c.a); }

}  // namespace engine
