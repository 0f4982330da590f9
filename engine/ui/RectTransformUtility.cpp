/*
 * Converts between screen points and a rectangle's local space by way of the canvas that holds the
 * rectangle. The canvas maps the screen point into its own space and the rectangle maps that into
 * local coordinates; the hit test builds on this conversion.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* worldCamera, Vector2& localPoint) {
    const Canvas* canvas = Canvas::Of(rect.GetGameObject());
    if (!canvas) return false;
    Vector2 canvasPoint;
    // On failure localPoint is left unwritten, so callers must check the result before using it.
    if (!canvas->ScreenToCanvasSpace(screenPoint, worldCamera, canvasPoint)) return false;
    localPoint = rect.WorldToLocal(canvasPoint);
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, Vector2 canvasPoint,
                                                 const Camera* worldCamera) {
    const Canvas* canvas = Canvas::Of(rect.GetGameObject());
    // Without a canvas the point comes back unchanged.
    return canvas ? canvas->CanvasToScreen(canvasPoint, worldCamera) : canvasPoint;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* worldCamera) {
    Vector2 local;
    // A point that cannot be converted counts as a miss.
    if (!ScreenPointToLocalPoint(rect, screenPoint, worldCamera, local)) return false;
    const Rect r = rect.GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
