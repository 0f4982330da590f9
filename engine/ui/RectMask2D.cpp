/*
 * Limits drawing and hit tests to a rectangle. Drawing narrows the clip to a pixel box between a
 * push and a pop of the render state, while the hit test asks the rectangle itself.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::Contains(Vector2 canvasPoint) const {
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    // Without a rectangle nothing is masked, so the point counts as inside.
    return !rect || rect->ContainsWorldPoint(canvasPoint);
}

void RectMask2D::PushScope(RenderContext& context) {
    // Comes before the early return so that PopScope has a state to pop in either case.
    context.PushState();
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    if (!rect) return;
    const Affine2D& toScreen = context.State().toScreen;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const float x = toScreen.MapX(corner.x, corner.y), y = toScreen.MapY(corner.x, corner.y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Rounds outwards so partly covered pixels are still drawn: 10.4 to 20.2 becomes x 10 and
    // width 11.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    context.IntersectClip({ix, iy, std::max(0, static_cast<int>(std::ceil(x1)) - ix),
                           std::max(0, static_cast<int>(std::ceil(y1)) - iy)});
}

void RectMask2D::PopScope(RenderContext& context) { context.PopState(); }

}  // namespace engine
