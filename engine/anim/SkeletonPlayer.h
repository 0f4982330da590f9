#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderContext;

// The playback shared by the world and the UI skeleton components: the
// current animation, its loop flag, track time and speed, the pose and the
// drawing of the slots' sprites.
class SkeletonPlayer {
public:
    void SetData(std::shared_ptr<SkeletonData> data);
    const std::shared_ptr<SkeletonData>& Data() const { return _data; }

    // A missing name falls back to "animation", then to the first animation
    // (logged once per skeleton and name). Restarts the track time.
    void SetAnimation(std::string_view name, bool loop);
    const std::string& AnimationName() const { return _animationName; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float TrackTime() const { return _trackTime; }
    void SetTrackTime(float seconds) { _trackTime = seconds < 0.0f ? 0.0f : seconds; }
    float TimeScale() const { return _timeScale; }
    // Negative or non-finite speeds are refused: time only runs forwards.
    void SetTimeScale(float scale);
    // A non-looping animation that reached its end.
    bool IsComplete() const;
    float Duration() const { return _animation ? _animation->duration : 0.0f; }

    void Advance(float deltaSeconds);
    // Time within the animation the pose is taken at.
    float AnimationTime() const;
    const SkeletonPose& Pose();

    // Draws every slot's sprite; `skeletonToSpace` maps skeleton pixels into the context's current space.
    void Draw(RenderContext& context, const Affine2D& skeletonToSpace, Color tint, std::optional<int> layer);

private:
    std::shared_ptr<SkeletonData> _data;
    const SkeletonData::Animation* _animation = nullptr;
    std::string _animationName;
    bool _loop = true;
    float _trackTime = 0.0f;
    float _timeScale = 1.0f;
    SkeletonPose _pose;
    // Per slot: the attachment last drawn there and its placement in bone
    // space, found by name once instead of every frame.
    struct SlotDraw {
        std::string name;
        const SkeletonData::Attachment* attachment = nullptr;
        // The sprite `corners` were made for (skins re-link them); held, so
        // that no other sprite can take its address.
        std::shared_ptr<Sprite> sprite;
        std::array<RenderVertex, 4> corners{};               // the sprite's quad, uncoloured
        Affine2D local;                                      // its placement in bone space
        const std::optional<std::string>* source = nullptr;  // where `name` came from (SkeletonPose::Slot)
        Color color{-1.0f, -1.0f, -1.0f, -1.0f};             // the colour last drawn, and rounded
        Color32 color32{};
        bool resolved = false;
    };
    std::vector<SlotDraw> _slotDraws;
    const SkeletonData* _slotDrawsOf = nullptr;
    float _poseTime = -1.0f;
    const SkeletonData::Animation* _poseAnimation = nullptr;
};

}  // namespace engine
