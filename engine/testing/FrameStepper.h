#pragma once
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::testing {

// Drives the frame loop by hand in tests: no window, no real clock.
class FrameStepper {
public:
    static constexpr float DefaultDelta = 1.0f / 60.0f;

    template <class Loop>
    static void StepFrames(Loop& loop, int frames, float delta = DefaultDelta) {
        for (int i = 0; i < frames; ++i) loop.Tick(delta);
    }

    // Steps frames of `delta` until `seconds` of frame time have passed; the
    // last frame is shortened so that the total is exact. Returns the frame count.
    template <class Loop>
    static int AdvanceSeconds(Loop& loop, float seconds, float delta = DefaultDelta) {
        int frames = 0;
        double left = seconds;
        while (left > 1e-7) {
            float step = static_cast<float>(std::min<double>(delta, left));
            loop.Tick(step);
            left -= step;
            ++frames;
        }
        return frames;
    }

    // Steps frames of at most `delta` until game (scaled) time has advanced by
    // `seconds`, shortening the last frame. Returns the frame count; 0 when
    // time is frozen (scale 0), which would never get there.
    template <class Loop>
    static int AdvanceGameTime(Loop& loop, float seconds, float delta = DefaultDelta) {
        const Time& time = loop.GetTime();
        if (time.TimeScale() <= 0.0f) return 0;
        const double target = time.GameTime() + seconds;
        int frames = 0;
        while (time.GameTime() < target - 1e-7 && frames < MaxFrames) {
            double realLeft = (target - time.GameTime()) / time.TimeScale();
            loop.Tick(static_cast<float>(std::min<double>(delta, realLeft)));
            ++frames;
        }
        return frames;
    }

private:
    static constexpr int MaxFrames = 10'000'000;
};

}  // namespace engine::testing
