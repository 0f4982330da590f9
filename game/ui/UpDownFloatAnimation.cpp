/*
 * Start turns the target's current height into the middle of an endless yoyo move, with random
 * pace and phase if Construct ran before it.
 */
#include "game/ui/UpDownFloatAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

void UpDownFloatAnimation::Start() {
    engine::Transform& t = (Target ? Target : GetGameObject())->GetTransform();
    const engine::Vector3 rest = t.LocalPosition();
    // With y at 100 and a power of 20, the move runs between 90 and 110.
    const float low = rest.y - FloatAnimationPower * 0.5f;
    t.SetLocalPosition({rest.x, low, rest.z});
    // At the default 4 seconds one leg lasts 2.8 to 4.4 seconds, or 3.6 without a random source.
    const float factor = _random ? _random->Range(0.7f, 1.1f) : 0.9f;
    const float seconds = FloatAnimationTime * factor;
    _float = engine::Tweens::LocalMoveY(t, low + FloatAnimationPower, seconds)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo);
    // The jump stays within the first leg, so each float begins on its way up.
    if (_random) _float.Goto(_random->Range(0.0f, seconds), true);
}

}  // namespace game
