#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// Two ray sprites turning against each other and breathing out of step: the
// glow behind a new creature or a reward.
class RotatingStripesEffect : public engine::Component {
public:
    void SetSprites(engine::GameObject* sprite1, engine::GameObject* sprite2);

protected:
    void Start() override;

private:
    engine::GameObject* _sprite1 = nullptr;
    engine::GameObject* _sprite2 = nullptr;
    engine::Tween _tweens[4];
};

}  // namespace game
