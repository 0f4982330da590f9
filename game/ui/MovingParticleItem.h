#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

// One coin or crystal of a flying stream: its picture, how long it has flown
// and the two wobble curves it was dealt.
class MovingParticleItem : public engine::Component {
public:
    using Curve = std::function<float(float)>;

    engine::Image* ItemImage = nullptr;
    float TimeActive = 0.0f;
    Curve DistortionX;
    Curve DistortionY;
};

}  // namespace game
