#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

inline Color32 ToColor32(const Color& c) {
    auto channel = [](float v) {
        // Half up equals lround for these non-negative values; in double the
        // sum is exact, and it costs a fraction of the library call per vertex.
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline Color ToColor(Color32 c) { return Color::FromRgba32(c.r, c.g, c.b, c.a); }

}  // namespace engine
