#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Shakes a value around its start: out to start + punch, then back and forth
// with a linearly decaying amplitude, ending exactly on the start value.
// `vibrato` is swings per second (at least two swings: out and back);
// `elasticity` in [0, 1] scales the swings to the far side of the start.
template <class T>
class PunchTweener final : public TweenCore {
public:
    PunchTweener(std::function<T()> getter, std::function<void(T)> setter, T punch, float seconds, int vibrato,
                 float elasticity)
        : _getter(std::move(getter)), _setter(std::move(setter)), _punch(punch),
          _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
        duration = seconds > 0.0f ? seconds : 0.0f;
        _swings = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
    }

    T StartValue() const { return _start; }
    // Offset factor of the punch at progress t in [0, 1].
    float Curve(float t) const {
        float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(_swings);
        int segment = std::min(static_cast<int>(scaled), _swings - 1);
        float u = scaled - static_cast<float>(segment);
        return Point(segment) + (Point(segment + 1) - Point(segment)) * u;
    }

private:
    float Point(int i) const {
        if (i <= 0 || i >= _swings) return 0.0f;
        float amplitude = static_cast<float>(_swings - i + 1) / static_cast<float>(_swings);
        return i % 2 == 1 ? amplitude : -amplitude * _elasticity;
    }
    void Startup() override { _start = _getter ? _getter() : T{}; }
    void Render(int, double, double toPosition, bool) override {
        float p = duration > 0.0f ? static_cast<float>(toPosition / duration) : 1.0f;
        if (_setter) _setter(_start + _punch * Curve(Easing::Evaluate(ease, p)));
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _punch;
    float _elasticity;
    int _swings;
    T _start{};
};

}  // namespace engine
