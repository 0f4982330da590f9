#pragma once

namespace game {

// How a joint of the flight route keeps its two tangents.
enum class BezierControlPointMode : int {
    Free = 0,
    Aligned = 1,
    Mirrored = 2,
};

}  // namespace game
