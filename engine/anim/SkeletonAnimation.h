/*
 * Puts a SkeletonPlayer into the world as a renderable component. Playback calls go straight to
 * the player, while tint, flips, sorting order and pixels per unit are kept here and read when
 * Render runs, so changing them does not restart the animation. SetAnimation does restart it, as
 * does SetSkeletonData once an animation name is set.
 */
#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace engine {

// A skeleton in the world: plays on game time at its object's transform,
// drawn at its sorting order. Skeleton pixels become world units through
// pixelsPerUnit. A disabled component neither advances nor draws.
class SkeletonAnimation : public Renderable {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<SkeletonData> data, std::string_view animation = "idle",
                               bool loop = true);

    SkeletonPlayer& Player() { return _player; }
    const SkeletonPlayer& Player() const { return _player; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> data) { _player.SetData(std::move(data)); }
    void SetAnimation(std::string_view name, bool loop) { _player.SetAnimation(name, loop); }
    const std::string& AnimationName() const { return _player.AnimationName(); }
    float TrackTime() const { return _player.TrackTime(); }
    // Negative seconds become 0 in the player; times past the end are kept, then wrapped or
    // clamped when the pose is taken.
    void SetTrackTime(float seconds) { _player.SetTrackTime(seconds); }
    float TimeScale() const { return _player.TimeScale(); }
    void SetTimeScale(float scale) { _player.SetTimeScale(scale); }
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Zero, negative and NaN values keep the previous setting, because Render divides by it:
    // passing 0 after 50 leaves 50.
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0.0f ? ppu : _pixelsPerUnit; }

    void Render(RenderContext& context) override;

protected:
    void Update() override;

private:
    SkeletonPlayer _player;
    Color _tint = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
    float _pixelsPerUnit = 100.0f;
};

}  // namespace engine
