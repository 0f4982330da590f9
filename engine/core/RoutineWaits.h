#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace engine {

// Awaitables for routines. Every wait resumes in a later frame than the one it
// started in (like a frame-driven engine), so a loop of waits never spins.
class RoutineWait {
public:
    RoutineWait(Routine::Wait::Kind kind, double seconds, std::function<bool()> predicate = {})
        : _kind(kind), _seconds(seconds), _predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

private:
    Routine::Wait::Kind _kind;
    double _seconds;
    std::function<bool()> _predicate;
};

// Resumes after Update of the next frame.
RoutineWait NextFrame();
// Resumes after LateUpdate of the current frame (or of the next one when awaited at that point).
RoutineWait EndOfFrame();
// Resumes in the first frame in which game (scaled) time has advanced by `seconds`.
RoutineWait WaitForSeconds(float seconds);
// Same with unscaled time.
RoutineWait WaitForSecondsRealtime(float seconds);
// Resumes in the first later frame in which `predicate` returns true (checked once per frame).
RoutineWait WaitUntil(std::function<bool()> predicate);

}  // namespace engine
