#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
}

namespace game {

// An image that fades out and back in with a pause between: a blinking hint.
class ImageAlphaAnimation : public engine::Component {
public:
    engine::Image* TargetImage = nullptr;  // the image on the object when not set
    float animationDuration = 1.0f;
    float pauseDuration = 1.0f;

protected:
    void Start() override;

private:
    engine::Sequence _sequence;
};

}  // namespace game
