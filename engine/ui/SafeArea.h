#pragma once
#include <utility>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RectTransform;

// Keeps UI out of notches and rounded corners: the safe area (screen pixels
// measured from the bottom-left corner, y up) becomes anchors of a rectangle
// stretched over its canvas.
class SafeArea {
public:
    // Anchor minimum and maximum for `safeArea` on a canvas of `canvasPixels`.
    static std::pair<Vector2, Vector2> Anchors(const Rect& safeArea, PixelSize canvasPixels);
    // Sets the anchors and zero offsets; a degenerate canvas size leaves the rectangle alone.
    static void Apply(RectTransform& rect, const Rect& safeArea, PixelSize canvasPixels);
};

}  // namespace engine
