/*
 * Runs a world change as two routines joined by an event. LoadScene covers the screen, opens the
 * loading scene and starts the bundle load; the bundle manager's signal then starts FinishLoad,
 * which opens the main scene. _loadingInProgress spans both routines and turns away other
 * requests, while a failure clears it early. Update meanwhile turns the bundle's progress into a
 * bar value that only rises within a load.
 */
#include "game/startup/MainGameLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GlobalConstants.h"
#include "game/persistence/BuildConstants.h"
#include "game/startup/AssetBundlesManager.h"
#include "game/startup/GameEnvironmentName.h"
#include "game/startup/LoadingScreenSplashHandler.h"
#include "game/startup/SingleInstanceGuard.h"

namespace game {

bool MainGameLoader::Construct(Collaborators collaborators) {
    // Checked before anything is stored, so a refused duplicate never subscribes to the bundle
    // events.
    if (!SingleInstanceGuard::KeepIfAlone(*this, "There are more than one MainGameLoader in scene. Should never happen.")) {
        return false;
    }
    _c = std::move(collaborators);
    if (_c.assetBundlesManager) {
        // Attached once for the run: each finished bundle load continues exactly one world load.
        _bundleLoadedSubscription = _c.assetBundlesManager->bundleLoaded.Subscribe([this] { BundleLoaded(); });
        _bundleFailedSubscription = _c.assetBundlesManager->OnBundleLoadFailed.Subscribe(
            [this](GameEnvironment world, const std::string& file) { Failed(world, file); });
    }
    return true;
}

void MainGameLoader::Start() {
    if (_c.paths) engine::Log::Info("Game version: " + BuildConstants(*_c.paths).GetFullVersionString());
}

void MainGameLoader::LoadDeafultEnvironmentIfFirstTime() {
    if (_loadedAtLeastOneTime) return;
    // Set before the load starts: that load opens the loading scene, which asks for the default
    // world again on its first frame and must be turned away here.
    _loadedAtLeastOneTime = true;
    LoadEnvironment(GameEnvironment::Dragons);
}

GameEnvironment MainGameLoader::GetCurrentEnvironment() const {
    return _c.assetBundlesManager ? _c.assetBundlesManager->CurrentGameEnvironment() : GameEnvironment::Dragons;
}

bool MainGameLoader::IsCurrentEnvironment(GameEnvironment gameEnvironment) const {
    return GetCurrentEnvironment() == gameEnvironment;
}

void MainGameLoader::LoadEnvironment(GameEnvironment gameEnvironment) {
    if (_loadingInProgress) {
        engine::Log::Error(fmt::format(
            "Trying to load environment ({}), from ({}) but there is already another loading in progress.",
            GameEnvironmentName(gameEnvironment), GameEnvironmentName(GetCurrentEnvironment())));
        return;
    }
    const engine::Scene* active = _c.scenes ? _c.scenes->ActiveScene() : nullptr;
    // The world alone does not decide. After a failed bundle load the current world is already set
    // but the loading scene is active, so the same world may be asked for again.
    if (IsCurrentEnvironment(gameEnvironment) && active &&
        active->BuildIndex() == GlobalConstants::Scenes::MainGame) {
        engine::Log::Info(fmt::format("Trying to load environment ({}), but we are already in it.",
                                      GameEnvironmentName(gameEnvironment)));
        return;
    }
    // Marked before the routine starts so that a second tap in the same frame is refused.
    _loadingInProgress = true;
    StartRoutine(LoadScene(gameEnvironment));
}

engine::Routine MainGameLoader::LoadScene(GameEnvironment gameEnvironment) {
    // Both values are left over from the load before. Without the reset the bar would start at its
    // old value, 100 or more, and could not come down.
    _bundleOfThisLoadIn = false;
    _shownProgress = 0.0f;
    if (_c.loadingScreenSplashHandler) _c.loadingScreenSplashHandler->ShowLoadingScreen();
    if (_c.muteSound) _c.muteSound();
    // The bundle is read during the wait; the load below takes it over.
    if (_c.assetBundlesManager) _c.assetBundlesManager->PreloadBundle(gameEnvironment);
    // Real time, so a paused or slowed game clock does not stretch the wait. Its 0.7 seconds also
    // outlast the loading screen's ShowSeconds of 0.3.
    co_await engine::WaitForSecondsRealtime(WaitBeforeLoadSeconds);
    // loadBundleAsync takes no world as an argument, so the current world has to be set before it
    // is called.
    if (_c.assetBundlesManager) _c.assetBundlesManager->SetCurrentGameEnvironment(gameEnvironment);
    if (_c.scenes) _c.scenes->LoadScene(GlobalConstants::Scenes::Loading);
    co_await engine::NextFrame();
    if (_c.assetBundlesManager) StartRoutine(_c.assetBundlesManager->loadBundleAsync());
}

void MainGameLoader::BundleLoaded() {
    bundleLoaded = true;
    // A bundle finished outside a world load (nothing asked for it) opens nothing.
    if (!_loadingInProgress || _bundleOfThisLoadIn) return;
    // A repeated signal in the same load now stops at the check above, so FinishLoad is not
    // started twice.
    _bundleOfThisLoadIn = true;
    StartRoutine(FinishLoad());
}

// The waits put the atlas refresh, the scene change and the end of the load in separate frames.
// The load counts as running until a frame after the main scene was asked for, so requests in
// between are still refused.
engine::Routine MainGameLoader::FinishLoad() {
    co_await engine::NextFrame();
    if (_c.refreshAtlases) _c.refreshAtlases();
    co_await engine::NextFrame();
    if (_c.scenes) _c.scenes->LoadScene(GlobalConstants::Scenes::MainGame);
    co_await engine::NextFrame();
    _loadingInProgress = false;
}

void MainGameLoader::Update() {
    if (!_loadingInProgress || !_c.loadingScreenSplashHandler || !_c.assetBundlesManager) return;
    if (_c.loadingScreenSplashHandler->IsShowingError()) return;
    // The bar never runs backwards: the request is gone once its bundle is in.
    float value = 100.0f * _c.assetBundlesManager->LoadProgress();
    if (_bundleOfThisLoadIn) value = 100.0f;
    // At 60 frames a second the creep adds 300 / 60 = 5 points a frame: with 40 shown and a real
    // progress of 20, the bar goes to 45. The value may pass 100, which SetProgress accepts.
    if (bundleLoaded) value = std::max(value, _shownProgress + GetTime().UnscaledDeltaTime() * ProgressCreepPerSecond);
    _shownProgress = std::max(_shownProgress, value);
    _c.loadingScreenSplashHandler->SetProgress(_shownProgress);
}

void MainGameLoader::ReportContentFailure(GameEnvironment world, const std::string& file) { Failed(world, file); }

void MainGameLoader::Failed(GameEnvironment world, const std::string& file) {
    // Cleared first, or the way back offered below would be refused as a second load.
    _loadingInProgress = false;
    _bundleOfThisLoadIn = false;
    if (!_c.loadingScreenSplashHandler) return;
    const std::string message =
        file.empty() ? fmt::format("The {} world has no content in this build.", GameEnvironmentName(world))
                     : fmt::format("The content of the {} world could not be read from\n{}", GameEnvironmentName(world),
                                   file);
    std::function<void()> back;
    // For Dragons `back` stays empty, so the panel offers no way back to the world that has just
    // failed.
    if (world != GameEnvironment::Dragons) back = [this] { LoadEnvironment(GameEnvironment::Dragons); };
    _c.loadingScreenSplashHandler->ShowError(message, std::move(back));
}

}  // namespace game
