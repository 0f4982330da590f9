#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// What the platform layer (mouse, touch) hands to the EventSystem: one record per pointer change.
enum class PointerPhase : uint8_t {
    Down,
    Move,
    Up,
    // The platform took the pointer away (window lost focus, touch cancelled): no click follows.
    Cancel,
};

struct PointerInput {
    // Mouse uses MousePointerId; touches use their finger index (0, 1, ...).
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    PointerPhase phase = PointerPhase::Move;
    // Pixels of the logical 1080x1920 surface, origin at the top-left corner, y grows downwards.
    Vector2 position;
};

}  // namespace engine
