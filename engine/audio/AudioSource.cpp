/*
 * Plays a clip through SDL_mixer, either as the single music stream or on an effects channel, at
 * the volume the mixer computes. _playing records what Play and Stop asked for, while IsPlaying
 * also asks SDL_mixer when there is output. Without output a source counts as playing until Stop,
 * even if it does not loop.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::AudioSource(AudioMixer& mixer, Group group)
    : _mixer(mixer), _group(group), _loop(group == Group::Music) {}

AudioSource::~AudioSource() {
    if (_playing) Stop();
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    if (!_mixer.HasOutput()) return;
    if (_group == Group::Music) {
        if (Mix_Music* music = _clip->Music()) {
            // The two loop counts differ: music takes the number of plays, so 1 means once, while
            // a channel takes the number of repeats, so 0 means once.
            Mix_PlayMusic(music, _loop ? -1 : 1);
            Mix_VolumeMusic(_mixer.MusicVolume());
        }
    } else if (Mix_Chunk* chunk = _clip->Chunk()) {
        if (_channel >= 0) Mix_HaltChannel(_channel);
        _channel = Mix_PlayChannel(-1, chunk, _loop ? -1 : 0);
        if (_channel >= 0) Mix_Volume(_channel, _mixer.SfxVolume());
    }
}

void AudioSource::Stop() {
    _playing = false;
    if (!_mixer.HasOutput()) return;
    if (_group == Group::Music) {
        Mix_HaltMusic();
    } else if (_channel >= 0) {
        Mix_HaltChannel(_channel);
        _channel = -1;
    }
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    if (!_mixer.HasOutput()) return true;
    if (_group == Group::Music) return Mix_PlayingMusic() != 0;
    return _channel >= 0 && Mix_Playing(_channel) != 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    ++_oneShots;
    _lastOneShot = clip;
    if (!_mixer.HasOutput()) return;
    if (Mix_Chunk* chunk = clip->Chunk()) {
        // -1 asks for the first free channel. If none is free the result is also -1 and this sound
        // is dropped.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, _mixer.SfxVolume());
    }
}

}  // namespace engine
