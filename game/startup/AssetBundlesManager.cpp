/*
 * Loads one world's content bundle at a time from the shipped data folder and answers lookups from
 * it. The world and the EventIndex setting pick a file; PreloadBundle can start reading it early,
 * and loadBundleAsync adopts that reader if the path still matches, or makes a new one, then waits
 * frame by frame and raises bundleLoaded or OnBundleLoadFailed. The bundle and
 * _loadedBundleEnvironment are set and cleared together, and lookups give nothing while no bundle
 * is held.
 */
#include "game/startup/AssetBundlesManager.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/render/Atlas.h"
#include "game/core/GlobalConstants.h"
#include "game/startup/GameEnvironmentName.h"

namespace game {

AssetBundlesManager::AssetBundlesManager(std::filesystem::path shippedDataPath, const engine::Settings& settings,
                                         bool bleedAtlasPages)
    : _shippedDataPath(std::move(shippedDataPath)), _settings(settings), _bleedAtlasPages(bleedAtlasPages) {}

AssetBundlesManager::~AssetBundlesManager() = default;

// Both the preload and the direct load get their reader here, so the two are set up alike and one
// can stand in for the other.
std::unique_ptr<engine::ContentBundleLoader> AssetBundlesManager::MakeLoader(const std::string& path) const {
    auto loader = std::make_unique<engine::ContentBundleLoader>(path, engine::ContentBundleLoader::DefaultChunkBytes,
                                                                true, engine::ContentBundleLoader::Mode::Background);
    // Has to be set before the first Step, because that call starts the reading thread.
    loader->BleedAtlasPages(_bleedAtlasPages);
    return loader;
}

std::optional<std::string> AssetBundlesManager::BundleFileName(GameEnvironment environment, int eventIndex) {
    switch (environment) {
        case GameEnvironment::Dragons: return "maincontent_dragons";
        case GameEnvironment::Monsters: return "maincontent_monsters";
        case GameEnvironment::BabyDragons: return "maincontent_babydragons";
        case GameEnvironment::DragonsEvent:
            // Events 1 and 3 are the monster events; every other index shows dragons.
            return eventIndex == 1 || eventIndex == 3 ? "maincontent_monsters" : "maincontent_dragons";
    }
    // Reached when the enum holds a value outside the four cases, for instance one cast from an
    // integer.
    return std::nullopt;
}

std::optional<std::string> AssetBundlesManager::BundlePath(GameEnvironment environment) const {
    // Read anew on each call, and a missing setting counts as 0, the dragons file. If the index
    // goes from 0 to 1 after a preload of the event world, the path changes to the monsters file
    // and loadBundleAsync no longer adopts that preload.
    const auto file = BundleFileName(environment, _settings.GetInt("EventIndex", 0));
    if (!file) return std::nullopt;
    auto path = (_shippedDataPath / GlobalConstants::BundlesFolderInShippedDataPath / *file).generic_string();
    return path;
}

engine::Routine AssetBundlesManager::loadBundleAsync() {
    co_await engine::NextFrame();
    // This copy serves the whole load: a SetCurrentGameEnvironment call during the later waits
    // changes neither the file being read nor the world recorded for it.
    const GameEnvironment world = _currentGameEnvironment;
    const auto path = BundlePath(world);
    if (!path) {
        engine::Log::Error(fmt::format("Unknown Game Enviorment ({}). Can not load bundles.", GameEnvironmentName(world)));
        OnBundleLoadFailed.Raise(world, std::string());
        co_return;
    }
    if (_currentAssetBundle) {
        if (_loadedBundleEnvironment == static_cast<int>(world)) {
            engine::Log::Info(fmt::format("AssetBundles already loaded when requested to load for Environment {}. Skipping.",
                                          GameEnvironmentName(world)));
            // Raised on this path too, so a caller that waits for the event after a repeated
            // request still gets its answer.
            bundleLoaded.Raise();
            co_return;
        }
        engine::Log::Info("Have to Unload the old bundle before loading a new one.");
        // The old bundle goes before the new one is ready, so after a failed read no bundle is
        // left and lookups give nothing.
        UnloadCurrentBundle();
    }
    // Read and decoded on a thread of its own while the loading screen moves;
    // each frame waits at most a slice of itself for the end. Usually it was
    // started during the loading screen's wait and is done by now.
    if (_preload && _preloadPath == *path) {
        // The move leaves _preload empty: HasPreload turns false and LoadProgress now follows this
        // reader.
        bundleLoadingCreateRequest = std::move(_preload);
    } else {
        // A reader of another file is no use to this load and is dropped before the new one is
        // made.
        _preload.reset();
        bundleLoadingCreateRequest = MakeLoader(*path);
    }
    _preloadPath.clear();
    while (bundleLoadingCreateRequest->StepFor(kLoadSlicePerFrame)) co_await engine::NextFrame();
    // The reading has ended here, well or badly; a failure shows as a null bundle.
    auto bundle = bundleLoadingCreateRequest->TakeBundle();
    // Released before either event is raised, so a handler already sees HasLoadRequest as false
    // and LoadProgress as 0.
    bundleLoadingCreateRequest.reset();
    if (!bundle) {
        // The loader logged what was wrong with the file; the world is named here for the player's report.
        engine::Log::Error(fmt::format("The content of the world {} could not be read from {}.",
                                       GameEnvironmentName(world), *path));
        OnBundleLoadFailed.Raise(world, *path);
        co_return;
    }
    // The bundle and its world are both stored before bundleLoaded is raised, so handlers can look
    // up contents at once.
    _currentAssetBundle = std::move(bundle);
    engine::Log::Info(fmt::format("AssetBundles loaded for Environment {}.", GameEnvironmentName(world)));
    _loadedBundleEnvironment = static_cast<int>(world);
    bundleLoaded.Raise();
}

void AssetBundlesManager::PreloadBundle(GameEnvironment environment) {
    const auto path = BundlePath(environment);
    // An unknown world is reported by the load itself, in its order.
    if (!path) return;
    // For the loaded world loadBundleAsync would skip the read anyway. A preload of another file
    // stays in place on this path.
    if (_currentAssetBundle && _loadedBundleEnvironment == static_cast<int>(environment)) return;
    // A second request for the same file keeps the running reader instead of starting over.
    if (_preload && _preloadPath == *path) return;
    // Dropping another file's preload waits for its thread's current step.
    _preload = MakeLoader(*path);
    _preloadPath = *path;
    _preload->Step();  // starts the thread
}

float AssetBundlesManager::LoadProgress() const {
    return bundleLoadingCreateRequest ? bundleLoadingCreateRequest->Progress() : 0.0f;
}

std::optional<GameEnvironment> AssetBundlesManager::LoadedBundleEnvironment() const {
    // The marker -1 stands for no world and must be ruled out before the cast.
    if (!_currentAssetBundle || _loadedBundleEnvironment < 0) return std::nullopt;
    return static_cast<GameEnvironment>(_loadedBundleEnvironment);
}

// With no bundle loaded this merely sets the marker to -1 again, so it may be called repeatedly.
void AssetBundlesManager::UnloadCurrentBundle() {
    if (_currentAssetBundle) _currentAssetBundle->Unload();
    _currentAssetBundle.reset();
    _loadedBundleEnvironment = -1;
}

std::shared_ptr<engine::Atlas> AssetBundlesManager::GetAtlasFromBundle(std::string_view tag) {
    if (!_currentAssetBundle) {
        engine::Log::Error(fmt::format("Can not get the atlas {}: the bundle is not loaded yet.", tag));
        return nullptr;
    }
    return _currentAssetBundle->GetAtlas(tag);
}

std::optional<std::string> AssetBundlesManager::GetTextAsset(std::string_view tag) const {
    if (!_currentAssetBundle) {
        engine::Log::Error(fmt::format("Can not get the text {}: the bundle is not loaded yet.", tag));
        return std::nullopt;
    }
    return _currentAssetBundle->GetText(tag);
}

std::shared_ptr<engine::SkeletonData> AssetBundlesManager::GetSkeletonDataAsset(std::string_view tag) {
    if (!_currentAssetBundle) {
        engine::Log::Error(fmt::format("Can not get the skeleton data {}: the bundle is not loaded yet.", tag));
        return nullptr;
    }
    return _currentAssetBundle->GetSkeletonData(tag);
}

std::shared_ptr<engine::AudioClip> AssetBundlesManager::GetAudioClipFromBundle(std::string_view tag) {
    if (!_currentAssetBundle) {
        engine::Log::Error(fmt::format("Can not get the audio clip {}: the bundle is not loaded yet.", tag));
        return nullptr;
    }
    return _currentAssetBundle->GetAudioClip(tag);
}

std::shared_ptr<engine::Font> AssetBundlesManager::GetFontFromBundle(std::string_view name) {
    // Unlike the other lookups, this one logs no error of its own when there is no bundle, and it
    // asks Has first, so GetFont runs just for a font that the bundle has.
    if (!_currentAssetBundle || !_currentAssetBundle->Has(engine::ContentBundle::Kind::Font, name)) return nullptr;
    return _currentAssetBundle->GetFont(name);
}

}  // namespace game
