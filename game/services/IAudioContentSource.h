#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

// What the audio manager reads from the current world's content: its
// "AudioConfig.json" and the clips it names. The content-bundle service
// implements it; a lookup that fails is logged by the source and gives none.
class IAudioContentSource {
public:
    virtual ~IAudioContentSource() = default;
    virtual std::optional<std::string> GetText(std::string_view name) = 0;
    virtual std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view name) = 0;
};

}  // namespace game
