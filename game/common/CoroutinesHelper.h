#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Scene component that runs routines and delayed actions for objects that
// cannot run them themselves (services, windows that may be hidden meanwhile).
// Everything it runs stops with its object.
class CoroutinesHelper : public engine::Component {
public:
    engine::RoutineHandle DoCoroutine(engine::Routine routine);
    // Invokes `action` (if any) after `delaySeconds` of game time.
    engine::RoutineHandle DoActionWithDelay(std::function<void()> action, float delaySeconds);

private:
    static engine::Routine DelayedAction(std::function<void()> action, float delaySeconds);
};

}  // namespace game
