/*
 * Forwards each switch call to the audio manager and keeps no state of its own, so the referenced
 * manager must outlive this object.
 */
#include "game/ui/AudioManagerSwitch.h"

#include "game/services/AudioManager.h"

namespace game {

bool AudioManagerSwitch::MusicIsOn() const { return _audio.MusicIsOn(); }
void AudioManagerSwitch::SetMusicIsOn(bool on) { _audio.SetMusicIsOn(on); }
bool AudioManagerSwitch::SfxIsOn() const { return _audio.SfxIsOn(); }
void AudioManagerSwitch::SetSfxIsOn(bool on) { _audio.SetSfxIsOn(on); }

}  // namespace game
