/*
 * Turns raw frame lengths into clamped, scaled game time and unscaled time.
 */
#include "engine/core/Time.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// The clamp applies before the scale and only to game time: 0.5 s with maximum 0.1 and scale 2
// gives a game delta of 0.2 and an unscaled delta of 0.5.
void Time::Advance(float unscaledDeltaSeconds) {
    float raw = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
    float clamped = _maximumDeltaTime > 0.0f && raw > _maximumDeltaTime ? _maximumDeltaTime : raw;
    _unscaledDeltaTime = raw;
    _deltaTime = clamped * _timeScale;
    _unscaledTime += raw;
    _gameTime += _deltaTime;
    ++_frameCount;
}

void Time::SetTimeScale(float scale) {
    // Zero is accepted and stops game time.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning(fmt::format("Ignored invalid time scale {}", scale));
        return;
    }
    _timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    _maximumDeltaTime = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace engine
