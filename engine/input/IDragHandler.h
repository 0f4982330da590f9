#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Every move of the pointer while this object is being dragged.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
