#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <algorithm>

namespace engine {

// The only source of randomness in the game; seeded from the command line so
// that a run can be replayed.
class Random {
public:
    virtual ~Random() = default;
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // Float in [0, 1].
    virtual float Value() = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 0x5eed5eedULL) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(_engine);
    }
    float Range(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    float Value() override {
        // 24 random bits give every float in [0,1] with a step of 2^-24, both ends included.
        return static_cast<float>(_engine() >> 40) / static_cast<float>((1u << 24) - 1);
    }

private:
    std::mt19937_64 _engine;
};

// Test double: returns queued values first (clamped into the asked range),
// then falls back to a seeded source.
class ScriptedRandom final : public Random {
public:
    void QueueInt(int v) { _ints.push_back(v); }
    void QueueFloat(float v) { _floats.push_back(v); }

    int Range(int minInclusive, int maxExclusive) override {
        if (!_ints.empty()) {
            int v = _ints.front();
            _ints.pop_front();
            if (maxExclusive <= minInclusive) return minInclusive;
            return std::clamp(v, minInclusive, maxExclusive - 1);
        }
        return _fallback.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        if (!_floats.empty()) {
            float v = _floats.front();
            _floats.pop_front();
            return std::clamp(v, minInclusive, maxInclusive);
        }
        return _fallback.Range(minInclusive, maxInclusive);
    }
    float Value() override { return Range(0.0f, 1.0f); }

private:
    std::deque<int> _ints;
    std::deque<float> _floats;
    SeededRandom _fallback{1};
};

}  // namespace engine
