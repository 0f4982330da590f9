#pragma once
#include "game/services/AudioManager.h"
#include "game/ui/IAudioSwitch.h"

namespace game {

// The settings window's music and effects toggles on the world's audio manager.
class AudioSwitch final : public IAudioSwitch {
public:
    explicit AudioSwitch(AudioManager& audio) : _audio(audio) {}
    bool MusicIsOn() const override { return _audio.MusicIsOn(); }
    void SetMusicIsOn(bool on) override { _audio.SetMusicIsOn(on); }
    bool SfxIsOn() const override { return _audio.SfxIsOn(); }
    void SetSfxIsOn(bool on) override { _audio.SetSfxIsOn(on); }

private:
    AudioManager& _audio;
};

}  // namespace game
