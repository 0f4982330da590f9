#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The pressed pointer moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
