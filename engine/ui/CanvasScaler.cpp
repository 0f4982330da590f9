/*
 * Computes a canvas scale from the screen size, and asks the canvas on the same object to refresh
 * its layout when a setting changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Awake() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->RefreshLayout();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) return;
    _referenceResolution = resolution;
    if (auto* canvas = GetComponent<Canvas>()) canvas->RefreshLayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    if (auto* canvas = GetComponent<Canvas>()) canvas->RefreshLayout();
}

// For reference 1080x1920, screen 2160x1920 and match 0.5, the logarithms are 1 and 0, their blend
// is 0.5 and the scale is about 1.41.
float CanvasScaler::ScaleFactorFor(PixelSize screen) const {
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screen.width) / _referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

}  // namespace engine
