#pragma once
#include "game/services/IAudioContentSource.h"

namespace engine {
class ContentBundle;
}

namespace game {

// Reads the audio content from one loaded bundle. Without a bundle every
// lookup logs that none is loaded and gives none, so the world stays silent.
class BundleAudioContentSource final : public IAudioContentSource {
public:
    explicit BundleAudioContentSource(engine::ContentBundle* bundle) : _bundle(bundle) {}

    std::optional<std::string> GetText(std::string_view name) override;
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view name) override;

private:
    engine::ContentBundle* _bundle;
};

}  // namespace game
