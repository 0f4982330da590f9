#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

// A button that wiggles to catch the eye: a quick swell and a tilt, back and forth.
class LeftRightBobbingAnimation : public engine::Component {
public:
    float speed = 1.0f;
    float _scaleUpTo = 1.1f;
    float _rotateUpTo = 10.0f;

protected:
    void Start() override;

private:
    engine::Sequence _sequence;
};

}  // namespace game
