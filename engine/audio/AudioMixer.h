#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioDevice;

// The game's mixer: a master group with music and effects below it, each
// with an exposed volume in decibels ("MasterVolume", "MusicVolume",
// "SfxVolume"). A group's level is master + its own; -80 dB and below is
// silence. Fades are the caller's: it sets values frame by frame.
class AudioMixer {
public:
    static constexpr const char* Master = "MasterVolume";
    static constexpr const char* Music = "MusicVolume";
    static constexpr const char* Sfx = "SfxVolume";
    static constexpr float SilentDb = -80.0f;
    static constexpr float MaxDb = 20.0f;

    explicit AudioMixer(AudioDevice* device = nullptr);

    // False (logged) for an unknown name. Values are clamped to [-80, 20] dB;
    // a non-finite value is refused.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    std::optional<float> GetFloat(std::string_view name) const;

    // Linear gain of a level: 0 at -80 dB or below, 1 at 0 dB.
    static float DecibelsToGain(float decibels);
    // SDL_mixer volumes (0..128) that the groups play at now.
    int MusicVolume() const;
    int SfxVolume() const;

    AudioDevice* Device() const { return _device; }
    bool HasOutput() const;

private:
    void Apply() const;
    static int ToVolume(float gain);

    AudioDevice* _device;
    std::map<std::string, float, std::less<>> _levels;
};

}  // namespace engine
