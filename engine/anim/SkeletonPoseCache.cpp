#include "engine/anim/SkeletonPoseCache.h"

namespace engine {

const SkeletonPose& SkeletonPoseCache::Get(const SkeletonData& data, const SkeletonData::Animation* animation,
                                           float time) {
    for (Entry& entry : _entries) {
        if (entry.data == &data && entry.animation == animation && entry.time == time) return entry.pose;
    }
    // The oldest entry goes; its pose keeps its buffers for the new one.
    Entry& entry = _entries[_next];
    _next = (_next + 1) % _entries.size();
    entry.pose.Evaluate(data, animation, time);
    entry.data = &data;
    entry.animation = animation;
    entry.time = time;
    return entry.pose;
}

}  // namespace engine
