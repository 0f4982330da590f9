#pragma once
#include <cstdint>

namespace engine {

// Frame time of the scene loop. Game time is scaled and optionally clamped per
// frame (a long hitch must not make fades jump); unscaled time follows the
// real frame deltas so that real-time waits stay honest.
class Time {
public:
    // Starts a new frame that lasted `unscaledDeltaSeconds`. Negative or
    // non-finite deltas count as zero.
    void Advance(float unscaledDeltaSeconds);

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Negative or non-finite scales are refused (logged) and keep the old value.
    void SetTimeScale(float scale);

    // Zero (the default) turns the clamp off.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = 0.0f;
};

}  // namespace engine
