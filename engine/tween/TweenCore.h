#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class SequenceCore;
class TweenManager;

// The timeline of one tween or sequence; game code holds it through the
// Tween/Sequence handles. Time inside the tween ("elapsed", loops included,
// delay excluded) only moves through GotoElapsed, and the state shown at any
// elapsed time is a pure function of it, so loops, yoyo and restarts are
// arithmetic and one long frame crosses every loop and callback in order.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    // Frame times are sums of float deltas: a step this close to the end counts as reaching it.
    static constexpr double TimeEpsilon = 1e-6;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings (fluent setters live on the handles).
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool independentUpdate = false;
    bool autoKill = true;
    bool relative = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Bound object: the tween dies with it.
    Ref<GameObject> target;
    bool hasTarget = false;

    // State.
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool completed = false;
    float delayElapsed = 0.0f;
    double elapsed = 0.0;
    SequenceCore* parent = nullptr;
    TweenManager* manager = nullptr;
    std::weak_ptr<void> managerAlive;

    double TotalDuration() const;
    int CompletedLoops() const;
    bool TargetLost() const { return hasTarget && !target; }

    // A frame step of a top-level tween: delay, then time, then completion and auto-kill.
    void Update(float deltaSeconds);
    // Moves to `targetElapsed` (clamped to the timeline), firing callbacks on
    // the way unless `silent`.
    void GotoElapsed(double targetElapsed, bool silent);
    // Ends the tween; with `complete` it first jumps to its end, firing what lies on the way.
    void Kill(bool complete);
    void Restart();
    void Complete();
    // Undoes a kill (restart of a finished tween or of the sequence holding it).
    void Revive() {
        killed = false;
        OnRevived();
    }
    // Ends the tween without any callback (its object is gone, or its scene is closing).
    void KillSilently();

protected:
    TweenCore() = default;
    // Captures start values; runs once, when the tween first starts.
    virtual void Startup() {}
    // Shows the state at `position` seconds into loop `loop`; sequences also
    // get the position they come from to fire what lies in between.
    virtual void Render(int loop, double fromPosition, double toPosition, bool silent) = 0;
    // A new loop begins (forward) or is re-entered (rewinding).
    virtual void BeginLoop(int loop, bool silent) {
        (void)loop;
        (void)silent;
    }
    virtual void OnKilled() {}
    // A killed tween is being restarted.
    virtual void OnRevived() {}

private:
    std::pair<int, double> LoopAt(double at) const;
    void Forward(double targetElapsed, bool silent);
    void Backward(double targetElapsed);
};

}  // namespace engine
