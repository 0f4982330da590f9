/*
 * Renders sounds from the project's recipe files and checks the resulting WAV bytes, then tests
 * the synthesiser's loop folding and wave names directly. Parse turns the bytes into samples and
 * format fields, and the effect and theme tests measure those. The folding test skips the WAV step
 * and reads the synthesiser's float samples before and after.
 */
#include "tools/contentc/MusicComposer.h"
#include "tools/contentc/Synth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

using tools::MusicComposer;
using tools::Synth;

namespace {

// The zero defaults double as the sign of failure, since PCM is format 1.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Accepts only a WAV whose data chunk starts right after a 44-byte header. With other input it
// returns an untouched Wav, which the callers notice by its format or its lack of samples.
Wav Parse(const std::string& bytes) {
    Wav w;
    // Copying avoids reading through a misaligned pointer. The bytes are taken in host order,
    // which matches WAV on a little-endian machine.
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, bytes.data() + at, 2); return v; };
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, bytes.data() + at, 4); return v; };
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return w;
    // The RIFF size leaves out its first 8 bytes and the data size the whole header: a 1000-byte
    // file must state 992 and 956, which gives 478 samples.
    if (u32(4) != bytes.size() - 8 || bytes.compare(36, 4, "data") != 0 || u32(40) != bytes.size() - 44) return w;
    w.format = u16(20);
    w.channels = u16(22);
    w.rate = u32(24);
    w.bits = u16(34);
    w.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(w.samples.data(), bytes.data() + 44, w.samples.size() * 2);
    return w;
}

// Reads from the source tree when the test runs. A missing or malformed file makes parse throw.
nlohmann::json Recipes(const char* file) {
    std::ifstream in(std::string(PROJECT_SOURCE_ROOT) + "/content/shared/sounds/" + file);
    return nlohmann::json::parse(in);
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

}  // namespace

TEST(SynthTests, EveryEffectIsAShortCleanPcmClip) {
    const auto recipes = Recipes("effects.json");
    for (const auto& [name, recipe] : recipes.items()) {
        const Wav w = Parse(Synth::RenderEffect(recipe));
        ASSERT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_EQ(w.rate, uint32_t(Synth::kSampleRate)) << name;
        EXPECT_NEAR(w.samples.size() / double(Synth::kSampleRate), recipe["duration"].get<double>(), 0.01) << name;
        const int peak = Peak(w.samples);
        // Audible, normalised below full scale, and ending in silence rather than a click.
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32000) << name;
        EXPECT_LT(std::abs(int(w.samples.back())), 200) << name;
    }
}

TEST(SynthTests, ThemesLoopWithoutASeam) {
    const auto recipes = Recipes("music.json");
    for (const auto& [name, recipe] : recipes.items()) {
        const Wav w = Parse(MusicComposer::Render(recipe));
        ASSERT_FALSE(w.samples.empty()) << name;
        const double seconds = w.samples.size() / double(Synth::kSampleRate);
        // One sample of tolerance allows for rounding the loop to a whole number of samples.
        EXPECT_NEAR(seconds, MusicComposer::LoopSeconds(recipe), 1.0 / Synth::kSampleRate) << name;
        EXPECT_GE(seconds, 30.0) << name;
        // The last sample must lead smoothly into the first: a jump larger than the
        // music's own largest step between neighbours would click on every loop.
        int largestStep = 0;
        for (size_t i = 1; i < w.samples.size(); ++i) largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 1]));
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), largestStep) << name;
    }
}

TEST(SynthTests, FoldingMovesTheTailOntoTheStartAndKeepsEverySample) {
    Synth synth(1.0);
    // The note starts at 0.9 s and lasts 0.3 s, so it crosses the 1.0 s mark where the buffer is
    // folded.
    synth.Add({Synth::Wave::Sine, 440, 440, 0.9, 0.3, 0.0, 0.0, 0.5});
    double before = 0;
    for (float v : synth.Samples()) before += v;
    synth.FoldTail(1.0);
    ASSERT_EQ(synth.Samples().size(), size_t(Synth::kSampleRate));
    double after = 0, opening = 0;
    for (size_t i = 0; i < synth.Samples().size(); ++i) {
        after += synth.Samples()[i];
        if (i < size_t(0.2 * Synth::kSampleRate)) opening += std::fabs(synth.Samples()[i]);
    }
    // An equal sum shows that the tail was added to the start; cutting it off would lose its
    // share.
    EXPECT_NEAR(after, before, 1e-3);
    // The note rang on for 0.2 s past the end: that part now opens the loop.
    EXPECT_GT(opening / (0.2 * Synth::kSampleRate), 0.25);
}

TEST(SynthTests, UnknownWaveIsRejected) {
    EXPECT_THROW(Synth::WaveFromName("kazoo"), std::invalid_argument);
}
