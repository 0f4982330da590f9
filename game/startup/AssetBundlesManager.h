#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentBundle.h"
#include "engine/content/ContentBundleLoader.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/GameEnvironment.h"
#include "game/core/IConfigTextSource.h"
#include "game/persistence/ICurrentGameEnvironmentProvider.h"
#include "game/visuals/IContentBundleProvider.h"

namespace engine {
class Atlas;
class AudioClip;
class Font;
class Settings;
class SkeletonData;
}  // namespace engine

namespace game {

// Knows which world is shown, keeps that world's content bundle loaded (one
// at a time) and hands out its contents by name. It answers the save
// manager's "which world" and is the configuration's text source.
//
// Nothing here throws. A lookup without a loaded bundle logs which kind of
// item could not be got and gives none; a bundle that cannot be read is
// logged with its world and file, and OnBundleLoadFailed tells the loader so
// that the player is not left behind the loading screen.
class AssetBundlesManager final : public ICurrentGameEnvironmentProvider,
                                  public IConfigTextSource,
                                  public IContentBundleProvider {
public:
    // How long a frame may wait for the bundle being read on its own thread.
    static constexpr std::chrono::milliseconds kLoadSlicePerFrame{12};

    // `settings` holds "EventIndex", which decides the event world's content.
    // `bleedAtlasPages`: the pages are drawn filtered (a window), so their edges
    // are worked out on the loading thread (engine::EdgeBleed).
    AssetBundlesManager(std::filesystem::path shippedDataPath, const engine::Settings& settings,
                        bool bleedAtlasPages = false);
    ~AssetBundlesManager() override;
    AssetBundlesManager(const AssetBundlesManager&) = delete;
    AssetBundlesManager& operator=(const AssetBundlesManager&) = delete;

    // The world being shown or loaded; Dragons at start.
    GameEnvironment CurrentGameEnvironment() const override { return _currentGameEnvironment; }
    void SetCurrentGameEnvironment(GameEnvironment environment) { _currentGameEnvironment = environment; }

    // The bundle file name of a world ("maincontent_dragons"); none for a value outside the four worlds.
    static std::optional<std::string> BundleFileName(GameEnvironment environment, int eventIndex);
    // "<shipped>/IdlerBundles/<file>" with "/" separators; none for an unknown world.
    std::optional<std::string> BundlePath(GameEnvironment environment) const;

    // Step-wise load of the current world's bundle, one step per frame; ends by
    // raising bundleLoaded, or OnBundleLoadFailed when the file cannot be read.
    engine::Routine loadBundleAsync();
    // Starts reading `environment`'s bundle on its own thread while the
    // loading screen waits; loadBundleAsync takes it over when it asks for the
    // same file, so the wait hides the read. Nothing for the world whose
    // bundle is loaded already; a preload of another file is dropped.
    void PreloadBundle(GameEnvironment environment);
    bool HasPreload() const { return _preload != nullptr; }
    // Whether the read-ahead has ended (true without one).
    bool PreloadFinished() { return !_preload || !_preload->Step(); }

    // Progress 0..1 of the running load; 0 while there is none.
    float LoadProgress() const;
    bool HasLoadRequest() const { return bundleLoadingCreateRequest != nullptr; }
    // The world the loaded bundle belongs to; none when no bundle is loaded.
    std::optional<GameEnvironment> LoadedBundleEnvironment() const;
    engine::ContentBundle* CurrentBundle() const { return _currentAssetBundle.get(); }
    engine::ContentBundle* GetCurrentBundle() const override { return CurrentBundle(); }
    GameEnvironment GetCurrentGameEnvironment() const override { return _currentGameEnvironment; }

    std::shared_ptr<engine::Atlas> GetAtlasFromBundle(std::string_view tag);
    std::optional<std::string> GetTextAsset(std::string_view tag) const override;
    std::shared_ptr<engine::SkeletonData> GetSkeletonDataAsset(std::string_view tag);
    std::shared_ptr<engine::AudioClip> GetAudioClipFromBundle(std::string_view tag);
    std::shared_ptr<engine::Font> GetFontFromBundle(std::string_view name);

    // Drops the loaded bundle and everything taken from it.
    void UnloadCurrentBundle();

    engine::Event<> bundleLoaded;
    // The world and the file whose content could not be read.
    engine::Event<GameEnvironment, const std::string&> OnBundleLoadFailed;

private:
    std::unique_ptr<engine::ContentBundleLoader> MakeLoader(const std::string& path) const;

    std::filesystem::path _shippedDataPath;
    const engine::Settings& _settings;
    bool _bleedAtlasPages;
    GameEnvironment _currentGameEnvironment = GameEnvironment::Dragons;
    std::unique_ptr<engine::ContentBundle> _currentAssetBundle;
    int _loadedBundleEnvironment = -1;
    std::unique_ptr<engine::ContentBundleLoader> bundleLoadingCreateRequest;
    // Read ahead of the load that will ask for it; _preloadPath is its file.
    std::unique_ptr<engine::ContentBundleLoader> _preload;
    std::string _preloadPath;
};

}  // namespace game
