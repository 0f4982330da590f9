#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

bool Graphic::HitTest(Vector2 canvasPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsWorldPoint(canvasPoint);
}

}  // namespace engine
