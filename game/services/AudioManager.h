#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/core/SoundId.h"
#include "game/economy/IAudioPlayer.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/services/AudioListItem.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace game {

class IAudioContentSource;

// Music and sound effects of the main scene: the world's sounds by SoundId
// (from its "AudioConfig.json"), the player's music and effects switches
// (saved with the options) and the master mute used around world loads and
// full-screen videos. Every change of a level is a fade of one of the mixer's
// three exposed parameters; fades of the same parameter are not cancelled, so
// several may run at once, each pulling towards its own end.
//
// Set-up, two-phase like every scene component:
//   auto* audio = object->AddComponent<AudioManager>(mixer, musicSource, sfxSource);
//   audio->Construct([&gameManager] { return gameManager.IsGameLoaded(); }, saveManager.OnNeedToSave, bundleAudio);
// Construct builds the sound list at once; the first frames wait for the game
// to be loaded, then start the main theme (unless music was started already)
// and fade the master volume in. Missing configuration, items or clips are
// logged and that sound stays silent; nothing here throws.
class AudioManager : public engine::Component, public IAudioPlayer {
public:
    static constexpr std::string_view AudioConfigFileName = "AudioConfig.json";
    static constexpr float OnDb = 0.0f;
    static constexpr float SfxOnDb = -7.0f;
    static constexpr float OffDb = -80.0f;
    static constexpr float MuteSeconds = 0.85f;
    static constexpr float UnmuteSeconds = 1.0f;
    static constexpr float SwitchSeconds = 0.85f;

    // The mixer and both sources outlive the scene (they belong to the application).
    AudioManager(engine::AudioMixer& mixer, engine::AudioSource& musicSource, engine::AudioSource& sfxSource);

    // `isGameLoaded`: whether the game loop has finished loading the world.
    void Construct(std::function<bool()> isGameLoaded, engine::Event<GameSaveDtoV2&>& onNeedToSave,
                   IAudioContentSource& content);

    // ---- IAudioPlayer ----
    void PlaySound(SoundId soundId) override;
    void SpeedBoostStatusChanged(bool active) override;
    void IncomeBoostStatusChanged(bool active) override;

    // For buttons wired in a layout.
    void PlayBasicClick();
    void SetMusic(SoundId soundId);
    // Only a change of state fades the master volume (out over 0.85 s, in over 1 s).
    void SetMute(bool mute);
    bool IsMuted() const { return _isMuted; }

    // The settings window's switches.
    bool MusicIsOn() const { return _musicIsOn; }
    void SetMusicIsOn(bool on);
    bool SfxIsOn() const { return _sfxIsOn; }
    void SetSfxIsOn(bool on);

    // Fades one exposed mixer parameter to `endValue` over `transitionSeconds` of game time.
    void ChangeFloatFaded(engine::AudioMixer& mixer, const std::string& floatName, float endValue,
                          float transitionSeconds);

    void LoadGameDate(const GameSaveDtoV2& gameSaveDto);
    void SaveGameData(GameSaveDtoV2& gameSaveDto) const;

    std::vector<AudioListItem> SoundsList;

protected:
    void Start() override;

private:
    void LoadSoundsList(IAudioContentSource& content);
    // The item of `soundId` with a clip; null (logged) when it is not listed or has no clip.
    const AudioListItem* FindPlayableItem(SoundId soundId) const;
    engine::Routine WaitForGameLoaded();
    engine::Routine FadeRoutine(engine::AudioMixer* mixer, std::string floatName, float endValue,
                                float transitionSeconds);

    engine::AudioMixer& _mixer;
    engine::AudioSource& _musicSource;
    engine::AudioSource& _sfxSource;
    std::function<bool()> _isGameLoaded;
    engine::Subscription _saveSubscription;
    bool _musicIsInited = false;
    bool _isMuted = true;
    bool _sfxIsOn = true;
    bool _musicIsOn = true;
};

}  // namespace game
