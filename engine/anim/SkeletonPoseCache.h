#pragma once
#include <array>
#include <cstddef>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"

namespace engine {

// The poses of one skeleton last evaluated, shared by every player of it:
// creatures of one level that were loaded together play in step, so a board
// full of them asks for the same animation at the same time many times a
// frame. A pose is a pure function of the skeleton, the animation and the
// time, so a hit is exactly what evaluating again would give.
class SkeletonPoseCache {
public:
    // Valid until the next Get on this cache: draw with it, do not keep it.
    const SkeletonPose& Get(const SkeletonData& data, const SkeletonData::Animation* animation, float time);

private:
    struct Entry {
        const SkeletonData* data = nullptr;
        const SkeletonData::Animation* animation = nullptr;
        float time = 0.0f;
        SkeletonPose pose;
    };
    // A few: players that started apart (a creature bought later) take their own.
    std::array<Entry, 4> _entries;
    std::size_t _next = 0;
};

}  // namespace engine
