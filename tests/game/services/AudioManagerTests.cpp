/*
 * Checks which clips the audio manager plays and how its mixer levels move when music, mute or the
 * saved options change. Time passes only through the rig's Run, so a fade can be inspected before,
 * during and after its course. Mute works on the Master level while the music and effects switches
 * work on levels of their own, so the two do not disturb each other. Configuration problems are
 * checked through captured log errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/services/ServicesTestDoubles.h"

namespace game::testing {
namespace {

using engine::AudioMixer;

// Which clip a sound id plays, and what is logged when it cannot.
TEST(AudioManagerSounds, PlaysTheFirstListedClipOfAnIdAndLogsWhatIsMissing) {
    // Ids may be given by name or by number: 12 resolves to HardCurrencyGained in the cases below.
    // The last entry names a clip that is never added, which sets it apart from an id with no
    // entry at all.
    AudioRig rig(R"({"AudioClipInfoList":[
        {"SoundId":"Merge","ClipName":"merge_first"},
        {"SoundId":"Merge","ClipName":"merge_second"},
        {"SoundId":12,"ClipName":"gems"},
        {"SoundId":"LootBoxOpen","ClipName":"not_in_the_bundle"}]})");
    rig.content.AddClips({"merge_first", "merge_second", "gems"});
    // The list is built at Construct: rebuild it now that the clips exist.
    rig.Construct();

    struct Case {
        const char* name;
        SoundId sound;
        const char* clip;  // the one-shot played, "" for none
        const char* log;   // the error logged, "" for none
    };
    const std::vector<Case> cases = {
        {"a duplicate id plays the first", SoundId::Merge, "merge_first", ""},
        {"an id given by number", SoundId::HardCurrencyGained, "gems", ""},
        {"a listed id whose clip is missing", SoundId::LootBoxOpen, "", "Sound with ID(LootBoxOpen) is null."},
        {"an id the world does not list", SoundId::Purchase, "", "Can't find a sound: Purchase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps errors of earlier cases out of the comparison.
        engine::LogCapture logs;
        // The counter runs on across the cases because they share one rig, so the difference is
        // what counts.
        const int before = rig.sfx.OneShotCount();
        rig.audio->PlaySound(c.sound);
        EXPECT_EQ(rig.sfx.OneShotCount() - before, std::string(c.clip).empty() ? 0 : 1);
        if (!std::string(c.clip).empty()) {
            EXPECT_EQ(rig.LastEffect(), c.clip);
        }
        // Comparing the whole list also catches an extra error, or one logged by a sound that did
        // play.
        EXPECT_EQ(logs.Texts(engine::LogLevel::Error),
                  std::string(c.log).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
    }
}

// One unknown id in well-formed JSON has the same effect as text that cannot be parsed: the whole
// list stays empty, not just the bad entry.
TEST(AudioManagerSounds, AConfigThatCannotBeReadLeavesTheWorldSilent) {
    for (const char* config : {"", "{ not json", R"({"AudioClipInfoList":[{"SoundId":"NoSuchSound","ClipName":"x"}]})"}) {
        SCOPED_TRACE(config);
        // Must stand before the rig, since the error is logged while the rig is being built.
        engine::LogCapture logs;
        AudioRig rig(config);
        EXPECT_TRUE(rig.audio->SoundsList.empty());
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Can't load audio config"));
        rig.audio->PlaySound(SoundId::ClickBasic);
        EXPECT_EQ(rig.sfx.OneShotCount(), 0);
    }
}

TEST(AudioManagerMusic, StartsTheMainThemeOnceTheGameIsLoadedAndFadesTheMasterIn) {
    // The false starts the rig with the game not yet loaded, so music has to wait and Master stays
    // silent.
    AudioRig rig(R"({"AudioClipInfoList":[{"SoundId":"MainTheme","ClipName":"main_theme"}]})", false);
    EXPECT_EQ(rig.Level(AudioMixer::Master), AudioMixer::SilentDb);
    rig.Run(0.5f);
    EXPECT_FALSE(rig.music.IsPlaying());
    EXPECT_TRUE(rig.audio->IsMuted());

    rig.loaded = true;
    rig.Run(0.05f);
    EXPECT_EQ(rig.MusicClip(), "main_theme");
    EXPECT_TRUE(rig.music.IsPlaying());
    EXPECT_TRUE(rig.music.Loop());
    EXPECT_FALSE(rig.audio->IsMuted());
    // Half a second later the fade is under way, with Master between silence and 0 dB; after
    // another 0.55 seconds it has arrived at exactly 0.
    rig.Run(0.5f);
    EXPECT_GT(rig.Level(AudioMixer::Master), AudioMixer::SilentDb);
    EXPECT_LT(rig.Level(AudioMixer::Master), 0.0f);
    rig.Run(0.55f);
    EXPECT_EQ(rig.Level(AudioMixer::Master), 0.0f);
}

// Switching music off fades the Music level but does not stop the source, so switching it on again
// needs no new start of the theme.
TEST(AudioManagerMusic, TheBoostThemeKeepsPlayingSilentlyWhileMusicIsOff) {
    AudioRig rig;
    // Lets the opening fade finish before the test changes anything.
    rig.Run(1.1f);
    rig.audio->SpeedBoostStatusChanged(true);
    EXPECT_EQ(rig.MusicClip(), "speedboost_theme");
    EXPECT_EQ(rig.LastEffect(), "speedboost_start");

    rig.audio->SetMusicIsOn(false);
    rig.Run(0.4f);
    const float halfway = rig.Level(AudioMixer::Music);
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, AudioMixer::SilentDb);
    rig.Run(0.45f);
    EXPECT_EQ(rig.Level(AudioMixer::Music), AudioMixer::SilentDb);
    EXPECT_EQ(rig.MusicClip(), "speedboost_theme");
    EXPECT_TRUE(rig.music.IsPlaying());

    rig.audio->SetMusicIsOn(true);
    rig.Run(0.85f);
    EXPECT_EQ(rig.Level(AudioMixer::Music), 0.0f);

    rig.audio->SpeedBoostStatusChanged(false);
    EXPECT_EQ(rig.MusicClip(), "main_theme");
}

// A failed lookup must leave the playing clip alone rather than stop it first.
TEST(AudioManagerMusic, AnUnlistedThemeIsLoggedAndTheCurrentMusicGoesOn) {
    AudioRig rig;
    rig.Run(0.1f);
    engine::LogCapture logs;
    rig.audio->SetMusic(SoundId::CoinsFinishCashOut);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Can't find a sound: CoinsFinishCashOut"));
    EXPECT_EQ(rig.MusicClip(), "main_theme");
    EXPECT_TRUE(rig.music.IsPlaying());
}

TEST(AudioManagerMute, OnlyAChangeOfStateStartsAFade) {
    AudioRig rig;
    rig.Run(1.1f);
    // Other routines may be running even at rest, so later counts are compared with this one.
    const int idle = rig.audio->RunningRoutineCount();

    rig.audio->SetMute(true);
    rig.audio->SetMute(true);
    // The second identical call must not start a fade of its own, which would give idle + 2.
    EXPECT_EQ(rig.audio->RunningRoutineCount(), idle + 1);
    rig.Run(0.85f);
    EXPECT_EQ(rig.Level(AudioMixer::Master), AudioMixer::SilentDb);
    EXPECT_EQ(rig.audio->RunningRoutineCount(), idle);

    rig.audio->SetMute(false);
    rig.audio->SetMute(false);
    EXPECT_EQ(rig.audio->RunningRoutineCount(), idle + 1);
    rig.Run(1.0f);
    EXPECT_EQ(rig.Level(AudioMixer::Master), 0.0f);
    // Music and effects levels are the switches' business, untouched by the mute.
    EXPECT_EQ(rig.Level(AudioMixer::Music), 0.0f);
}

TEST(AudioManagerSwitches, AreRestoredFromTheSaveAndWrittenBackIntoIt) {
    AudioRig rig;
    GameSaveDtoV2 loaded;
    loaded.OptionsSaveEntryDto.MusicOn = false;
    loaded.OptionsSaveEntryDto.SfxOn = true;
    rig.audio->LoadGameDate(loaded);
    rig.Run(0.9f);
    EXPECT_FALSE(rig.audio->MusicIsOn());
    EXPECT_TRUE(rig.audio->SfxIsOn());
    EXPECT_EQ(rig.Level(AudioMixer::Music), AudioMixer::SilentDb);
    // Effects that are switched on rest at -7 dB, not at 0 like the music.
    EXPECT_EQ(rig.Level(AudioMixer::Sfx), -7.0f);

    // Both switches are flipped after loading, so saving the loaded values instead of the current
    // ones would fail below.
    rig.audio->SetSfxIsOn(false);
    rig.audio->SetMusicIsOn(true);
    rig.Run(0.9f);
    EXPECT_EQ(rig.Level(AudioMixer::Sfx), AudioMixer::SilentDb);
    EXPECT_EQ(rig.Level(AudioMixer::Music), 0.0f);

    GameSaveDtoV2 saved;
    // The save object is filled by the event's listener, which writes the current switches into
    // it.
    rig.onNeedToSave.Raise(saved);
    EXPECT_TRUE(saved.OptionsSaveEntryDto.MusicOn);
    EXPECT_FALSE(saved.OptionsSaveEntryDto.SfxOn);
}

}  // namespace
}  // namespace game::testing
