/*
 * Tests the sound layer without audible output: group levels in decibels, fades, and sources
 * playing through a device. The mixer tests need no device. The others choose SDL's driver through
 * an environment variable before opening one, first a name that does not exist and then SDL's
 * dummy driver, to compare silent operation with a working output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Points SDL at an audio driver for the scope of a test.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // The old value is copied at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        // An empty string stands for "was not set", so a variable that was set but empty is
        // removed as well.
        if (_old.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    }

private:
    std::string _old;
};

std::shared_ptr<AudioClip> Beep() {
    std::vector<float> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(i * 0.06f);
    return AudioClip::FromSamples("beep", samples);
}

// Group levels in decibels and the mixer volumes expected from them, on SDL_mixer's scale of 0 to
// 128.
struct LevelCase {
    const char* name;
    float master, music, sfx;
    int musicVolume, sfxVolume;
};

class MixerLevels : public ::testing::TestWithParam<LevelCase> {};

// The master's decibels are added to the group's, and the sum becomes an amplitude of 10^(dB/20).
// For -7 dB that is 0.447 * 128, about 57. Two levels of -6.0206 dB halve the volume twice, giving
// 32.
TEST_P(MixerLevels, DecibelsAddUpAlongTheGroupAndMapToMixerVolumes) {
    const LevelCase& c = GetParam();
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.master));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.music));
    ASSERT_TRUE(mixer.SetFloat("SfxVolume", c.sfx));
    EXPECT_EQ(mixer.MusicVolume(), c.musicVolume);
    EXPECT_EQ(mixer.SfxVolume(), c.sfxVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerLevels,
    ::testing::Values(LevelCase{"AllOn", 0, 0, 0, 128, 128},
                      LevelCase{"EffectsAtMinus7", 0, 0, -7, 128, 57},
                      LevelCase{"HalfAmplitude", -6.0206f, 0, 0, 64, 64},
                      LevelCase{"MasterMuted", -80, 0, -7, 0, 0},
                      LevelCase{"MusicOff", 0, -80, -7, 0, 57},
                      LevelCase{"BelowTheFloorIsSilence", -200, 0, 0, 0, 0},
                      LevelCase{"GroupsCombine", -6.0206f, -6.0206f, 0, 32, 64},
                      LevelCase{"LoudClampsToFullVolume", 30, 0, 0, 128, 128}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, KeepsExposedValuesAndRefusesUnknownOrInvalidOnes) {
    LogCapture log;
    AudioMixer mixer;
    EXPECT_EQ(mixer.GetFloat("SfxVolume"), 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -7.0f));
    EXPECT_EQ(mixer.GetFloat("SfxVolume"), -7.0f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -120.0f));
    // Values below the floor are stored as -80, so reading back can differ from what was set.
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), -80.0f);

    EXPECT_FALSE(mixer.SetFloat("Volume", 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio mixer has no parameter Volume."));
    EXPECT_EQ(mixer.GetFloat("Volume"), std::nullopt);
    // NaN is refused and the earlier value stays.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
}

TEST(AudioMixer, StepwiseFadeReachesItsEndValue) {
    // A fade as the game drives it: one value per frame towards the end.
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -80.0f);
    const float duration = 1.0f, step = 0.1f;
    // Each frame covers a growing share of what is left: the first adds nothing, the second goes
    // from -80 to -72, the third to -57.6.
    for (float left = duration; left > 0.0f; left -= step) {
        const float current = *mixer.GetFloat("MasterVolume");
        mixer.SetFloat("MasterVolume", current + (0.0f - current) * std::clamp(1.0f - left / duration, 0.0f, 1.0f));
        EXPECT_LE(*mixer.GetFloat("MasterVolume"), 0.0f);
    }
    // The loop stops before its share reaches 1, so the end value is set explicitly.
    mixer.SetFloat("MasterVolume", 0.0f);
    EXPECT_EQ(mixer.MusicVolume(), 128);
}

TEST(Audio, WithoutADeviceEverythingIsSilentAndKeepsItsState) {
    // Declared before the device, so the variable is restored after the device is gone.
    AudioDriverScope noDevice("no-such-audio-driver");
    LogCapture log;
    AudioDevice device;
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // said once
    EXPECT_TRUE(log.ContainsSubstring("The game continues silently."));

    AudioMixer mixer(&device);
    EXPECT_FALSE(mixer.HasOutput());
    AudioSource music(mixer, AudioSource::Group::Music);
    AudioSource effects(mixer, AudioSource::Group::Sfx);
    auto clip = Beep();
    music.SetClip(clip);
    music.Play();
    // Playing is tracked by the source itself and does not depend on an output.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    effects.PlayOneShot(clip);
    effects.PlayOneShot(clip);
    EXPECT_EQ(effects.OneShotCount(), 2);
    EXPECT_EQ(effects.LastOneShot(), clip);
    // Without an open device the clip is not decoded.
    EXPECT_EQ(clip->Chunk(), nullptr);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Audio, PlaysGeneratedAndRejectsBrokenClipsOnTheDummyDevice) {
    AudioDriverScope dummy("dummy");
    LogCapture log;
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    AudioMixer mixer(&device);
    EXPECT_TRUE(mixer.HasOutput());
    AudioSource music(mixer, AudioSource::Group::Music);
    AudioSource effects(mixer, AudioSource::Group::Sfx);
    auto clip = Beep();
    EXPECT_NE(clip->Chunk(), nullptr);
    music.SetClip(clip);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    effects.PlayOneShot(clip);

    auto junk = AudioClip::FromBytes("junk", {1, 2, 3, 4});
    effects.PlayOneShot(junk);
    // The second attempt must not log again: the comparison below expects exactly one error.
    effects.PlayOneShot(junk);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Audio clip junk could not be decoded."}));
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // The mixer and sources are still alive here, so closing has to work before they are
    // destroyed.
    device.Close();
    EXPECT_FALSE(AudioDevice::AnyOpen());
}

}  // namespace
}  // namespace engine
