#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// What the game asks of the display at run time: the frame rate to aim for
// and whether the screen may dim or sleep. The app's frame loop follows it.
class DisplaySettings {
public:
    static constexpr int DefaultFrameRate = 60;
    static constexpr int MaxFrameRate = 240;

    int TargetFrameRate() const { return _targetFrameRate; }
    // Rates outside 1..240 are refused (logged) and keep the current one.
    bool SetTargetFrameRate(int framesPerSecond);
    bool KeepScreenOn() const { return _keepScreenOn; }
    void SetKeepScreenOn(bool keepOn);

    // Raised after a value changed.
    Event<> OnChanged;

private:
    int _targetFrameRate = DefaultFrameRate;
    bool _keepScreenOn = true;
};

}  // namespace engine
