#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Tweens a value of type T (float, Vector2, Vector3, Color: anything with
// + - and * float) from its value at start-up to an end value through a getter
// and a setter.
template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float seconds)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {
        duration = seconds > 0.0f ? seconds : 0.0f;
    }

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }
    // Value shown at `position` seconds into loop `loop`.
    T ValueAt(int loop, double position) const {
        float p = duration > 0.0f ? static_cast<float>(position / duration) : 1.0f;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
        float eased = Easing::Evaluate(ease, p);
        float increment = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        return _start + _change * (eased + increment);
    }

private:
    void Startup() override {
        _start = _getter ? _getter() : T{};
        T end = relative ? _start + _end : _end;
        _change = end - _start;
    }
    void Render(int loop, double, double toPosition, bool) override {
        if (_setter) _setter(ValueAt(loop, toPosition));
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
    T _change{};
};

}  // namespace engine
