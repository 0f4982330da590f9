#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (y down) and UI rectangles.
class RectTransformUtility {
public:
    // The point of `rect`'s local rectangle space under a screen point; false
    // when the rectangle is on no canvas or a world canvas has no camera.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* worldCamera,
                                        Vector2& localPoint);
    // Where a point of the canvas tree's space appears on screen.
    static Vector2 WorldToScreenPoint(const RectTransform& rect, Vector2 canvasPoint, const Camera* worldCamera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* worldCamera);
};

}  // namespace engine
