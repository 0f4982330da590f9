#pragma once

namespace game {

// The player's music and sound-effect switches, as the settings window shows
// them; the audio service keeps the choice in the save (AudioManagerSwitch).
class IAudioSwitch {
public:
    virtual ~IAudioSwitch() = default;
    virtual bool MusicIsOn() const = 0;
    virtual void SetMusicIsOn(bool on) = 0;
    virtual bool SfxIsOn() const = 0;
    virtual void SetSfxIsOn(bool on) = 0;
};

}  // namespace game
