#pragma once
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/PunchTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

// Creates tweens. Each tween is bound to a GameObject (the transform's, or the
// given owner): it runs in that object's scene and dies silently with it.
// Values are captured when the tween starts (after its delay), not here.
class Tweens {
public:
    // World position / local position.
    static Tween Move(Transform& transform, Vector3 end, float seconds);
    static Tween MoveX(Transform& transform, float end, float seconds);
    static Tween MoveY(Transform& transform, float end, float seconds);
    static Tween LocalMove(Transform& transform, Vector3 end, float seconds);
    static Tween LocalMoveX(Transform& transform, float end, float seconds);
    static Tween LocalMoveY(Transform& transform, float end, float seconds);
    // Local scale; the float form scales all three axes.
    static Tween Scale(Transform& transform, Vector3 end, float seconds);
    static Tween Scale(Transform& transform, float end, float seconds);
    // Degrees about z, world / local.
    static Tween Rotate(Transform& transform, float endDegrees, float seconds);
    static Tween LocalRotate(Transform& transform, float endDegrees, float seconds);

    // Any value through a getter and a setter (float, Vector2, Vector3, Color).
    template <class T>
    static Tween To(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T end,
                    float seconds) {
        return Bind(owner, std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, seconds));
    }
    static Tween ColorTo(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                         Color end, float seconds) {
        return To<Color>(owner, std::move(getter), std::move(setter), end, seconds);
    }
    // Alpha as a plain value (a canvas group) or as a colour's alpha.
    static Tween Fade(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                      float endAlpha, float seconds) {
        return To<float>(owner, std::move(getter), std::move(setter), endAlpha, seconds);
    }
    static Tween FadeColor(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                           float endAlpha, float seconds);
    static Tween FillAmount(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                            float end, float seconds) {
        return To<float>(owner, std::move(getter), std::move(setter), end, seconds);
    }

    // Punches: out to start + punch and back, `vibrato` swings per second,
    // `elasticity` (0..1) for the swings past the start. Always end on the start value.
    static Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, Vector3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, float punchDegrees, float seconds, int vibrato = 10,
                               float elasticity = 1.0f);
    template <class T>
    static Tween Punch(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T punch,
                       float seconds, int vibrato = 10, float elasticity = 1.0f) {
        return Bind(owner, std::make_shared<PunchTweener<T>>(std::move(getter), std::move(setter), punch, seconds,
                                                             vibrato, elasticity));
    }

    static Sequence NewSequence(GameObject& owner);
    // Calls `callback` after `seconds` of game time (unless the owner is gone first).
    static Tween DelayedCall(GameObject& owner, float seconds, std::function<void()> callback);

    // Kills the tweens bound to `target` (not those of its children); returns how many.
    static int Kill(GameObject& target, bool complete = false);

private:
    static Tween Bind(GameObject& owner, std::shared_ptr<TweenCore> core);
};

}  // namespace engine
