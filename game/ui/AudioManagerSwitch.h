#pragma once
#include "game/ui/IAudioSwitch.h"

namespace game {

class AudioManager;

// The audio service's music and sound switches, for the settings window.
class AudioManagerSwitch final : public IAudioSwitch {
public:
    explicit AudioManagerSwitch(AudioManager& audio) : _audio(audio) {}
    bool MusicIsOn() const override;
    void SetMusicIsOn(bool on) override;
    bool SfxIsOn() const override;
    void SetSfxIsOn(bool on) override;

private:
    AudioManager& _audio;
};

}  // namespace game
