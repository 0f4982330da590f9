/*
 * Plays the world's sounds and fades the mixer levels. Construct fills the sound list, Start
 * launches a routine that waits for the game to load, and every later request looks its clip up in
 * that list. Effects go out as one-shots on one source, while music loops on another. Mute, music
 * and effects act on separate mixer parameters, so a switch changed while muted still holds after
 * the unmute.
 */
#include "game/services/AudioManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "game/persistence/JsonSerializerVelk.h"
#include "game/services/AudioConfigDto.h"
#include "game/services/IAudioContentSource.h"

namespace game {

namespace {

// Gives log messages a readable id: the enum name, or the number when the value has no name.
std::string SoundName(SoundId soundId) {
    const auto name = EnumName(soundId);
    return name.empty() ? std::to_string(static_cast<int>(soundId)) : std::string(name);
}

}  // namespace

AudioManager::AudioManager(engine::AudioMixer& mixer, engine::AudioSource& musicSource,
                           engine::AudioSource& sfxSource)
    : _mixer(mixer), _musicSource(musicSource), _sfxSource(sfxSource) {
    // The manager starts muted; the master level says so too, so that the
    // first unmute is a real fade in rather than a jump.
    _mixer.SetFloat(engine::AudioMixer::Master, OffDb);
}

void AudioManager::Construct(std::function<bool()> isGameLoaded, engine::Event<GameSaveDtoV2&>& onNeedToSave,
                             IAudioContentSource& content) {
    _isGameLoaded = std::move(isGameLoaded);
    _saveSubscription = onNeedToSave.Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); });
    LoadSoundsList(content);
}

void AudioManager::LoadSoundsList(IAudioContentSource& content) {
    // Clearing first means a failed load leaves an empty list, not the sounds of an earlier one.
    SoundsList.clear();
    std::optional<AudioConfigDto> config;
    if (auto text = content.GetText(AudioConfigFileName)) config = JsonSerializerVelk::Deserialize<AudioConfigDto>(*text);
    if (!config) {
        engine::Log::Error("Can't load audio config");
        return;
    }
    for (const auto& info : config->AudioClipInfoList) {
        // A row without a clip is still listed, which lets FindPlayableItem log a missing clip
        // differently from an unlisted id.
        SoundsList.push_back({info.SoundId, content.GetAudioClip(info.ClipName)});
    }
}

void AudioManager::Start() { StartRoutine(WaitForGameLoaded()); }

// Checks once per frame, and keeps waiting as long as no predicate has been set.
engine::Routine AudioManager::WaitForGameLoaded() {
    while (!_isGameLoaded || !_isGameLoaded()) co_await engine::NextFrame();
    // Music requested during loading, such as the speed-boost theme, is kept. The theme is chosen
    // before the unmute so that the fade in already carries it.
    if (!_musicIsInited) SetMusic(SoundId::MainTheme);
    SetMute(false);
}

// Returns a pointer into SoundsList, valid only until that list changes. If an id is listed twice,
// the first row wins.
const AudioListItem* AudioManager::FindPlayableItem(SoundId soundId) const {
    const auto it = std::find_if(SoundsList.begin(), SoundsList.end(),
                                 [soundId](const AudioListItem& item) { return item.SoundId == soundId; });
    if (it == SoundsList.end()) {
        engine::Log::Error("Can't find a sound: " + SoundName(soundId));
        return nullptr;
    }
    if (!it->AudioClip) {
        engine::Log::Error("Sound with ID(" + SoundName(soundId) + ") is null.");
        return nullptr;
    }
    return &*it;
}

void AudioManager::PlaySound(SoundId soundId) {
    if (const AudioListItem* item = FindPlayableItem(soundId)) _sfxSource.PlayOneShot(item->AudioClip);
}

void AudioManager::PlayBasicClick() { PlaySound(SoundId::ClickBasic); }

void AudioManager::SetMusic(SoundId soundId) {
    // Set before the lookup, so even a request that finds no clip keeps WaitForGameLoaded from
    // starting the main theme.
    _musicIsInited = true;
    // A listed theme whose clip is missing would otherwise stop the music that plays now.
    const AudioListItem* item = FindPlayableItem(soundId);
    if (!item) return;
    _musicSource.SetClip(item->AudioClip);
    _musicSource.SetLoop(true);
    _musicSource.Play();
}

