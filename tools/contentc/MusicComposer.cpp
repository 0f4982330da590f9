/*
 * Renders a looping tune from a JSON recipe and returns it as WAV data. Render adds chords, bass,
 * arpeggio and drums bar by bar, then lays the four-bar melodies from Phrase over the same
 * progression, and finally applies echo, tail folding and normalising to the whole mix. Random
 * choices come from the recipe's seed alone, so the same recipe gives the same notes.
 */
#include "tools/contentc/MusicComposer.h"

#include "tools/contentc/Synth.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tools {
namespace {

// Equal temperament around MIDI note 69 at 440 Hz; 12 notes up doubles the frequency, so 81 gives
// 880.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The product wraps at 32 bits by design. Next uses the upper half because the low bits of such a
// generator repeat quickly; n must be positive, and results run from 0 to n - 1.
struct Lcg {
    uint32_t state;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

// Beat counts from the start of the phrase, not of the song, and pitch is a MIDI number.
struct Note {
    double beat, length;
    int pitch;
};

// One four-bar phrase of melody over the progression.
std::vector<Note> Phrase(uint32_t seed, const std::vector<std::vector<int>>& chords, int firstBar, int root) {
    // Onsets in beats within a bar; -1 pads the shorter patterns and is dropped below.
    static const std::array<std::array<double, 8>, 4> rhythms{{
        {0, 1, 2, 2.5, 3, -1, -1, -1},
        {0, 0.5, 1, 2, 3, 3.5, -1, -1},
        {0, 1.5, 2, 3, -1, -1, -1, -1},
        {0, 0.5, 1, 1.5, 2, 3, -1, -1},
    }};
    static const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    Lcg rng{seed * 2654435761u + 7};
    std::vector<Note> notes;
    int last = root + 12 + 4;
    for (int bar = 0; bar < 4; ++bar) {
        const auto& chord = chords[static_cast<size_t>(firstBar + bar) % chords.size()];
        const auto& rhythm = rhythms[static_cast<size_t>(rng.Next(4))];
        std::vector<double> beats;
        for (double b : rhythm)
            if (b >= 0) beats.push_back(b);
        // The last bar of a phrase ends on a long chord tone.
        if (bar == 3) beats = {0, 1, 2};
        for (size_t i = 0; i < beats.size(); ++i) {
            const double next = i + 1 < beats.size() ? beats[i + 1] : 4.0;
            int pitch;
            if (beats[i] == 0 || beats[i] == 2 || (bar == 3 && i + 1 == beats.size())) {
                // Strong beats land on the nearest chord tone.
                int best = last, bestDistance = 99;
                for (int octave = 12; octave <= 24; octave += 12)
                    for (int t : chord) {
                        const int p = root + octave + t;
                        // A jitter of 0 to 2 varies the choice between close tones. From last = 74
                        // with root 60 and chord 0, 4, 7, both 72 and 76 lie 2 away, so the jitter
                        // decides; on a tie the earlier candidate stays.
                        const int d = std::abs(p - last) + rng.Next(3);
                        if (d < bestDistance && p <= root + 31) { bestDistance = d; best = p; }
                    }
                pitch = best;
            } else {
                // Weak beats step through the pentatonic scale.
                int degree = 0;
                for (int k = 0; k < 5; ++k)
                    if ((last - root) % 12 == pentatonic[static_cast<size_t>(k)]) degree = k;
                // The step ranges from -2 to 2, where 0 repeats the degree. From root + 21, degree
                // 4, a step of 2 gives d = 6, which wraps to degree 1 an octave higher: root + 26.
                // A last note outside the scale counts as degree 0.
                const int step = rng.Next(3) - 1 + (rng.Next(2) ? 1 : -1);
                int d = degree + step, octaveShift = ((last - root) / 12) * 12;
                while (d < 0) { d += 5; octaveShift -= 12; }
                while (d >= 5) { d -= 5; octaveShift += 12; }
                pitch = root + octaveShift + pentatonic[static_cast<size_t>(d)];
                if (pitch < root + 12) pitch += 12;
                if (pitch > root + 31) pitch -= 12;
            }
            notes.push_back({bar * 4 + beats[i], next - beats[i], pitch});
            last = pitch;
        }
    }
    return notes;
}

}  // namespace

double MusicComposer::LoopSeconds(const nlohmann::json& r) {
    return r.at("bars").get<int>() * 4 * 60.0 / r.at("tempo").get<double>();
}

std::string MusicComposer::Render(const nlohmann::json& r) {
    const double beat = 60.0 / r.at("tempo").get<double>();
    const int bars = r.at("bars").get<int>();
    const int root = r.at("root").get<int>();
    const auto chords = r.at("progression").get<std::vector<std::vector<int>>>();
    const auto seed = r.value("seed", 1u);
    const bool driving = r.value("style", std::string("calm")) == "driving";
    const Synth::Wave lead = Synth::WaveFromName(r.value("lead", std::string("triangle")));
    const double loop = LoopSeconds(r);
    // The extra three seconds leave room for sound that rings past the loop's end.
    Synth synth(loop + 3);

    // Phrases A A' B A: the tune comes back before the loop restarts.
    const uint32_t phraseSeeds[4] = {seed, seed + 100, seed + 1, seed};
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const auto& chord = chords[static_cast<size_t>(bar) % chords.size()];
        for (int tone : chord)
            synth.Add({Synth::Wave::Triangle, Hz(root + tone), Hz(root + tone), t0, 4 * beat, 0.25, 0.6, 0.05, 0, 900});
        const int bassNote = root - 12 + chord[0];
        if (driving) {
            for (int i = 0; i < 8; ++i) {
                // Over each half bar the offsets are 0, 12, 7, 12: root, octave, fifth, octave.
                // Each chord needs at least one tone, since chord[0] sets the bass.
                const int p = bassNote + (i % 4 == 2 ? 7 : 0) + (i % 2 == 1 ? 12 : 0);
                synth.Add({Synth::Wave::Saw, Hz(p), Hz(p), t0 + i * beat / 2, beat * 0.45, 0.005, 0.12, 0.13, 0, 600});
            }
        } else {
            for (int i = 0; i < 2; ++i)
                synth.Add({Synth::Wave::Sine, Hz(bassNote + (i ? 7 : 0)), Hz(bassNote + (i ? 7 : 0)), t0 + i * 2 * beat, 1.9 * beat, 0.01, 0.4, 0.28});
        }
        // Arpeggio in eighths over the chord, an octave up.
        for (int i = 0; i < 8; ++i) {
            const int p = root + 12 + chord[static_cast<size_t>(i) % chord.size()] + (i >= 4 ? 12 : 0);
            synth.Add({Synth::Wave::Sine, Hz(p), Hz(p), t0 + i * beat / 2, beat * 0.4, 0.004, 0.15, driving ? 0.05 : 0.06});
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            const double tb = t0 + b * beat;
            if (b % 2 == 0 || driving) synth.Add({Synth::Wave::Sine, 130, 42, tb, 0.16, 0.001, 0.12, driving ? 0.4 : 0.3});
            if (b % 2 == 1) synth.Add({Synth::Wave::Noise, 1, 1, tb, 0.12, 0.001, 0.1, driving ? 0.16 : 0.1, 0, 3500});
            for (int h = 0; h < (driving ? 2 : 1); ++h)
                synth.Add({Synth::Wave::Noise, 1, 1, tb + (h + 0.5) * beat / (driving ? 2 : 1), 0.04, 0.001, 0.03, 0.05, 0, 9000});
        }
    }
    // Phrases are added whole, so a bar count divisible by four keeps their notes within the loop;
    // 6 bars would start a second phrase reaching to bar 8.
    for (int phrase = 0; phrase * 4 < bars; ++phrase) {
        for (const Note& n : Phrase(phraseSeeds[phrase % 4], chords, phrase * 4, root)) {
            // A phrase spans 16 beats. Sounding for 92% of the length leaves a small gap between
            // notes.
            const double start = (phrase * 16 + n.beat) * beat, length = n.length * beat * 0.92;
            synth.Add({lead, Hz(n.pitch), Hz(n.pitch), start, length, 0.01, std::min(0.2, length * 0.5), 0.2, 0.12, 2600});
            synth.Add({Synth::Wave::Sine, Hz(n.pitch + 12), Hz(n.pitch + 12), start, length, 0.01, std::min(0.2, length * 0.5), 0.05});
        }
    }
    // Echo runs before FoldTail so that its repeats past the loop point are in the buffer when
    // folding happens; Normalize comes last to set the level of the finished mix.
    synth.Echo(beat * 0.75, 0.28, 0.35);
    synth.FoldTail(loop);
    synth.Normalize(0.7);
    return synth.ToWav();
}

}  // namespace tools
