/*
 * Loops a swell and a tilt on the object it sits on, at a pace set by `speed`.
 */
#include "game/ui/LeftRightBobbingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void LeftRightBobbingAnimation::Start() {
    using engine::Ease;
    using engine::Tweens;
    // Zero or negative speeds count as 1, which avoids dividing by zero. Speed 2 halves 0.35
    // seconds to 0.175.
    const float s = speed > 0.0f ? speed : 1.0f;
    engine::Transform& t = GetGameObject()->GetTransform();
    _sequence = Tweens::NewSequence(*GetGameObject());
    _sequence.Append(Tweens::Scale(t, _scaleUpTo, 0.175f / s).SetEase(Ease::InOutQuad));
    _sequence.Append(Tweens::Scale(t, 1.0f, 0.175f / s).SetEase(Ease::InOutQuad));
    _sequence.Insert(0.0f, Tweens::LocalRotate(t, _rotateUpTo, 0.35f / s));
    _sequence.SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
