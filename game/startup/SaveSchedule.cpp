/*
 * Decides when a save is due from two pieces of state: the time of the last save and whether it
 * was a lifecycle one. Nothing here writes a save, so the answers stay right only if Saved follows
 * each one written.
 */
#include "game/startup/SaveSchedule.h"

namespace game {

bool SaveSchedule::ElapsedSince(engine::DateTimeOffset now, double& seconds) const {
    seconds = (now - _lastSaveTime).TotalSeconds();
    return seconds >= 0.0;
}

bool SaveSchedule::IsAutosaveDue(engine::DateTimeOffset now) const {
    double seconds = 0.0;
    if (!ElapsedSince(now, seconds)) return true;
    return seconds > SecondsBetweenAutoSaves;
}

bool SaveSchedule::ShouldSave(Reason reason, engine::DateTimeOffset now) const {
    double seconds = 0.0;
    if (!ElapsedSince(now, seconds)) return true;
    switch (reason) {
        case Reason::Autosave: return seconds > SecondsBetweenAutoSaves;
        // Autosave at 100 s, focus loss at 101 s: the flag is false, so it saves; a pause at 101.5
        // s is then skipped.
        case Reason::Lifecycle: return !_lastWasLifecycle || seconds >= MinSecondsBetweenSaves;
        case Reason::Request: return seconds >= MinSecondsBetweenSaves;
    }
    return true;
}

void SaveSchedule::Saved(Reason reason, engine::DateTimeOffset now) {
    _lastSaveTime = now;
    _lastWasLifecycle = reason == Reason::Lifecycle;
}

void SaveSchedule::Restart(engine::DateTimeOffset now) {
    _lastSaveTime = now;
    _lastWasLifecycle = false;
}

}  // namespace game
