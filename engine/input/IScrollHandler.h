#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// The mouse wheel turned over this object. `wheel` is in notches: y > 0 away
// from the user (the view moves up to show what lies above), x > 0 to the right.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(Vector2 wheel) = 0;
};

}  // namespace engine
