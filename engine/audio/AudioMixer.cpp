/*
 * Keeps three volume levels in decibels and turns them into SDL_mixer volumes. An accepted
 * SetFloat stores the clamped level and calls Apply, which pushes both group volumes out if the
 * device is open. Without output the levels are still kept, and MusicVolume and SfxVolume compute
 * from them on demand.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(AudioDevice* device) : _device(device) {
    // These three keys are the whole parameter set: SetFloat adds none, and the at() lookups below
    // rely on them being present.
    _levels[Master] = 0.0f;
    _levels[Music] = 0.0f;
    _levels[Sfx] = 0.0f;
    Apply();
}

bool AudioMixer::HasOutput() const { return _device && _device->IsOpen(); }

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = _levels.find(name);
    if (it == _levels.end()) {
        Log::Error(fmt::format("Audio mixer has no parameter {}.", name));
        return false;
    }
    // Checked before the clamp, because std::clamp would let NaN through.
    if (!std::isfinite(decibels)) {
        Log::Error(fmt::format("Audio mixer parameter {} refused a non-finite value.", name));
        return false;
    }
    it->second = std::clamp(decibels, SilentDb, MaxDb);
    Apply();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = _levels.find(name);
    if (it == _levels.end()) return false;
    decibels = it->second;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    float value = 0.0f;
    if (!GetFloat(name, value)) return std::nullopt;
    return value;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= SilentDb) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::ToVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

int AudioMixer::MusicVolume() const {
    // Multiplying gains equals adding decibels: -6 and -20 dB give about 0.501 * 0.1, which is
    // volume 6 of 128. A group at -80 dB has gain 0, so no boost in the other can make it audible.
    return ToVolume(DecibelsToGain(_levels.at(Master)) * DecibelsToGain(_levels.at(Music)));
}

int AudioMixer::SfxVolume() const {
    return ToVolume(DecibelsToGain(_levels.at(Master)) * DecibelsToGain(_levels.at(Sfx)));
}

void AudioMixer::Apply() const {
    if (!HasOutput()) return;
    Mix_VolumeMusic(MusicVolume());
    Mix_Volume(-1, SfxVolume());
}

}  // namespace engine
