#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Down and up on this same object without a drag in between: a tap.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
