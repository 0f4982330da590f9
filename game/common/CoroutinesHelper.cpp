/*
 * Starts routines on this component, and turns a plain callback into a routine that waits before
 * calling it.
 */
#include "game/common/CoroutinesHelper.h"

#include "engine/core/RoutineWaits.h"

namespace game {

engine::RoutineHandle CoroutinesHelper::DoCoroutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

engine::RoutineHandle CoroutinesHelper::DoActionWithDelay(std::function<void()> action, float delaySeconds) {
    return StartRoutine(DelayedAction(std::move(action), delaySeconds));
}

// Parameters are taken by value so the coroutine keeps its own copies across the wait.
engine::Routine CoroutinesHelper::DelayedAction(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    if (action) action();
}

}  // namespace game
