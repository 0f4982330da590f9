#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Handle to a tween (or a sequence). Copies share the tween. Every call on an
// empty or killed handle is a harmless no-op, so a field holding "the last
// tween" can always be killed or tested. Options are fluent:
//     Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A tween plays from the next frame on, in the scene of the object it is bound to.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 endless, 0 or 1 once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: steps with unscaled frame time (runs while the game is paused).
    Tween& SetUpdate(bool independentOfTimeScale);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // false keeps a completed tween alive so that it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween for good; with `complete` it first jumps to its end
    // (firing the callbacks on the way, OnComplete included).
    void Kill(bool complete = false);
    // From the beginning (delay included), keeping the start values; also
    // brings back a tween that had completed and been dropped.
    void Restart();
    void Pause();
    void Play();
    void TogglePause();
    // Jumps to the end, firing callbacks; endless tweens ignore it.
    void Complete();
    // Jumps to `seconds` into the timeline (loops included) without callbacks.
    void Goto(float seconds, bool andPlay = false);

    bool Valid() const { return static_cast<bool>(_core); }
    bool IsActive() const { return _core && !_core->killed; }
    bool IsPlaying() const { return IsActive() && _core->playing && !_core->completed; }
    bool IsComplete() const { return _core && _core->completed; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

    const std::shared_ptr<TweenCore>& Core() const { return _core; }
    bool operator==(const Tween& other) const { return _core == other._core; }

protected:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
