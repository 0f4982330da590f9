/*
 * Forwards text and clip lookups to a bundle that may be null, checking for that before each use.
 */
#include "game/services/BundleAudioContentSource.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Log.h"

namespace game {

namespace {

void LogNoBundle(std::string_view name) {
    engine::Log::Error(fmt::format("No content bundle is loaded; cannot read {}.", name));
}

}  // namespace

std::optional<std::string> BundleAudioContentSource::GetText(std::string_view name) {
    if (!_bundle) {
        LogNoBundle(name);
        // An empty result makes AudioManager stop loading its list, so no clip lookups follow.
        return std::nullopt;
    }
    return _bundle->GetText(name);
}

std::shared_ptr<engine::AudioClip> BundleAudioContentSource::GetAudioClip(std::string_view name) {
    if (!_bundle) {
        LogNoBundle(name);
        // A null clip stands for "not available", which AudioManager checks before playing.
        return nullptr;
    }
    return _bundle->GetAudioClip(name);
}

}  // namespace game
