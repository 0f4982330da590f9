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
    // Sprites "coin", "star", "gem", "dot", "panel" (nine-slice), "ray", "ring".
    static std::shared_ptr<engine::Atlas> BuildAtlas();
    // Vertical gradient from `top` to `bottom`, `width` x `height` pixels.
    static engine::PixelImage Gradient(int width, int height, engine::Color32 top, engine::Color32 bottom);
    // The gradient's colour at row y (for tests that check the background).
    static engine::Color32 GradientAt(int y, int height, engine::Color32 top, engine::Color32 bottom);
};

}  // namespace app