void AudioManager::SetMute(bool mute) {
    // The flag starts as true, so the first SetMute(false) passes this check and fades in.
    // Repeated calls with the same value start no further fade.
    if (mute == _isMuted) return;
    _isMuted = mute;
    ChangeFloatFaded(_mixer, engine::AudioMixer::Master, mute ? OffDb : OnDb, mute ? MuteSeconds : UnmuteSeconds);
}

// Unlike SetMute, this doesn't compare with the old value: the flag and the mixer may differ, as
// when a loaded save confirms the default.
void AudioManager::SetMusicIsOn(bool on) {
    _musicIsOn = on;
    ChangeFloatFaded(_mixer, engine::AudioMixer::Music, on ? OnDb : OffDb, SwitchSeconds);
}

void AudioManager::SetSfxIsOn(bool on) {
    _sfxIsOn = on;
    // Effects return to -7 dB, not to the 0 dB used for music.
    ChangeFloatFaded(_mixer, engine::AudioMixer::Sfx, on ? SfxOnDb : OffDb, SwitchSeconds);
}

// The start sound and the theme use different sources, so they can overlap. When the boost ends,
// the main theme is set again.
void AudioManager::SpeedBoostStatusChanged(bool active) {
    if (active) {
        PlaySound(SoundId::SpeedBoostStart);
        SetMusic(SoundId::SpeedBoostTheme);
    } else {
        SetMusic(SoundId::MainTheme);
    }
}

void AudioManager::IncomeBoostStatusChanged(bool active) {
    if (active) PlaySound(SoundId::Bonus5xStart);
}

void AudioManager::ChangeFloatFaded(engine::AudioMixer& mixer, const std::string& floatName, float endValue,
                                    float transitionSeconds) {
    auto handle = StartRoutine(FadeRoutine(&mixer, floatName, endValue, transitionSeconds));
    // Outside a running scene no routine can carry the fade: the level goes straight to its end.
    if (!handle.IsRunning() && !handle.Lock()) mixer.SetFloat(floatName, endValue);
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait. The mixer is only pointed to, so it must outlive the fade.
engine::Routine AudioManager::FadeRoutine(engine::AudioMixer* mixer, std::string floatName, float endValue,
                                          float transitionSeconds) {
    const float duration = transitionSeconds;
    float remaining = duration;
    // A duration of 0 or less skips the loop, which also avoids dividing by zero, and sets the end
    // level at once.
    while (remaining > 0.0f) {
        const float current = mixer->GetFloat(floatName).value_or(endValue);
        const float share = std::clamp(1.0f - remaining / duration, 0.0f, 1.0f);
        // The share applies to the level read this frame, not to the starting level, so the curve
        // isn't linear. From -80 to 0 in 1 s with frames of 0.25 s, the shares 0, 0.25, 0.5 and
        // 0.75 give -80, -60, -30 and -7.5.
        mixer->SetFloat(floatName, current + (endValue - current) * share);
        co_await engine::NextFrame();
        remaining -= GetTime().DeltaTime();
    }
    // The last step in the loop stops short of the target, so the exact end is set here.
    mixer->SetFloat(floatName, endValue);
}

// Goes through the setters so that the saved switches reach the mixer as well as the flags.
void AudioManager::LoadGameDate(const GameSaveDtoV2& gameSaveDto) {
    SetMusicIsOn(gameSaveDto.OptionsSaveEntryDto.MusicOn);
    SetSfxIsOn(gameSaveDto.OptionsSaveEntryDto.SfxOn);
}

// Writes only the two switches; the master mute is not part of the save.
void AudioManager::SaveGameData(GameSaveDtoV2& gameSaveDto) const {
    gameSaveDto.OptionsSaveEntryDto.MusicOn = _musicIsOn;
    gameSaveDto.OptionsSaveEntryDto.SfxOn = _sfxIsOn;
}

}  // namespace game
