/*
 * Expresses a safe area in pixels as fractions of the canvas and pins a rectangle to them.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::pair<Vector2, Vector2> SafeArea::Anchors(const Rect& safeArea, PixelSize canvasPixels) {
    if (canvasPixels.width <= 0 || canvasPixels.height <= 0) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    const float w = static_cast<float>(canvasPixels.width), h = static_cast<float>(canvasPixels.height);
    // On a canvas 2000 high, a safe area from y 100 with height 1800 gives anchors 0.05 and 0.95.
    return {{safeArea.x / w, safeArea.y / h}, {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h}};
}

void SafeArea::Apply(RectTransform& rect, const Rect& safeArea, PixelSize canvasPixels) {
    if (canvasPixels.width <= 0 || canvasPixels.height <= 0) return;
    const auto [min, max] = Anchors(safeArea, canvasPixels);
    rect.SetAnchors(min, max);
    // Zero offsets make the rectangle cover exactly the anchored span.
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
}

}  // namespace engine
