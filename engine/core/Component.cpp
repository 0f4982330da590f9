/*
 * Shields the frame from exceptions in component hooks and drives the component's coroutines.
 * StartRoutine runs a routine to its first wait and keeps its shared state in _routines;
 * StepRoutines later asks IsDue about each one's innermost wait and hands the due ones to Resume.
 * The running and stopped flags let a routine be stopped from within its own code: the stop only
 * marks it, and Resume frees the frame once control is back. Such code may also destroy the
 * component, so a Ref is checked before _routines is touched again.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frame times are sums of float deltas: without a little slack a 0.3 s wait
// stepped in 0.1 s frames would need a fourth frame.
constexpr double TimeSlack = 1e-5;

// Only the deepest routine in the chain of children holds the wait that counts; the outer ones are
// waiting for their child. The routine must hold a valid handle.
Routine::promise_type& Leaf(Routine& routine) {
    auto* promise = &routine.GetHandle().promise();
    while (promise->child) promise = promise->child;
    return *promise;
}

// An exception_ptr gives no access to its message, so it is rethrown here just to be caught by
// type.
void LogRoutineException(const std::string& owner, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", owner, e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}: unknown error", owner));
    }
}

// Resumes the innermost awaited routine. The state is kept alive by the
// caller's shared pointer, so a stop requested meanwhile is carried out only
// once the frame has suspended again.
void Resume(RoutineState& state, const std::string& owner) {
    auto& leaf = Leaf(state.routine);
    state.running = true;
    Routine::Handle::from_promise(leaf).resume();
    state.running = false;
    // The exchange empties the stored exception, so it is logged once.
    auto top = state.routine.GetHandle();
    if (top && top.done() && top.promise().exception) {
        LogRoutineException(owner, std::exchange(top.promise().exception, nullptr));
    }
    // Stopping leaves a running frame alone, since destroying a coroutine that is not suspended is
    // undefined behaviour. Its destruction is made up for here.
    if (state.stopped) state.routine.Reset();
}

// Tells whether a wait is over in this pass. EndOfFrame waits answer only to the end-of-frame pass
// and all other kinds only to the ordinary one. A predicate that throws sets `failed`, and the
// caller then ends the routine.
bool IsDue(Routine::Wait& wait, const Time& time, bool endOfFrame, const std::string& owner, bool& failed) {
    using Kind = Routine::Wait::Kind;
    if (wait.kind == Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // A wait begun in this frame cannot end in it, so even a wait of zero seconds lasts until the
    // next frame.
    bool laterFrame = time.FrameCount() > wait.frame;
    switch (wait.kind) {
        case Kind::None: return true;
        case Kind::NextFrame: return laterFrame;
        // With the slack, a wait until 10.0 is over at 9.999995.
        case Kind::GameTime: return laterFrame && time.GameTime() + TimeSlack >= wait.until;
        case Kind::RealTime: return laterFrame && time.UnscaledTime() + TimeSlack >= wait.until;
        case Kind::Until:
            if (!laterFrame) return false;
            try {
                // An empty predicate counts as fulfilled.
                return !wait.predicate || wait.predicate();
            } catch (...) {
                LogRoutineException(owner, std::current_exception());
                failed = true;
                return false;
            }
        case Kind::Child:
        case Kind::EndOfFrame: return false;
    }
    return false;
}

}  // namespace

// A routine of this component may be the very code that destroys it. That one is only marked, and
// Resume, whose caller still holds the state, frees it.
Component::~Component() {
    for (auto& state : _routines) {
        state->stopped = true;
        if (!state->running) state->routine.Reset();
    }
}

Transform* Component::GetTransform() const { return _gameObject ? &_gameObject->GetTransform() : nullptr; }

Scene* Component::GetScene() const { return _gameObject ? _gameObject->GetScene() : nullptr; }

// Needs an owner that is in a scene; there is no null result as with GetScene.
const Time& Component::GetTime() const { return _gameObject->GetScene()->GetTime(); }

const std::string& Component::Name() const {
    static const std::string Detached = "<detached>";
    return _gameObject ? _gameObject->Name() : Detached;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject && _gameObject->ActiveInHierarchy();
}

// The flag is stored even while the object is inactive, but the hooks run here only on an active
// one that has had Awake.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) _gameObject->GetScene()->MarkStructureChanged();
    if (dynamic_cast<Transform*>(this) || _destroying || !_gameObject || !_gameObject->ActiveInHierarchy()) return;
    if (enabled && !_enableCalled && _awakeCalled) {
        // Set before the call, so that an OnEnable that disables its own component still gets the
        // matching OnDisable.
        _enableCalled = true;
        Call(Hook::OnEnable);
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        Call(Hook::OnDisable);
    }
}

void Component::Call(Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake: Awake(); break;
            case Hook::OnEnable: OnEnable(); break;
            case Hook::Start: Start(); break;
            case Hook::Update: Update(); break;
            case Hook::LateUpdate: LateUpdate(); break;
            case Hook::OnDisable: OnDisable(); break;
            case Hook::OnDestroy: OnDestroy(); break;
            case Hook::TransformParentChanged: OnTransformParentChanged(); break;
            case Hook::TransformChildrenChanged: OnTransformChildrenChanged(); break;
        }
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", Name(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}: unknown error", Name()));
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    if (_destroying || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        Log::Warning(fmt::format("Routine could not be started because the game object '{}' is inactive", Name()));
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->routine.GetHandle().promise().time = &GetTime();
    // Listed before the first resume, so that the routine can already be found and stopped by its
    // own code.
    _routines.push_back(state);
    RoutineHandle handle(state);
    // The first run may destroy this component; the Ref detects that, and the name is copied
    // because it could go too.
    Ref<Component> self(this);
    std::string owner = Name();
    Resume(*state, owner);
    if (self && (state->stopped || state->routine.Done())) {
        std::erase(_routines, state);
    }
    return handle;
}

// A handle whose state is not in this component's list is ignored, so one component cannot stop
// another's routines.
void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state) return;
    auto it = std::find(_routines.begin(), _routines.end(), state);
    if (it == _routines.end()) return;
    state->stopped = true;
    if (!state->running) state->routine.Reset();
    _routines.erase(it);
}

void Component::StopAllRoutines() {
    // The list is emptied first: freeing a frame runs the destructors of its locals, and they may
    // call back into this component.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& state : routines) {
        state->stopped = true;
        if (!state->running) state->routine.Reset();
    }
}

int Component::RunningRoutineCount() const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) {
        return !s->stopped && !s->routine.Done();
    }));
}

void Component::StepRoutines(bool endOfFrame) {
    if (_routines.empty()) return;
    Ref<Component> self(this);
    const Time& time = GetTime();
    std::string owner = Name();
    // Routines may start or stop others while they run, which would upset iteration over
    // _routines. The copy also keeps each state alive, and routines started during this pass are
    // not stepped in it.
    auto snapshot = _routines;
    for (auto& state : snapshot) {
        // Routines stopped earlier in this pass are still in the copy. If the component was
        // destroyed, its destructor has marked them all as stopped.
        if (state->stopped || state->running || state->routine.Done()) continue;
        bool failed = false;
        bool due = IsDue(Leaf(state->routine).wait, time, endOfFrame, owner, failed);
        if (failed) {
            state->stopped = true;
            state->routine.Reset();
            continue;
        }
        if (due) Resume(*state, owner);
    }
    if (self) {
        std::erase_if(_routines, [](const auto& s) { return s->stopped || s->routine.Done(); });
    }
}

}  // namespace engine
