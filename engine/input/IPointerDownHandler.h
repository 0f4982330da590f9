#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The pointer went down over this object (or a child without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
