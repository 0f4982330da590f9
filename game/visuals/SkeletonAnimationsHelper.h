#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonData;
}  // namespace engine

namespace game {

// Puts skeleton data on a world or UI skeleton with a starting animation that
// the data really has, so a renamed animation never leaves a creature frozen.
class SkeletonAnimationsHelper {
public:
    static void UpdateSkeletonAnimation(engine::SkeletonAnimation& animation, std::string_view startingAnimation,
                                        std::shared_ptr<engine::SkeletonData> data);
    static void UpdateUiSkeletonGraphic(engine::SkeletonGraphic& graphic, std::string_view startingAnimation,
                                        std::shared_ptr<engine::SkeletonData> data);
    // `animationName` when the data has it, else "animation", else the first one
    // (empty when the data has none); the fallbacks are logged.
    static std::string GetValidAnimationName(const engine::SkeletonData* data, std::string_view animationName);
};

}  // namespace game
