/*
 * Plays a skeleton on a canvas: Update advances it by unscaled or game time, and Render scales its
 * pixels into canvas units, a flip negating x alone. Draw gets no layer here, where the world
 * component passes its sorting order.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<SkeletonData> data, std::string_view animation, bool loop) {
    SetRaycastTarget(false);
    _player.SetData(std::move(data));
    _player.SetAnimation(animation, loop);
}

void SkeletonGraphic::Update() {
    _player.Advance(_unscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime());
}

void SkeletonGraphic::Render(RenderContext& context) {
    if (!GetTransform()) return;
    const Affine2D toCanvas = LocalToWorld(*GetTransform()) * Affine2D::Scale(_flipX ? -_scale : _scale, _scale);
    _player.Draw(context, toCanvas, DrawColor(), std::nullopt);
}

}  // namespace engine
