/*
 * Moves a tween along its timeline and fires its callbacks. Update spends the delay, then hands
 * the new time to GotoElapsed, which starts the tween on first use and goes on to Forward or
 * Backward; these call the virtual Render and BeginLoop. A callback may kill the tween, so killed
 * is tested again between steps. The tween must be owned by a shared_ptr, since shared_from_this
 * keeps it alive meanwhile.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// One frame never walks more loops than this one by one; beyond it the
// middle loops are skipped (an endless 10 ms loop after a minute in the background).
constexpr int MaxLoopsPerStep = 64;

void Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in tween callback: {}", e.what()));
    } catch (...) {
        Log::Error("Exception in tween callback: unknown error");
    }
}
}  // namespace

double TweenCore::TotalDuration() const {
    if (duration <= 0.0f) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

int TweenCore::CompletedLoops() const {
    if (duration <= 0.0f) return completed ? 1 : 0;
    return static_cast<int>(std::floor(elapsed / duration + 1e-9));
}

std::pair<int, double> TweenCore::LoopAt(double at) const {
    if (duration <= 0.0f) return {0, 0.0};
    double total = TotalDuration();
    // The very end belongs to the last loop, not to a next one: with duration 2 and 3 loops, 6
    // gives {2, 2.0} while 4 gives {2, 0.0}.
    if (at >= total) return {std::max(loops, 1) - 1, duration};
    int loop = static_cast<int>(std::floor(at / duration));
    double position = at - static_cast<double>(loop) * duration;
    if (position < 0.0) position = 0.0;
    return {loop, position};
}

void TweenCore::Update(float deltaSeconds) {
    // A finished tween kept for a restart leaves its value alone meanwhile.
    if (killed || !playing || completed) return;
    auto keepAlive = shared_from_this();
    double step = deltaSeconds;
    if (delayElapsed < delay) {
        delayElapsed += deltaSeconds;
        if (delayElapsed < delay) return;
        // The part of the frame beyond the delay goes into the timeline: delay 0.5, 0.4 spent and
        // a step of 0.3 leave 0.2.
        step = delayElapsed - delay;
        delayElapsed = delay;
    }
    GotoElapsed(elapsed + step, false);
    if (killed) return;
    Invoke(onUpdate);
    if (completed && autoKill && !killed) Kill(false);
}

void TweenCore::GotoElapsed(double targetElapsed, bool silent) {
    if (killed) return;
    auto keepAlive = shared_from_this();
    if (TargetLost()) {
        KillSilently();
        return;
    }
    double total = TotalDuration();
    if (targetElapsed > total - TimeEpsilon) targetElapsed = total;
    targetElapsed = std::clamp(targetElapsed, 0.0, total);
    if (!started) {
        // Set before Startup and onStart, so a jump made from the callback does not start the
        // tween again.
        started = true;
        Startup();
        if (!silent) Invoke(onStart);
        if (killed) return;
        BeginLoop(0, true);
        Render(0, 0.0, 0.0, silent);
        if (killed) return;
    }
    // Equal times go forward too, which is how a zero-length tween gets completed.
    if (targetElapsed >= elapsed) {
        Forward(targetElapsed, silent);
    } else {
        Backward(targetElapsed);
    }
}

void TweenCore::Forward(double targetElapsed, bool silent) {
    auto [loop, position] = LoopAt(elapsed);
    auto [targetLoop, targetPosition] = LoopAt(targetElapsed);
    int walked = 0;
    while (loop < targetLoop) {
        // Each walked loop is shown to its full length before the next begins: with duration 1,
        // going from 0.5 to 2.25 renders 0.5 to 1, 0 to 1, then 0 to 0.25.
        Render(loop, position, duration, silent);
        if (killed) return;
        if (!silent) Invoke(onStepComplete);
        if (killed) return;
        ++loop;
        position = 0.0;
        // Going from loop 0 to loop 200, loops 0 to 63 are walked and 64 to 199 are skipped
        // without callbacks.
        if (++walked >= MaxLoopsPerStep && loop < targetLoop) loop = targetLoop;
        elapsed = static_cast<double>(loop) * duration;
        BeginLoop(loop, silent);
        if (killed) return;
    }
    Render(loop, position, targetPosition, silent);
    if (killed) return;
    elapsed = targetElapsed;
    double total = TotalDuration();
    // The walk above stops at the last loop, so its onStepComplete fires here, just before
    // onComplete.
    if (!completed && std::isfinite(total) && elapsed >= total) {
        completed = true;
        if (!silent) {
            Invoke(onStepComplete);
            if (!killed) Invoke(onComplete);
        }
    }
}

void TweenCore::Backward(double targetElapsed) {
    auto [loop, position] = LoopAt(elapsed);
    auto [targetLoop, targetPosition] = LoopAt(targetElapsed);
    if (targetLoop != loop) {
        BeginLoop(targetLoop, true);
        if (killed) return;
        position = 0.0;
        Render(targetLoop, position, targetPosition, true);
    } else {
        Render(loop, position, targetPosition, true);
    }
    elapsed = targetElapsed;
    completed = false;
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    auto keepAlive = shared_from_this();
    if (complete && !completed && !TargetLost()) {
        double end = TotalDuration();
        // An endless tween completes the loop it is in.
        if (!std::isfinite(end)) end = (std::floor(elapsed / duration) + 1.0) * duration;
        delayElapsed = delay;
        GotoElapsed(end, false);
        if (killed) return;
        // Forward does not mark an endless tween completed, so its onComplete fires here.
        if (!completed) Invoke(onComplete);
    }
    killed = true;
    OnKilled();
    Invoke(onKill);
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    OnKilled();
}

void TweenCore::Restart() {
    if (parent) {
        Log::Warning("Restart ignored on a tween nested in a sequence");
        return;
    }
    if (TargetLost()) return;
    auto keepAlive = shared_from_this();
    bool wasKilled = killed;
    if (wasKilled) Revive();
    // started stays true, so the start values are kept and onStart does not fire again. This jump
    // can complete a zero-length tween, hence the resets below.
    if (started) GotoElapsed(0.0, true);
    elapsed = 0.0;
    delayElapsed = 0.0;
    completed = false;
    playing = true;
    // A finished tween was dropped by its manager: restarting brings it back.
    if (wasKilled && manager && !managerAlive.expired()) manager->Add(keepAlive);
}

void TweenCore::Complete() {
    if (killed || completed || loops < 0) return;
    auto keepAlive = shared_from_this();
    delayElapsed = delay;
    GotoElapsed(TotalDuration(), false);
    // A nested tween is left alive for its sequence.
    if (completed && autoKill && !parent) Kill(false);
}

}  // namespace engine
