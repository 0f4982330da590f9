/*
 * Holds the wanted frame rate and the keep-awake flag, and raises OnChanged after storing, so a
 * listener already reads the new value.
 */
#include "engine/render/DisplaySettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

bool DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1 || framesPerSecond > MaxFrameRate) {
        Log::Error(fmt::format("Target frame rate {} refused; it stays {}.", framesPerSecond, _targetFrameRate));
        return false;
    }
    // Asking for the current rate succeeds without raising the event.
    if (framesPerSecond == _targetFrameRate) return true;
    _targetFrameRate = framesPerSecond;
    OnChanged.Raise();
    return true;
}

void DisplaySettings::SetKeepScreenOn(bool keepOn) {
    if (keepOn == _keepScreenOn) return;
    _keepScreenOn = keepOn;
    OnChanged.Raise();
}

}  // namespace engine
