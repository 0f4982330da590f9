#pragma once
#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    static constexpr float BackOvershoot = 1.70158f;

    // Eased progress for t in [0, 1]; t is clamped. 0 maps to 0 and 1 to 1;
    // back and elastic curves leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
