#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;

// Plays clips through one group of the mixer. The music source holds one
// clip (looping by default, like background music); the effects source plays
// overlapping one-shots. Without an audio device every call still keeps its
// state (clip, playing) and makes no sound.
class AudioSource {
public:
    enum class Group { Music, Sfx };

    AudioSource(AudioMixer& mixer, Group group);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    Group GetGroup() const { return _group; }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from its beginning.
    void Play();
    void Stop();
    // Music: playing until stopped (or the clip ends when not looping).
    bool IsPlaying() const;
    // Effects: plays `clip` once on a free channel; overlapping sounds are allowed.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    int OneShotCount() const { return _oneShots; }
    const std::shared_ptr<AudioClip>& LastOneShot() const { return _lastOneShot; }

private:
    AudioMixer& _mixer;
    Group _group;
    std::shared_ptr<AudioClip> _clip;
    bool _loop;
    bool _playing = false;
    int _channel = -1;
    int _oneShots = 0;
    std::shared_ptr<AudioClip> _lastOneShot;
};

}  // namespace engine
