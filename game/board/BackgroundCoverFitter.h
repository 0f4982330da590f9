#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Keeps the world's background covering the whole view. The backgrounds are
// painted for a 9:16 screen; on a taller phone the camera shows more height
// than the picture has, which left a band of bare sky under the board. The
// picture grows uniformly (never shrinks) until it covers the view and stays
// centred on the camera; the sides it loses are sky anyway.
class BackgroundCoverFitter : public engine::Component {
public:
    explicit BackgroundCoverFitter(engine::SpriteRenderer& background) : _background(background) {}

    // The uniform scale that makes a picture of `pictureSize` cover a view of `viewSize`.
    static float CoverScale(engine::Vector2 pictureSize, engine::Vector2 viewSize);

protected:
    void LateUpdate() override;

private:
    engine::SpriteRenderer& _background;
};

}  // namespace game
