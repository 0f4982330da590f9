#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Time;

// A step-wise routine written as a C++20 coroutine. It does nothing until a
// component starts it (Component::StartRoutine); from then on it runs to its
// first wait at once and is resumed by the scene once per frame after Update.
// Destroying a Routine that still owns its frame frees the frame and every
// routine it is awaiting, so a stopped routine leaks nothing.
//
//     Routine FadeOut() {
//         co_await WaitForSeconds(0.7f);
//         co_await OtherRoutine();   // nested: resumes here when it finishes
//     }
// Write routines as member functions or functions taking their inputs by
// value: the captures of a lambda live in the lambda object, not in the
// coroutine frame, so a capturing lambda routine outlives its captures.
class Routine {
public:
    // What a suspended routine is waiting for.
    struct Wait {
        enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Child };
        Kind kind = Kind::None;
        std::int64_t frame = 0;  // frame of the suspension: resumption is never in the same frame
        double until = 0.0;
        std::function<bool()> predicate;
    };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        const Time* time = nullptr;
        Handle parent;
        promise_type* child = nullptr;
        Wait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    // Awaiting a routine runs it at once; the awaiting routine continues when it finishes.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }

    ChildAwaiter operator co_await() const noexcept { return ChildAwaiter{_handle}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// A routine that a component runs. Shared with the scene's runner while it is
// being resumed, so that stopping it from inside itself (or destroying its
// component) never frees a frame that is executing.
struct RoutineState {
    Routine routine;
    bool running = false;
    bool stopped = false;
};

// Caller's handle to a started routine; empty when it was never started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->stopped && !s->routine.Done();
    }
    std::shared_ptr<RoutineState> Lock() const { return _state.lock(); }

private:
    std::weak_ptr<RoutineState> _state;
};

}  // namespace engine
