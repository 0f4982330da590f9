/*
 * Turns elapsed time into drawn sprites. Advance moves the track time, AnimationTime wraps or
 * clamps it, and Draw fetches the matching pose from the skeleton's shared cache, then submits one
 * quad per visible slot. Lookups and quads are remembered per slot, so a frame in which nothing
 * changed repeats only the transform and the draw call. Pose evaluates into the player's own copy
 * instead, which other players cannot overwrite.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/SkeletonPoseCache.h"
#include "engine/core/Log.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void SkeletonPlayer::SetData(std::shared_ptr<SkeletonData> data) {
    _data = std::move(data);
    _animation = nullptr;
    _poseAnimation = nullptr;
    _poseTime = -1.0f;
    // The copy matters: SetAnimation assigns _animationName while still reading its argument, so a
    // view of the member itself would not stay valid.
    if (_data && !_animationName.empty()) SetAnimation(std::string(_animationName), _loop);
}

void SkeletonPlayer::SetAnimation(std::string_view name, bool loop) {
    // The requested name is kept even when a fallback plays, so SetData looks for it again in the
    // next skeleton.
    _animationName = std::string(name);
    _loop = loop;
    _trackTime = 0.0f;
    _poseTime = -1.0f;
    _animation = nullptr;
    if (!_data) return;
    _animation = _data->FindAnimation(name);
    if (_animation) return;
    const SkeletonData::Animation* fallback = _data->FindAnimation("animation");
    if (!fallback && !_data->Animations().empty()) fallback = &_data->Animations().front();
    if (_data->FirstReportOf(_animationName)) {
        Log::Warning(fmt::format("Skeleton '{}' has no animation '{}'; playing '{}'.", _data->Name(), name,
                                 fallback ? fallback->name : std::string("none")));
    }
    _animation = fallback;
}

void SkeletonPlayer::SetTimeScale(float scale) {
    // Zero is accepted and freezes playback.
    if (!std::isfinite(scale) || scale < 0.0f) return;
    _timeScale = scale;
}

void SkeletonPlayer::Advance(float deltaSeconds) {
    // Written as a negation so that NaN is refused too.
    if (!(deltaSeconds > 0.0f)) return;
    _trackTime += deltaSeconds * _timeScale;
}

float SkeletonPlayer::AnimationTime() const {
    const float duration = Duration();
    if (duration <= 0.0f) return 0.0f;
    // With a duration of 2, a track time of 5 gives 1 when looping and 2 when not; exactly 2 wraps
    // to 0 when looping.
    if (_loop) return std::fmod(_trackTime, duration);
    return std::min(_trackTime, duration);
}

bool SkeletonPlayer::IsComplete() const { return _animation && !_loop && _trackTime >= _animation->duration; }

const SkeletonPose& SkeletonPlayer::Pose() {
    const float t = AnimationTime();
    // A _poseTime of -1 forces an evaluation, since the animation time is not below zero.
    if (_data && (t != _poseTime || _animation != _poseAnimation || _pose.Bones().size() != _data->Bones().size())) {
        _pose.Evaluate(*_data, _animation, t);
        _poseTime = t;
        _poseAnimation = _animation;
    }
    return _pose;
}

void SkeletonPlayer::Draw(RenderContext& context, const Affine2D& skeletonToSpace, Color tint, std::optional<int> layer) {
    if (!_data) return;
    // Drawn from the skeleton's shared poses: players in step evaluate once.
    const SkeletonPose& pose = _data->PoseCache().Get(*_data, _animation, AnimationTime());
    const auto& slots = _data->Slots();
    // Remembered attachments point into the skeleton's own map, so a different skeleton discards
    // them all.
    if (_slotDrawsOf != _data.get() || _slotDraws.size() != slots.size()) {
        _slotDraws.assign(slots.size(), {});
        _slotDrawsOf = _data.get();
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const SkeletonPose::Slot& slot = pose.Slots()[i];
        if (!slot.attachment) continue;
        SlotDraw& draw = _slotDraws[i];
        // Compares pointers first; the text is compared only when the source changed, and the map
        // is searched only when the name differs as well.
        if (!draw.resolved || !slot.source || slot.source != draw.source) {
            if (!draw.resolved || draw.name != *slot.attachment) {
                draw.name = *slot.attachment;
                draw.attachment = _data->FindAttachment(draw.name);
                draw.resolved = true;
                draw.sprite = nullptr;
            }
            draw.source = slot.source;
        }
        const SkeletonData::Attachment* attachment = draw.attachment;
        if (!attachment || !attachment->resolved) continue;
        if (attachment->resolved != draw.sprite) {
            draw.sprite = attachment->resolved;
            // Sprite quads are in sprite units (pixels / pixels per unit); skeletons place pixels.
            const float ppu = draw.sprite->PixelsPerUnit();
            // The rightmost factor applies first: at 100 pixels per unit, a quad 0.5 wide becomes
            // 50 pixels before the attachment's own placement.
            draw.local = Affine2D::FromTRS(attachment->x, attachment->y, attachment->rotation, attachment->scaleX,
                                           attachment->scaleY) *
                         Affine2D::Scale(ppu, ppu);
            draw.corners = draw.sprite->Quad(Color32{});
        }
        const Color color = slot.color * tint;
        if (color.a <= 0.0f) continue;
        // The initial colour has negative channels, so the first visible draw converts.
        if (!(color == draw.color)) {
            draw.color = color;
            draw.color32 = ToColor32(color);
        }
        std::array<RenderVertex, 4> corners = draw.corners;
        for (RenderVertex& v : corners) v.color = draw.color32;
        // Read right to left: sprite quad to bone, bone to skeleton, skeleton to the caller's
        // space.
        const Affine2D toSpace = skeletonToSpace * pose.Bones()[static_cast<size_t>(slots[i].bone)].world * draw.local;
        context.DrawQuad(draw.sprite->GetTexture().get(), corners, toSpace, BlendMode::Normal, layer);
    }
}

}  // namespace engine
