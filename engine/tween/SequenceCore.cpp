/*
 * Keeps child tweens and callbacks in a list sorted by start time and moves them along one
 * timeline. Render and BeginLoop turn a loop number and position into a timeline time with
 * TimelineAt, and Sweep brings the entries there from _timeline, the time last reached. Forward
 * sweeps stop at each start and end on the way; backward sweeps go straight to the target and
 * re-arm callbacks.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Easing.h"

namespace engine {

// The child's delay moves its entry but not _lastInsertTime, so a joined tween starts from the
// same point with its own delay. Appending a child of length 2 and delay 0.5 at duration 1 gives
// start 1.5, duration 3.5 and _lastInsertTime 1. Delay and length are read once, here, so later
// changes to them do not move the entry.
void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (!child || child.get() == this) return;
    if (child->killed) {
        Log::Warning("A killed tween cannot be added to a sequence");
        return;
    }
    if (child->parent) {
        Log::Warning("A tween can belong to one sequence only");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Endless loops are not allowed inside a sequence: the tween plays once");
        child->loops = 1;
    }
    child->parent = this;
    child->playing = true;
    at = std::max(0.0, at);
    Entry entry;
    entry.start = at + child->delay;
    entry.length = child->TotalDuration();
    entry.tween = child;
    _lastInsertTime = at;
    AddEntry(std::move(entry));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!callback) return;
    Entry entry;
    entry.start = std::max(0.0, at);
    entry.callback = std::move(callback);
    AddEntry(std::move(entry));
}

void SequenceCore::AppendInterval(float seconds) {
    if (seconds > 0.0f) duration += seconds;
}

// upper_bound places the entry after those with an equal start, which keeps insertion order. The
// duration only grows.
void SequenceCore::AddEntry(Entry entry) {
    duration = std::max(duration, static_cast<float>(entry.start + entry.length));
    auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.start,
                               [](double start, const Entry& e) { return start < e.start; });
    _entries.insert(at, std::move(entry));
}

double SequenceCore::TimelineAt(int loop, double position) const {
    if (duration <= 0.0f) return 0.0;
    double t = position;
    if (ease != Ease::Linear) {
        t = Easing::Evaluate(ease, static_cast<float>(position / duration)) * static_cast<double>(duration);
        // Back and elastic curves leave [0, 1], and the timeline must not.
        t = std::clamp(t, 0.0, static_cast<double>(duration));
    }
    // With duration 2, position 0.5 of loop 1 becomes 1.5.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = duration - t;
    return t;
}

void SequenceCore::BeginLoop(int loop, bool) {
    // Restarting loops (and re-entered loops when rewinding) bring the children
    // back to where this loop starts; a yoyo loop starts where the last one ended.
    double start = TimelineAt(loop, 0.0);
    if (start < _timeline) Sweep(_timeline, start, true);
}

void SequenceCore::Render(int loop, double, double toPosition, bool silent) {
    Sweep(_timeline, TimelineAt(loop, toPosition), silent);
}

void SequenceCore::Sweep(double from, double to, bool silent) {
    // A callback may drop the last handle to this sequence while the sweep is still running.
    auto keepAlive = shared_from_this();
    if (to < from) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            Entry& e = *it;
            if (e.tween) {
                if (!e.tween->started || e.tween->killed) continue;
                double local = std::clamp(to - e.start, 0.0, e.length);
                if (local != e.tween->elapsed) e.tween->GotoElapsed(local, true);
            } else if (e.start > to || to <= 0.0) {
                e.fired = false;
            }
        }
        _timeline = to;
        return;
    }
    // Every time at which something happens between `from` and `to`, ascending.
    std::vector<double> stops;
    for (const Entry& e : _entries) {
        for (double t : {e.start, e.start + e.length}) {
            // Times at `from` were handled by the previous sweep, and those within TimeEpsilon of
            // `to` fall to the last stop. From 0.5 to 2 with a child ending at 1, the stops are 1
            // and 2.
            if (t > from && t < to - TimeEpsilon) stops.push_back(t);
        }
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(to);

    for (double stop : stops) {
        // Uses an index and rereads the size because a callback may add entries, which would
        // invalidate iterators.
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (killed) return;
            Entry& e = _entries[i];
            if (e.start > stop + TimeEpsilon) break;
            if (e.tween) {
                if (e.tween->killed) continue;
                double local = std::clamp(stop - e.start, 0.0, e.length);
                // Snaps to the end so that rounding cannot leave a child just short of completing.
                if (local > e.length - TimeEpsilon) local = e.length;
                // A child already at the right time still needs the call if it has not started or
                // completed, as with one of length 0.
                if (!e.tween->started || local != e.tween->elapsed || (!e.tween->completed && local >= e.length)) {
                    e.tween->GotoElapsed(local, silent);
                }
            } else if (!e.fired) {
                // Set before the call and in silent sweeps too, so a skipped callback does not
                // fire late.
                e.fired = true;
                if (!silent && e.callback) {
                    // Copied: the callback may change this sequence's entries.
                    auto callback = e.callback;
                    try {
                        callback();
                    } catch (const std::exception& ex) {
                        Log::Error(fmt::format("Exception in sequence callback: {}", ex.what()));
                    }
                }
            }
        }
        _timeline = stop;
    }
}

void SequenceCore::OnRevived() {
    for (Entry& e : _entries) {
        if (e.tween && !e.tween->TargetLost()) e.tween->Revive();
    }
}

// The entries stay in the list, so OnRevived can bring the children back.
void SequenceCore::OnKilled() {
    for (Entry& e : _entries) {
        if (e.tween) e.tween->killed = true;
    }
}

}  // namespace engine
