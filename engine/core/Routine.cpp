/*
 * Moves control between nested routines and records what a suspended one waits for. Awaiting a
 * child links it to its parent and jumps into it; when it finishes, FinalAwaiter jumps back. A
 * RoutineWait only stores its condition in the promise and leaves the routine suspended until
 * something resumes it.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    // A routine without a parent returns control to whoever resumed it.
    if (!parent) return std::noop_coroutine();
    // Hand control straight back to the awaiting routine, in the same frame.
    parent.promise().child = nullptr;
    // Clears the Child wait, which no longer holds once the parent runs again.
    parent.promise().wait = {};
    return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    childPromise.parent = parent;
    // The child's own waits need the same clock to work out their deadlines.
    childPromise.time = parent.promise().time;
    parent.promise().child = &childPromise;
    parent.promise().wait = Wait{Wait::Kind::Child, 0, 0.0, {}};
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // An exception that ended the child surfaces at the parent's co_await.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void RoutineWait::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    Routine::Wait wait;
    wait.kind = _kind;
    wait.frame = promise.time ? promise.time->FrameCount() : 0;
    if (promise.time) {
        // A wait of 0.5 seconds begun at game time 10 ends at 10.5.
        if (_kind == Routine::Wait::Kind::GameTime) wait.until = promise.time->GameTime() + _seconds;
        if (_kind == Routine::Wait::Kind::RealTime) wait.until = promise.time->UnscaledTime() + _seconds;
    }
    wait.predicate = std::move(_predicate);
    promise.wait = std::move(wait);
}

RoutineWait NextFrame() { return RoutineWait(Routine::Wait::Kind::NextFrame, 0.0); }
RoutineWait EndOfFrame() { return RoutineWait(Routine::Wait::Kind::EndOfFrame, 0.0); }
RoutineWait WaitForSeconds(float seconds) { return RoutineWait(Routine::Wait::Kind::GameTime, seconds); }
RoutineWait WaitForSecondsRealtime(float seconds) { return RoutineWait(Routine::Wait::Kind::RealTime, seconds); }
RoutineWait WaitUntil(std::function<bool()> predicate) {
    return RoutineWait(Routine::Wait::Kind::Until, 0.0, std::move(predicate));
}

}  // namespace engine
