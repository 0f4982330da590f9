#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace game {

// Lets a decoration float gently up and down, each at its own pace and phase
// so that a group of them never moves in step.
class UpDownFloatAnimation : public engine::Component {
public:
    engine::GameObject* Target = nullptr;  // itself when not set
    float FloatAnimationPower = 20.0f;
    float FloatAnimationTime = 4.0f;

    void Construct(engine::Random& random) { _random = &random; }

protected:
    void Start() override;

private:
    engine::Random* _random = nullptr;
    engine::Tween _float;
};

}  // namespace game
