#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tools {

// A tiny additive synthesizer: oscillators with envelopes and pitch glides,
// filtered noise, and a feedback echo. Mono, floating point, then 16-bit WAV.
class Synth {
public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Voice {
        Wave wave = Wave::Sine;
        double from = 440, to = 440;  // Hz, glides exponentially
        double start = 0, length = 0.1;  // seconds
        double attack = 0.005, release = 0.05;
        double volume = 0.5;
        double vibrato = 0;  // depth in semitones at 6 Hz
        double lowpass = 0;  // one-pole cutoff in Hz, 0 = off
    };

    explicit Synth(double seconds);
    void Add(const Voice& v);
    void Echo(double delaySeconds, double feedback, double mix);
    // Folds everything past `loopSeconds` back onto the start, for seamless loops.
    void FoldTail(double loopSeconds);
    void Normalize(double peak);
    std::vector<float>& Samples() { return _samples; }

    std::string ToWav() const;
    // An effect from its recipe (see content/shared/sounds.json).
    static std::string RenderEffect(const nlohmann::json& recipe);
    static Wave WaveFromName(const std::string& name);

private:
    std::vector<float> _samples;
    uint32_t _noise = 0x12345678u;  // the noise generator is seeded: same recipe, same bytes
};

}  // namespace tools
