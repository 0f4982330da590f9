#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2D.h"

namespace engine {

// Bones and slots of one skeleton at one moment of one animation.
class SkeletonPose {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local, offsets applied
        Affine2D world;                                             // skeleton space
    };
    struct Slot {
        std::optional<std::string> attachment;
        Color color = Color::White();
        // The skeleton's own name the attachment was taken from (the slot's
        // setup or a key): it lives as long as the skeleton, so drawing
        // compares it rather than the text.
        const std::optional<std::string>* source = nullptr;
    };

    // `animation` may be null (the setup pose). `time` is clamped to the keys:
    // before the first key the first holds, after the last the last.
    void Evaluate(const SkeletonData& data, const SkeletonData::Animation* animation, float time);

    const std::vector<Bone>& Bones() const { return _bones; }
    const std::vector<Slot>& Slots() const { return _slots; }
    // Skeleton-space origin of a bone.
    Vector2 BoneWorldPosition(int bone) const;

private:
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace engine
