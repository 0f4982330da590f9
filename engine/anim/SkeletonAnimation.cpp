/*
 * Advances a skeleton by game time and draws it in the world. Render scales pixels to units before
 * applying the object's transform, so a flip, being a negative scale, mirrors the skeleton about
 * its own origin.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<SkeletonData> data, std::string_view animation, bool loop) {
    _player.SetData(std::move(data));
    _player.SetAnimation(animation, loop);
}

void SkeletonAnimation::Update() { _player.Advance(GetTime().DeltaTime()); }

void SkeletonAnimation::Render(RenderContext& context) {
    if (!GetTransform()) return;
    const float unit = 1.0f / _pixelsPerUnit;
    const Affine2D toWorld = LocalToWorld(*GetTransform()) *
                             Affine2D::Scale(_flipX ? -unit : unit, _flipY ? -unit : unit);
    _player.Draw(context, toWorld, _tint, _sortingOrder);
}

}  // namespace engine
