/*
 * Passes a fluent handle's calls on to a shared TweenCore, which holds the settings, the callbacks
 * and the time. The setters write fields that the core uses later and return the handle, so calls
 * chain. An empty handle has no core, so each call tests the pointer first. Delay and loops can
 * change only until the tween joins a sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

namespace {
// The sequence placed the tween by its length when it was added.
bool TimingFixed(const std::shared_ptr<TweenCore>& core) {
    if (!core || !core->parent) return false;
    Log::Warning("The timing of a tween is fixed once it is in a sequence: set delay and loops before adding it");
    return true;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    // Negative, NaN and infinite delays become 0; an endless delay would keep the tween from ever
    // starting.
    if (_core && !TimingFixed(_core)) _core->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!_core || TimingFixed(_core)) return *this;
    _core->loops = loops < 0 ? -1 : std::max(loops, 1);
    _core->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (_core) _core->independentUpdate = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // A ValueTweener reads this once, in Startup, so a change after its first step has no effect.
    if (_core) _core->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core) _core->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

void Tween::Restart() {
    if (_core) _core->Restart();
}

void Tween::Pause() {
    if (_core) _core->playing = false;
}

void Tween::Play() {
    if (_core) _core->playing = true;
}

void Tween::TogglePause() {
    if (_core) _core->playing = !_core->playing;
}

void Tween::Complete() {
    if (_core) _core->Complete();
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!IsActive()) return;
    // Counts the delay as spent, so a later Play goes on from the new position instead of waiting
    // first.
    _core->delayElapsed = _core->delay;
    _core->GotoElapsed(std::max(0.0f, seconds), true);
    _core->playing = andPlay;
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    return includeLoops ? static_cast<float>(_core->TotalDuration()) : _core->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!_core) return 0.0f;
    // A zero duration leaves here, since fmod by zero would give NaN.
    if (includeLoops || _core->duration <= 0.0f) return static_cast<float>(_core->elapsed);
    double loopPosition = std::fmod(_core->elapsed, static_cast<double>(_core->duration));
    // At the end fmod gives 0, though the last loop is shown in full: with duration 2 and 3 loops,
    // elapsed 6 reports 2, not 0.
    if (_core->completed) loopPosition = _core->duration;
    return static_cast<float>(loopPosition);
}

}  // namespace engine
