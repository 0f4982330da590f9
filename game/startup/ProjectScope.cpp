/*
 * Holds the services that last for the whole run and supplies the builders of the three scenes.
 * The initialization scene makes the loader, the loading screen and the notifications, found again
 * later through Persistent; the loading scene ends the previous world's MainSceneScope, and the
 * main scene makes a new one. A loaded bundle separately refreshes the languages, fonts and
 * loading screen art. The registered builders capture this object, so the destructor unloads the
 * scenes while the services still exist.
 */
#include "game/startup/ProjectScope.h"

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Atlas.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/core/GlobalConstants.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NotificationManager.h"
#include "game/startup/DontDeleteOnLoad.h"
#include "game/startup/InitSceneGameLoader.h"
#include "game/startup/LoadingSceneGameLoader.h"
#include "game/startup/LoadingScreenBuilder.h"
#include "game/startup/LoadingScreenSplashHandler.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MainSceneScope.h"
#include "game/tutorial/AnalyticsTutorialReports.h"

namespace game {

// The objects that live for the run, found again through their handles.
struct ProjectScope::Persistent {
    engine::Ref<MainGameLoader> loader;
    engine::Ref<LoadingScreenSplashHandler> loadingScreen;
    engine::Ref<NotificationManager> notifications;
};

// The parameter is moved into _services, so the later initialisers read the member and not the
// emptied parameter. Members are initialised in declaration order, so _services must stay declared
// before those that read it.
ProjectScope::ProjectScope(Services services)
    : _services(std::move(services)),
      _assetBundlesManager(_services.paths->ShippedDataPath(), *_services.settings, _services.bleedAtlasPages),
      _atlasManager(_assetBundlesManager),
      _font(_services.font),
      _persistent(std::make_unique<Persistent>()) {
    // Analytics is optional, and without it neither object is made. The reports refer to the
    // manager, so the manager comes first.
    if (_services.analytics) {
        _analyticsManager = std::make_unique<AnalyticsManager>(*_services.analytics);
        _tutorialReports = std::make_unique<AnalyticsTutorialReports>(*_analyticsManager);
    }
    _bundleLoaded = _assetBundlesManager.bundleLoaded.Subscribe([this] { OnBundleLoaded(); });
    // On mobile platforms a paused app can be ended without a quit callback, so the settings are
    // saved on both events. Resuming saves nothing.
    _pause = _application.OnApplicationPause.Subscribe([this](bool pause) {
        if (pause) SaveEngineSettings();
    });
    _quit = _application.OnApplicationQuit.Subscribe([this] { SaveEngineSettings(); });

    engine::SceneManager& scenes = *_services.scenes;
    scenes.RegisterScene(GlobalConstants::Scenes::Initialization, "Initialization",
                         [this](engine::Scene& scene) { BuildInitializationScene(scene); });
    scenes.RegisterScene(GlobalConstants::Scenes::Loading, "Loading",
                         [this](engine::Scene& scene) { BuildLoadingScene(scene); });
    scenes.RegisterScene(GlobalConstants::Scenes::MainGame, "MainGame",
                         [this](engine::Scene& scene) { BuildMainGameScene(scene); });
}

ProjectScope::~ProjectScope() {
    // The scenes' components use these services: they end first.
    if (_services.scenes) _services.scenes->UnloadAll();
    _mainScene.reset();
}

MainGameLoader* ProjectScope::Loader() const { return _persistent->loader.Get(); }
LoadingScreenSplashHandler* ProjectScope::LoadingScreen() const { return _persistent->loadingScreen.Get(); }
NotificationManager* ProjectScope::Notifications() const { return _persistent->notifications.Get(); }

void ProjectScope::BuildInitializationScene(engine::Scene& scene) {
    SceneBasics::AddMainCamera(scene);
    auto* starter = scene.CreateGameObject("InitSceneGameLoader")->AddComponent<InitSceneGameLoader>();
    engine::GameObject* loaderObject = scene.CreateGameObject("MainGameLoader");
    auto* loader = loaderObject->AddComponent<MainGameLoader>();
    loaderObject->AddComponent<DontDeleteOnLoad>();
    LoadingScreenSplashHandler* loadingScreen =
        LoadingScreenBuilder::Build(scene, Theme::Make(nullptr, _font, _font, nullptr));

    // Wired after everything exists; a copy from a second opening of this scene destroys itself.
    if (loadingScreen->Construct()) _persistent->loadingScreen = loadingScreen;
    MainGameLoader::Collaborators collaborators;
    collaborators.scenes = _services.scenes;
    collaborators.assetBundlesManager = &_assetBundlesManager;
    // Taken through the handle and not the local pointer: on a second opening the local screen is
    // a copy that destroys itself, while the handle still names the first.
    collaborators.loadingScreenSplashHandler = LoadingScreen();
    collaborators.paths = _services.paths;
    collaborators.refreshAtlases = [this] { _atlasManager.RefreshAtlases(); };
    collaborators.muteSound = [this] {
        // Checked at the time of the call, since the scope is replaced with each world and is
        // absent while the loading scene is open.
        if (_mainScene) _mainScene->MuteSound();
    };
    if (loader->Construct(std::move(collaborators))) _persistent->loader = loader;
    // A repeated opening finds the handle filled and makes no second manager.
    if (_services.notifications && !_persistent->notifications) {
        engine::GameObject* object = scene.CreateGameObject("NotificationManager");
        object->AddComponent<DontDeleteOnLoad>();
        _persistent->notifications =
            object->AddComponent<NotificationManager>(*_services.notifications, *_services.clock, "Sky Merge");
    }
    // After a repeated opening this is still the loader kept from the first one.
    if (MainGameLoader* running = Loader()) starter->Construct(*running);
}

void ProjectScope::BuildLoadingScene(engine::Scene& scene) {
    // The main scene (if any) is gone by now: its services follow it.
    _mainScene.reset();
    SceneBasics::AddMainCamera(scene);
    // The loading screen's own button (back to Dragons) needs input here too.
    SceneBasics::AddEventSystem(scene);
    auto* loader = scene.CreateGameObject("LoadingSceneGameLoader")->AddComponent<LoadingSceneGameLoader>();
    if (MainGameLoader* running = Loader()) loader->Construct(*running);
}

void ProjectScope::BuildMainGameScene(engine::Scene& scene) {
    // Ends the old scope before the new one is constructed. The assignment alone would construct
    // the new one first, leaving two scopes alive together for a moment.
    _mainScene.reset();
    _mainScene = std::make_unique<MainSceneScope>(*this);
    _mainScene->Build(scene);
}

void ProjectScope::OnBundleLoaded() {
    engine::ContentBundle* bundle = _assetBundlesManager.CurrentBundle();
    if (!bundle) return;
    _localization.Clear();
    // English is chosen only when the bundle brought languages and the current one is not among
    // them: with German selected and a bundle of English and French, it switches. A bundle without
    // languages leaves the selection alone.
    if (_localization.AddLanguagesFrom(*bundle) > 0 && !_localization.HasLanguage(_localization.CurrentLanguage())) {
        _localization.SetLanguage("English");
    }
    // A font the bundle lacks leaves the previous one in use.
    if (auto font = _assetBundlesManager.GetFontFromBundle("DejaVuSans")) _font = font;
    if (auto bold = _assetBundlesManager.GetFontFromBundle("DejaVuSans-Bold")) _boldFont = bold;
    if (LoadingScreenSplashHandler* screen = LoadingScreen()) {
        // Without this atlas the loading screen keeps the art it already has.
        if (auto atlas = _assetBundlesManager.GetAtlasFromBundle("MainUiItems")) {
            screen->SetArt(atlas->TryGetSprite("0000background"), atlas->TryGetSprite("progress_bar_bg"),
                           atlas->TryGetSprite("progress_bar_fill"));
        }
    }
}

void ProjectScope::SaveEngineSettings() {
    if (_services.settings) _services.settings->Save();
}

}  // namespace game
