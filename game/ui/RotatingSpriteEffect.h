#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// A sprite that keeps turning by RotationAngle every RotationDuration and
// breathes to EndScale and back: rays behind a reward.
class RotatingSpriteEffect : public engine::Component {
public:
    engine::GameObject* Sprite = nullptr;  // itself when not set
    float RotationAngle = -30.0f;
    float RotationDuration = 1.0f;
    engine::Ease RotationEase = engine::Ease::Linear;
    float EndScale = 1.15f;
    float ScaleDuration = 1.5f;
    engine::Ease ScaleEase = engine::Ease::InOutQuad;

protected:
    void Start() override;

private:
    engine::Tween _rotation;
    engine::Tween _scale;
};

}  // namespace game
