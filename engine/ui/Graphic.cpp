/*
 * Links a drawable element to its rectangle and canvas, and tests points against that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    // Only a successful cast is remembered; a null result is looked up again on the next call.
    if (!_rect) _rect = dynamic_cast<RectTransform*>(GetTransform());
    return _rect;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

bool Graphic::HitTest(Vector2 canvasPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && HitTestLocal(rect->WorldToLocal(canvasPoint));
}

// Edges are inclusive, so two touching rectangles both contain a point on their shared edge.
bool Graphic::HitTestLocal(Vector2 localPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    const Rect r = rect->GetRect();
    return localPoint.x >= r.XMin() && localPoint.x <= r.XMax() && localPoint.y >= r.YMin() && localPoint.y <= r.YMax();
}

}  // namespace engine
