#pragma once
#include <memory>

#include "engine/render/Atlas.h"
#include "engine/render/PixelImage.h"

namespace app {

// The demo's pictures, drawn in code so that the showcase runs before any
// content bundle exists. The atlas goes through the same JSON reader as the
// bundles' atlases.
class DemoArt {
public:
    // Sprites "coin", "star", "gem", "dot", "panel" (nine-slice), "ray", "ring", "wing", "eye".
    static std::shared_ptr<engine::Atlas> BuildAtlas();
    // A small winged creature made of the atlas's sprites, in the skeleton
    // format of the bundles, with an "idle" animation (bob, flap, blink).
    static const char* CritterSkeletonJson();
    // Vertical gradient from `top` to `bottom`, `width` x `height` pixels.
    static engine::PixelImage Gradient(int width, int height, engine::Color32 top, engine::Color32 bottom);
    // The gradient's colour at row y (for tests that check the background).
    static engine::Color32 GradientAt(int y, int height, engine::Color32 top, engine::Color32 bottom);
};

}  // namespace app
