#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The pointer that went down on this object was released (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
