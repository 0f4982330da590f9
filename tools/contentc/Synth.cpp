/*
 * Mixes oscillator voices into one mono sample buffer and writes it out as a WAV byte string.
 * RenderEffect shows the order of work: add the voices, echo them, normalize, fade the end, then
 * encode. Add lengthens the buffer when a voice runs past its end, while Echo works only within
 * the length already there. Samples may go beyond -1..1 while mixing; Normalize rescales them and
 * ToWav clamps what is left.
 */
#include "tools/contentc/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tools {

Synth::Synth(double seconds) : _samples(static_cast<size_t>(std::max(0.01, seconds) * kSampleRate), 0.0f) {}

Synth::Wave Synth::WaveFromName(const std::string& n) {
    if (n == "sine") return Wave::Sine;
    if (n == "triangle") return Wave::Triangle;
    if (n == "square") return Wave::Square;
    if (n == "saw") return Wave::Saw;
    if (n == "noise") return Wave::Noise;
    throw std::invalid_argument("unknown wave: " + n);
}

// Adds the voice on top of what is already in the buffer. A negative start counts as 0, and a
// voice shorter than one sample is ignored.
void Synth::Add(const Voice& v) {
    const auto first = static_cast<size_t>(std::max(0.0, v.start) * kSampleRate);
    const auto count = static_cast<size_t>(std::max(0.0, v.length) * kSampleRate);
    if (count == 0) return;
    if (first + count > _samples.size()) _samples.resize(first + count, 0.0f);
    double phase = 0, lp = 0;
    // Turns the cutoff into a smoothing factor: 1000 Hz gives about 0.25, and with the filter off
    // a factor of 1 passes the signal unchanged.
    const double alpha = v.lowpass > 0 ? 1 - std::exp(-2 * M_PI * v.lowpass / kSampleRate) : 1;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate, u = double(i) / count;
        // Equal time steps multiply the pitch equally, so 440 to 880 is at about 622 Hz halfway.
        // Both ends must be above zero.
        double f = v.from * std::pow(v.to / v.from, u);
        if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato * std::sin(2 * M_PI * 6 * t) / 12);
        // Phase is accumulated step by step, so the wave stays continuous while the frequency
        // changes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(2 * M_PI * phase); break;
            case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
            case Wave::Square: s = phase < 0.5 ? 0.7 : -0.7; break;
            case Wave::Saw: s = (2 * phase - 1) * 0.7; break;
            case Wave::Noise:
                // The state carries on from one noise voice to the next, so the order of voices
                // affects the samples. The low 8 bits are dropped and the rest is mapped to -1..1.
                _noise = _noise * 1664525u + 1013904223u;
                s = ((_noise >> 8) / double(1 << 24)) * 2 - 1;
                break;
        }
        lp += alpha * (s - lp);
        const double attack = v.attack > 0 ? std::min(1.0, t / v.attack) : 1;
        const double left = v.length - t;
        const double release = v.release > 0 ? std::clamp(left / v.release, 0.0, 1.0) : 1;
        // Squaring the release makes the end softer: halfway through it the level is a quarter.
        // Attack and release multiply, so they may overlap.
        _samples[first + i] += static_cast<float>(lp * attack * release * release * v.volume);
    }
}

void Synth::Echo(double delaySeconds, double feedback, double mix) {
    const auto d = static_cast<size_t>(delaySeconds * kSampleRate);
    if (d == 0) return;
    std::vector<float> wet(_samples.size(), 0.0f);
    // Each repeat feeds the next. With feedback 0.3 and mix 0.5 the repeats come back at 0.15,
    // 0.045 and so on.
    for (size_t i = d; i < _samples.size(); ++i)
        wet[i] = static_cast<float>((_samples[i - d] + wet[i - d]) * feedback);
    for (size_t i = 0; i < _samples.size(); ++i) _samples[i] += static_cast<float>(wet[i] * mix);
}

void Synth::FoldTail(double loopSeconds) {
    const auto n = static_cast<size_t>(loopSeconds * kSampleRate);
    if (n == 0 || _samples.size() <= n) {
        _samples.resize(n, 0.0f);
        return;
    }
    // The modulo wraps a tail longer than the loop round as often as needed.
    for (size_t i = n; i < _samples.size(); ++i) _samples[i % n] += _samples[i];
    _samples.resize(n);
}

void Synth::Normalize(double peak) {
    float max = 0;
    for (float s : _samples) max = std::max(max, std::fabs(s));
    // Silence is left alone, which also avoids dividing by zero.
    if (max <= 0) return;
    const float k = static_cast<float>(peak / max);
    for (float& s : _samples) s *= k;
}

std::string Synth::ToWav() const {
    std::string out;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto put16 = [&](uint16_t v) { out.push_back(static_cast<char>(v & 0xff)); out.push_back(static_cast<char>(v >> 8)); };
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples. Numbers are written low byte first, as WAV requires.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    // Bytes per second, then bytes per sample frame, then bits per sample, for one 16-bit channel.
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (float s : _samples) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put16(static_cast<uint16_t>(v));
    }
    return out;
}

std::string Synth::RenderEffect(const nlohmann::json& r) {
    Synth synth(r.value("duration", 0.3));
    for (const auto& v : r.at("voices")) {
        Voice voice;
        voice.wave = WaveFromName(v.value("wave", "sine"));
        voice.from = v.value("from", 440.0);
        // The defaults for the end pitch and the release come from fields read earlier, so this
        // order matters.
        voice.to = v.value("to", voice.from);
        voice.start = v.value("start", 0.0);
        voice.length = v.value("length", 0.1);
        voice.attack = v.value("attack", 0.005);
        voice.release = v.value("release", voice.length * 0.6);
        voice.volume = v.value("volume", 0.5);
        voice.vibrato = v.value("vibrato", 0.0);
        voice.lowpass = v.value("lowpass", 0.0);
        synth.Add(voice);
    }
    if (r.contains("echo")) synth.Echo(r["echo"].value("delay", 0.1), r["echo"].value("feedback", 0.3), r["echo"].value("mix", 0.5));
    synth.Normalize(r.value("peak", 0.8));
    // Echo tails can run past the clip's end: a short fade keeps the cut from clicking.
    auto& samples = synth.Samples();
    // The last 330 samples ramp down to exactly zero.
    const size_t fade = std::min(samples.size(), static_cast<size_t>(0.015 * kSampleRate));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    return synth.ToWav();
}

}  // namespace tools
