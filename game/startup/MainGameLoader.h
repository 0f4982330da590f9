#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/core/GameEnvironment.h"

namespace engine {
class Paths;
class SceneManager;
}  // namespace engine

namespace game {

class AssetBundlesManager;
class LoadingScreenSplashHandler;

// Drives every world change for the whole run (its object survives scene
// changes): shows the loading screen, mutes the sound, waits a moment, opens
// the loading scene (which ends the main scene and its services), loads the
// world's bundle, refreshes the atlases and opens the main scene again.
//
// One load at a time: a request while another runs is refused with an
// error, and the world already shown is not loaded again. A world whose
// content cannot be read leaves the loading screen saying so, with a way
// back to Dragons from any other world; the save file is not touched.
class MainGameLoader : public engine::Component {
public:
    static constexpr float WaitBeforeLoadSeconds = 0.7f;
    // Once a bundle has been read in this run, the bar creeps on by this much
    // a second on its own (later loads are short and would otherwise jump).
    static constexpr float ProgressCreepPerSecond = 300.0f;

    struct Collaborators {
        engine::SceneManager* scenes = nullptr;
        AssetBundlesManager* assetBundlesManager = nullptr;
        LoadingScreenSplashHandler* loadingScreenSplashHandler = nullptr;
        const engine::Paths* paths = nullptr;
        // AtlasManager::RefreshAtlases of the run; may be empty.
        std::function<void()> refreshAtlases;
        // Mutes the running world's sound, if it has any.
        std::function<void()> muteSound;
    };

    // The single-instance guard: false when another loader exists, in which
    // case this one has destroyed itself (logged).
    bool Construct(Collaborators collaborators);

    // Only the first call of the run loads Dragons: every run starts there.
    void LoadDeafultEnvironmentIfFirstTime();
    void LoadEnvironment(GameEnvironment gameEnvironment);
    void LoadDragons() { LoadEnvironment(GameEnvironment::Dragons); }
    void LoadMonsters() { LoadEnvironment(GameEnvironment::Monsters); }
    void LoadBabyDragons() { LoadEnvironment(GameEnvironment::BabyDragons); }
    GameEnvironment GetCurrentEnvironment() const;
    bool IsCurrentEnvironment(GameEnvironment gameEnvironment) const;
    // Continues the running load once its bundle is in.
    void BundleLoaded();
    // The main scene could not use the world's content (its configuration):
    // the load stops behind the loading screen with the reason.
    void ReportContentFailure(GameEnvironment world, const std::string& file);

    bool IsLoadingInProgress() const { return _loadingInProgress; }
    bool bundleLoaded = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadScene(GameEnvironment gameEnvironment);
    engine::Routine FinishLoad();
    void Failed(GameEnvironment world, const std::string& file);

    Collaborators _c;
    bool _loadedAtLeastOneTime = false;
    bool _loadingInProgress = false;
    bool _bundleOfThisLoadIn = false;
    float _shownProgress = 0.0f;
    engine::Subscription _bundleLoadedSubscription;
    engine::Subscription _bundleFailedSubscription;
};

}  // namespace game
