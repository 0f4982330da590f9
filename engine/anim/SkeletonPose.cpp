/*
 * Computes a skeleton's pose at one time from its setup pose and keyframes. Evaluate copies the
 * setup values, lays the animation's sampled keys over them, then multiplies the local transforms
 * down the hierarchy into world matrices. The sampling helpers need a non-empty key list in
 * ascending time, which is why each timeline is tested for emptiness first.
 */
#include "engine/anim/SkeletonPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Fraction of the way from key a to the next key at time t, after a's curve.
float Progress(float t, float t0, float t1, SkeletonData::Curve curve) {
    // Keys sharing a time would otherwise divide by zero.
    if (curve == SkeletonData::Curve::Stepped || t1 <= t0) return 0.0f;
    const float f = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
    // Eases in and out: a quarter of the way in time gives about 0.146, halfway gives 0.5.
    if (curve == SkeletonData::Curve::Smooth) return 0.5f - 0.5f * std::cos(f * Mathf::Pi);
    return f;
}

// Index of the last key at or before t (0 when t is before every key).
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // With keys at 0, 1 and 2, a time of 1.5 gives index 1; of several keys at the same time, the
    // last wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

Vector2 Sample(const std::vector<SkeletonData::FloatKey>& keys, float t) {
    const size_t i = KeyBefore(keys, t);
    const auto& a = keys[i];
    if (i + 1 >= keys.size() || t <= a.time) return {a.x, a.y};
    const auto& b = keys[i + 1];
    // The earlier key's curve shapes the whole span: from 10 at time 1 to 20 at time 3, linear,
    // time 1.5 gives 12.5.
    const float p = Progress(t, a.time, b.time, a.curve);
    return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p};
}

Color Sample(const std::vector<SkeletonData::ColorKey>& keys, float t) {
    const size_t i = KeyBefore(keys, t);
    const auto& a = keys[i];
    if (i + 1 >= keys.size() || t <= a.time) return a.color;
    const auto& b = keys[i + 1];
    return Color::LerpUnclamped(a.color, b.color, Progress(t, a.time, b.time, a.curve));
}

}  // namespace

void SkeletonPose::Evaluate(const SkeletonData& data, const SkeletonData::Animation* animation, float time) {
    const auto& bones = data.Bones();
    // Starting from the setup pose each time keeps offsets from adding up across calls.
    _bones.assign(bones.size(), {});
    for (size_t i = 0; i < bones.size(); ++i) {
        _bones[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY, {}};
    }
    const auto& slots = data.Slots();
    // Assigned in place: the names keep their buffers from the last pose.
    _slots.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        _slots[i].attachment = slots[i].attachment;
        _slots[i].color = slots[i].color;
        _slots[i].source = &slots[i].attachment;
    }

    if (animation) {
        for (const auto& timeline : animation->bones) {
            Bone& bone = _bones[static_cast<size_t>(timeline.bone)];
            // Rotation and translation add to the setup pose while scale multiplies: setup 30 with
            // key 15 gives 45 degrees, setup scale 2 with key 1.5 gives 3.
            if (!timeline.rotate.empty()) bone.rotation += Sample(timeline.rotate, time).x;
            if (!timeline.translate.empty()) {
                const Vector2 d = Sample(timeline.translate, time);
                bone.x += d.x;
                bone.y += d.y;
            }
            if (!timeline.scale.empty()) {
                const Vector2 s = Sample(timeline.scale, time);
                bone.scaleX *= s.x;
                bone.scaleY *= s.y;
            }
        }
        for (const auto& timeline : animation->slots) {
            Slot& slot = _slots[static_cast<size_t>(timeline.slot)];
            // Replaces the setup colour instead of tinting it.
            if (!timeline.color.empty()) slot.color = Sample(timeline.color, time);
            if (!timeline.attachment.empty()) {
                // Attachments switch without blending, and the first key applies even before its
                // time. A key with no name empties the slot.
                const auto& key = timeline.attachment[KeyBefore(timeline.attachment, time)];
                slot.attachment = key.name;
                slot.source = &key.name;
            }
        }
    }

    // Parents come before their children, so one pass builds the chain.
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        const Affine2D local = Affine2D::FromTRS(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        const int parent = bones[i].parent;
        // A parent index that is negative or not earlier than this bone makes it a root, so no
        // world matrix is read before it is built.
        bone.world = parent >= 0 && static_cast<size_t>(parent) < i ? _bones[static_cast<size_t>(parent)].world * local : local;
    }
}

Vector2 SkeletonPose::BoneWorldPosition(int bone) const {
    // An index outside the evaluated bones gives a default vector, including before the first
    // Evaluate.
    if (bone < 0 || static_cast<size_t>(bone) >= _bones.size()) return {};
    const Affine2D& m = _bones[static_cast<size_t>(bone)].world;
    return {m.tx, m.ty};
}

}  // namespace engine
