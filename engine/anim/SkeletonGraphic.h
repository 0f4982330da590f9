#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton on a canvas (a window's creature): skeleton pixels are canvas
// units times `scale`, the skeleton's origin at the rectangle's pivot. Plays
// on unscaled time unless told otherwise, so windows animate while the game
// is paused. Takes no pointer hits unless made a raycast target.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { SetRaycastTarget(false); }
    explicit SkeletonGraphic(std::shared_ptr<SkeletonData> data, std::string_view animation = "idle",
                             bool loop = true);

    SkeletonPlayer& Player() { return _player; }
    const SkeletonPlayer& Player() const { return _player; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> data) { _player.SetData(std::move(data)); }
    void SetAnimation(std::string_view name, bool loop) { _player.SetAnimation(name, loop); }
    const std::string& AnimationName() const { return _player.AnimationName(); }
    float TimeScale() const { return _player.TimeScale(); }
    void SetTimeScale(float scale) { _player.SetTimeScale(scale); }
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale > 0.0f ? scale : _scale; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool value) { _unscaledTime = value; }

    void Render(RenderContext& context) override;

protected:
    void Update() override;

private:
    SkeletonPlayer _player;
    float _scale = 1.0f;
    bool _flipX = false;
    bool _unscaledTime = true;
};

}  // namespace engine
