#pragma once
#include "engine/core/DateTimeOffset.h"

namespace game {

// When the game loop saves. Autosave runs in the first frame more than 30 s
// after the last save; any other save is throttled to one per 3 s.
//
// Two rules keep the player's play safe where a bare "time since the last
// save" would lose it:
// - a last save stamped later than now (the device clock was set back)
//   counts as long ago: save and stamp now, instead of never saving again;
// - a pause, focus-loss or quit save is skipped only when the save before it
//   was itself such a save less than 3 s ago. An autosave just before (the
//   frame after a video, then the reward, then the Home button) must not
//   swallow the save that keeps the reward when the phone ends the app, while
//   focus loss and pause arriving together still write once.
class SaveSchedule {
public:
    enum class Reason {
        Autosave,   // the 30 s rule of the frame loop
        Lifecycle,  // pause, focus loss, quit
        Request,    // anyone else asking for a save now
    };

    static constexpr int SecondsBetweenAutoSaves = 30;
    static constexpr double MinSecondsBetweenSaves = 3.0;

    explicit SaveSchedule(engine::DateTimeOffset now) : _lastSaveTime(now) {}

    bool IsAutosaveDue(engine::DateTimeOffset now) const;
    // Whether a save for `reason` should be written now.
    bool ShouldSave(Reason reason, engine::DateTimeOffset now) const;
    // A save was written (or the loaded file counts as one) at `now`.
    void Saved(Reason reason, engine::DateTimeOffset now);
    // The save just loaded counts as written now and as nobody's throttle.
    void Restart(engine::DateTimeOffset now);

    engine::DateTimeOffset LastSaveTime() const { return _lastSaveTime; }

private:
    // Seconds since the last save; none when the last save lies in the future.
    bool ElapsedSince(engine::DateTimeOffset now, double& seconds) const;

    engine::DateTimeOffset _lastSaveTime;
    bool _lastWasLifecycle = false;
};

}  // namespace game
