/*
 * Start launches two endless tweens on one transform: a relative turn that adds RotationAngle on
 * each loop, and a yoyo scale to EndScale and back.
 */
#include "game/ui/RotatingSpriteEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotatingSpriteEffect::Start() {
    engine::Transform& t = (Sprite ? Sprite : GetGameObject())->GetTransform();
    // With the defaults, twelve loops of -30 degrees make a full turn in 12 seconds.
    _rotation = engine::Tweens::LocalRotate(t, RotationAngle, RotationDuration)
                    .SetRelative()
                    .SetEase(RotationEase)
                    .SetLoops(-1, engine::LoopType::Incremental);
    _scale = engine::Tweens::Scale(t, EndScale, ScaleDuration).SetEase(ScaleEase).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
