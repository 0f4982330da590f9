/*
 * Builds tweens for transforms, colours and delayed calls. A property is wrapped in a getter and a
 * setter for To or Punch, and Bind ties the new core to its GameObject and adds it to the manager
 * of that object's scene, so no separate start call is needed. The transform getters and setters
 * live as long as the core, so they hold a Ref tested on each call. The object must be in a scene
 * when the tween is made.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Ref.h"

namespace engine {

namespace {

// Setters check that the transform still exists: a sequence callback may
// destroy the object between two children of the same frame.
template <class T>
struct TransformAccess {
    Ref<Transform> ref;
    T (Transform::*get)() const;
    void (Transform::*set)(T);
    std::function<T()> Getter() const {
        // Copies ref and get into the lambda, which outlives this TransformAccess, a local of its
        // callers.
        return [ref = ref, get = get] { return ref ? (ref.Get()->*get)() : T{}; };
    }
    std::function<void(T)> Setter() const {
        return [ref = ref, set = set](T v) {
            if (ref) (ref.Get()->*set)(v);
        };
    }
};

template <class T>
Tween Value(Transform& t, T (Transform::*get)() const, void (Transform::*set)(T), T end, float seconds) {
    TransformAccess<T> access{Ref<Transform>(&t), get, set};
    return Tweens::To<T>(*t.GetGameObject(), access.Getter(), access.Setter(), end, seconds);
}

// One axis of a vector property, leaving the other axes to whoever else moves them.
Tween Axis(Transform& t, bool local, int axis, float end, float seconds) {
    Ref<Transform> ref(&t);
    auto get = [ref, local, axis]() -> float {
        if (!ref) return 0.0f;
        Vector3 v = local ? ref->LocalPosition() : ref->Position();
        return axis == 0 ? v.x : v.y;
    };
    auto set = [ref, local, axis](float value) {
        if (!ref) return;
        // The vector is read afresh on each step, so MoveX and MoveY can run together: at (1, 5,
        // 0), an x of 3 writes (3, 5, 0).
        Vector3 v = local ? ref->LocalPosition() : ref->Position();
        (axis == 0 ? v.x : v.y) = value;
        if (local) {
            ref->SetLocalPosition(v);
        } else {
            ref->SetPosition(v);
        }
    };
    return Tweens::To<float>(*t.GetGameObject(), get, set, end, seconds);
}

}  // namespace

Tween Tweens::Bind(GameObject& owner, std::shared_ptr<TweenCore> core) {
    // Both fields are needed: TargetLost reports a lost object only when hasTarget says there was
    // one to lose.
    core->target = Ref<GameObject>(&owner);
    core->hasTarget = true;
    // The manager keeps its own shared reference, so the tween runs on even if the caller drops
    // the handle.
    TweenManager::Of(owner).Add(core);
    return Tween(std::move(core));
}

Tween Tweens::Move(Transform& t, Vector3 end, float seconds) {
    return Value<Vector3>(t, &Transform::Position, &Transform::SetPosition, end, seconds);
}
Tween Tweens::MoveX(Transform& t, float end, float seconds) { return Axis(t, false, 0, end, seconds); }
Tween Tweens::MoveY(Transform& t, float end, float seconds) { return Axis(t, false, 1, end, seconds); }
Tween Tweens::LocalMove(Transform& t, Vector3 end, float seconds) {
    return Value<Vector3>(t, &Transform::LocalPosition, &Transform::SetLocalPosition, end, seconds);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float seconds) { return Axis(t, true, 0, end, seconds); }
Tween Tweens::LocalMoveY(Transform& t, float end, float seconds) { return Axis(t, true, 1, end, seconds); }
Tween Tweens::Scale(Transform& t, Vector3 end, float seconds) {
    return Value<Vector3>(t, &Transform::LocalScale, &Transform::SetLocalScale, end, seconds);
}
Tween Tweens::Scale(Transform& t, float end, float seconds) { return Scale(t, Vector3{end, end, end}, seconds); }
Tween Tweens::Rotate(Transform& t, float endDegrees, float seconds) {
    // The angle runs as a plain number, not the shorter way round: from 350 to 10 it turns back
    // through 180.
    return Value<float>(t, &Transform::Rotation, &Transform::SetRotation, endDegrees, seconds);
}
Tween Tweens::LocalRotate(Transform& t, float endDegrees, float seconds) {
    return Value<float>(t, &Transform::LocalRotation, &Transform::SetLocalRotation, endDegrees, seconds);
}

Tween Tweens::FadeColor(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                        float endAlpha, float seconds) {
    auto getAlpha = [getter] { return getter ? getter().a : 0.0f; };
    // Reads the colour again at each step and replaces only the alpha, so a change of red, green
    // or blue during the fade is kept.
    auto setAlpha = [getter, setter](float a) {
        if (getter && setter) setter(getter().WithAlpha(a));
    };
    return To<float>(owner, getAlpha, setAlpha, endAlpha, seconds);
}

Tween Tweens::PunchScale(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    TransformAccess<Vector3> access{Ref<Transform>(&t), &Transform::LocalScale, &Transform::SetLocalScale};
    return Punch<Vector3>(*t.GetGameObject(), access.Getter(), access.Setter(), punch, seconds, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // Uses the local position, so movement of a parent during the punch is kept.
    TransformAccess<Vector3> access{Ref<Transform>(&t), &Transform::LocalPosition, &Transform::SetLocalPosition};
    return Punch<Vector3>(*t.GetGameObject(), access.Getter(), access.Setter(), punch, seconds, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& t, float punchDegrees, float seconds, int vibrato, float elasticity) {
    TransformAccess<float> access{Ref<Transform>(&t), &Transform::LocalRotation, &Transform::SetLocalRotation};
    return Punch<float>(*t.GetGameObject(), access.Getter(), access.Setter(), punchDegrees, seconds, vibrato,
                        elasticity);
}

Sequence Tweens::NewSequence(GameObject& owner) {
    auto core = std::make_shared<SequenceCore>();
    Bind(owner, core);
    return Sequence(std::move(core));
}

Tween Tweens::DelayedCall(GameObject& owner, float seconds, std::function<void()> callback) {
    Sequence s = NewSequence(owner);
    // The wait is an interval in the timeline, not the tween's delay, so Elapsed advances during
    // it; SetUpdate(true) on the result makes it run on unscaled time.
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    return s;
}

int Tweens::Kill(GameObject& target, bool complete) {
    // Only the manager of the object's present scene is asked; OnSubtreeMoved hands tweens over
    // when an object changes scene.
    return TweenManager::Of(target).KillTweensOf(target, complete);
}

}  // namespace engine
