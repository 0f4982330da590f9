#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/services/AudioManager.h"
#include "game/services/IAudioContentSource.h"

namespace game::testing {

// The Dragons world's shipped balance (its quests include the rewarded-videos ones).
inline const ConfigsManager& ShippedConfigs() {
    static std::unique_ptr<ConfigsManager> configs = [] {
        FolderTextSource source(std::string(PROJECT_SOURCE_ROOT) + "/content/dragons");
        return ConfigsManager::Create(source);
    }();
    return *configs;
}

// A world's audio content held in memory: the config text and clips by name.
class FakeAudioContent final : public IAudioContentSource {
public:
    std::optional<std::string> config;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;

    // Clips of a few silent samples, named as given.
    void AddClips(std::initializer_list<const char*> names) {
        for (const char* name : names) clips[name] = engine::AudioClip::FromSamples(name, {0.0f, 0.0f, 0.0f});
    }

    std::optional<std::string> GetText(std::string_view name) override {
        if (name != AudioManager::AudioConfigFileName) return std::nullopt;
        return config;
    }
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view name) override {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    }
};

// The audio manager on a scene of its own, with a mixer that has no device
// (every level is still kept and readable) and both sources.
struct AudioRig {
    explicit AudioRig(std::string config = R"({"AudioClipInfoList":[
            {"SoundId":"MainTheme","ClipName":"main_theme"},
            {"SoundId":"SpeedBoostTheme","ClipName":"speedboost_theme"},
            {"SoundId":"SpeedBoostStart","ClipName":"speedboost_start"},
            {"SoundId":"Bonus5xStart","ClipName":"bonus_start"},
            {"SoundId":"ClickBasic","ClipName":"click_basic"}]})",
                      bool gameLoaded = true) {
        content.config = std::move(config);
        content.AddClips({"main_theme", "speedboost_theme", "speedboost_start", "bonus_start", "click_basic"});
        loaded = gameLoaded;
        audio = scene.CreateGameObject("Audio")->AddComponent<AudioManager>(mixer, music, sfx);
        Construct();
    }

    void Construct() {
        audio->Construct([this] { return loaded; }, onNeedToSave, content);
    }
    float Level(const char* parameter) const { return mixer.GetFloat(parameter).value_or(999.0f); }
    std::string MusicClip() const { return music.Clip() ? music.Clip()->Name() : std::string(); }
    std::string LastEffect() const { return sfx.LastOneShot() ? sfx.LastOneShot()->Name() : std::string(); }
    // Frames of 0.05 s until `seconds` have passed.
    void Run(float seconds, float frame = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) scene.Tick(frame);
    }

    engine::AudioMixer mixer;
    engine::AudioSource music{mixer, engine::AudioSource::Group::Music};
    engine::AudioSource sfx{mixer, engine::AudioSource::Group::Sfx};
    FakeAudioContent content;
    bool loaded = true;  // the game loop has loaded the world
    engine::Event<GameSaveDtoV2&> onNeedToSave;
    engine::Scene scene;
    AudioManager* audio = nullptr;
};

}  // namespace game::testing
