/*
 * Swaps the data of a skeleton and starts an animation on it, for world and UI skeletons alike.
 * Both update methods first settle the name through GetValidAnimationName, then set the data, then
 * start the animation.
 */
#include "game/visuals/SkeletonAnimationsHelper.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr std::string_view FallbackAnimation = "animation";
}

void SkeletonAnimationsHelper::UpdateSkeletonAnimation(engine::SkeletonAnimation& animation,
                                                       std::string_view startingAnimation,
                                                       std::shared_ptr<engine::SkeletonData> data) {
    // The name is settled first because the std::move below empties `data`; asking afterwards
    // would pass null and skip the check.
    const std::string name = GetValidAnimationName(data.get(), startingAnimation);
    animation.SetSkeletonData(std::move(data));
    animation.SetAnimation(name, true);
}

void SkeletonAnimationsHelper::UpdateUiSkeletonGraphic(engine::SkeletonGraphic& graphic,
                                                       std::string_view startingAnimation,
                                                       std::shared_ptr<engine::SkeletonData> data) {
    const std::string name = GetValidAnimationName(data.get(), startingAnimation);
    graphic.SetSkeletonData(std::move(data));
    graphic.SetAnimation(name, true);
}

std::string SkeletonAnimationsHelper::GetValidAnimationName(const engine::SkeletonData* data,
                                                            std::string_view animationName) {
    // Without data there is nothing to check against, so the name goes back unchanged and
    // unlogged.
    if (!data) return std::string(animationName);
    if (data->FindAnimation(animationName)) return std::string(animationName);
    engine::Log::Warning("Couldn't find animation " + std::string(animationName) + ". Will try " +
                         std::string(FallbackAnimation) + ". For " + data->Name());
    // Data holding only "idle" and "fly", asked for "run", logs the warning, fails here too, logs
    // the error and returns "idle".
    if (data->FindAnimation(FallbackAnimation)) return std::string(FallbackAnimation);
    engine::Log::Error("Couldn't find animation " + std::string(FallbackAnimation) + ".");
    // The empty test guards front(), which is undefined on an empty list.
    return data->Animations().empty() ? std::string() : data->Animations().front().name;
}

}  // namespace game
