#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The dragging pointer was released or cancelled; pointerCurrentRaycast holds the drop target.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
