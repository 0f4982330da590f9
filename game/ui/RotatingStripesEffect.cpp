/*
 * Start gives each sprite handed over by SetSprites its own endless turn and yoyo scale.
 */
#include "game/ui/RotatingStripesEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotatingStripesEffect::SetSprites(engine::GameObject* sprite1, engine::GameObject* sprite2) {
    _sprite1 = sprite1;
    _sprite2 = sprite2;
}

// The sprites are read once here, so SetSprites must come first; a null sprite is skipped. The
// scale cycles last 3 and 4 seconds there and back, so they line up again only every 12 seconds.
void RotatingStripesEffect::Start() {
    using engine::Ease;
    using engine::LoopType;
    using engine::Tweens;
    if (_sprite1) {
        engine::Transform& t = _sprite1->GetTransform();
        _tweens[0] = Tweens::LocalRotate(t, 30.0f, 1.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
        _tweens[1] = Tweens::Scale(t, 1.15f, 1.5f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    }
    if (_sprite2) {
        engine::Transform& t = _sprite2->GetTransform();
        _tweens[2] = Tweens::LocalRotate(t, -15.0f, 1.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
        _tweens[3] = Tweens::Scale(t, 0.85f, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace game
