#pragma once
#include <memory>
#include <string>

#include "engine/content/Localization.h"
#include "engine/core/Subscription.h"
#include "game/startup/ApplicationEvents.h"
#include "game/startup/AssetBundlesManager.h"
#include "game/visuals/AtlasManager.h"

namespace engine {
class AudioMixer;
class AudioSource;
class Clock;
class DisplaySettings;
class IAdsSdk;
class IAnalytics;
class INotifications;
class IMailSender;
class IReviewService;
class IUrlOpener;
class Font;
class IFileSystem;
class Paths;
class Random;
class Scene;
class SceneManager;
class Settings;
}  // namespace engine

namespace game {

class AnalyticsManager;
class AnalyticsTutorialReports;
class LoadingScreenSplashHandler;
class NotificationManager;
class MainGameLoader;
class MainSceneScope;

// The composition root: the services of the whole run, the three scenes and,
// while the main scene is open, that world's scope.
//
//     ProjectScope project(services);   // registers scenes 0, 1 and 2
//     scenes.LoadScene(GlobalConstants::Scenes::Initialization);
//
// Scene 0 creates the loader and the loading screen, which live for the run;
// scene 1 starts the first world load; scene 2 builds a fresh MainSceneScope
// on every world visit, so every per-world service starts from the save again.
// Construction is two-phase everywhere: every object is created first, then
// each is wired with its collaborators (Construct/Init).
class ProjectScope {
public:
    // What the app hands in; all of it outlives the scope.
    struct Services {
        engine::SceneManager* scenes = nullptr;
        const engine::Paths* paths = nullptr;
        engine::Clock* clock = nullptr;
        engine::Random* random = nullptr;
        // The engine's key/value store (saved on pause and quit).
        engine::Settings* settings = nullptr;
        // Every file the game writes goes through it (saves, the engine's settings).
        engine::IFileSystem* fileSystem = nullptr;
        engine::DisplaySettings* display = nullptr;
        // The rate each loaded world asks the display for (the app's --fps).
        int targetFrameRate = 60;
        std::shared_ptr<engine::Font> font;
        // The app's sound output; without it the worlds are silent.
        engine::AudioMixer* mixer = nullptr;
        engine::AudioSource* music = nullptr;
        engine::AudioSource* sfx = nullptr;
        // The platform's analytics and local notifications; each may be left out.
        engine::IAnalytics* analytics = nullptr;
        engine::INotifications* notifications = nullptr;
        // The advertising SDK for rewarded videos and the publisher's rewarded ad unit
        // (settings/ads.json); without an SDK the windows hide their video buttons.
        engine::IAdsSdk* ads = nullptr;
        std::string adUnitRewardedId;
        // Opens web pages for the settings window; the privacy policy's address comes from
        // settings/links.json. Without either the settings window hides its button.
        engine::IUrlOpener* urlOpener = nullptr;
        std::string privacyPolicyUrl;
        // Save files are written on a worker thread (the game); tests that read the file after a save leave it off.
        bool saveInBackground = false;
        // The platform's in-app review and the feedback mail (settings/mail.json); without a
        // mail client the feedback is not sent, and the rating windows behave the same.
        engine::IReviewService* review = nullptr;
        engine::IMailSender* mail = nullptr;
        // The developer tools of a development build; off for a screenshot of what a player sees.
        bool showDebugTools = true;
        // A window draws the atlases filtered: their pages' edges are bled while the bundle loads.
        bool bleedAtlasPages = false;
    };

    explicit ProjectScope(Services services);
    ~ProjectScope();
    ProjectScope(const ProjectScope&) = delete;
    ProjectScope& operator=(const ProjectScope&) = delete;

    const Services& GetServices() const { return _services; }
    ApplicationEvents& Application() { return _application; }
    AssetBundlesManager& AssetBundles() { return _assetBundlesManager; }
    AtlasManager& Atlases() { return _atlasManager; }
    // Null when the app gave no analytics service.
    AnalyticsManager* Analytics() const { return _analyticsManager.get(); }
    AnalyticsTutorialReports* TutorialReports() const { return _tutorialReports.get(); }
    NotificationManager* Notifications() const;
    engine::Localization& Localization() { return _localization; }
    // The font of the world's texts: the bundle's once one is loaded.
    const std::shared_ptr<engine::Font>& Font() const { return _font; }
    const std::shared_ptr<engine::Font>& BoldFont() const { return _boldFont ? _boldFont : _font; }

    // Null until scene 0 has been built.
    MainGameLoader* Loader() const;
    LoadingScreenSplashHandler* LoadingScreen() const;
    // The open world's scope; null unless the main scene is open.
    MainSceneScope* MainScene() const { return _mainScene.get(); }

private:
    void BuildInitializationScene(engine::Scene& scene);
    void BuildLoadingScene(engine::Scene& scene);
    void BuildMainGameScene(engine::Scene& scene);
    void OnBundleLoaded();
    void SaveEngineSettings();

    Services _services;
    ApplicationEvents _application;
    AssetBundlesManager _assetBundlesManager;
    AtlasManager _atlasManager;
    std::unique_ptr<AnalyticsManager> _analyticsManager;
    std::unique_ptr<AnalyticsTutorialReports> _tutorialReports;
    engine::Localization _localization;
    std::shared_ptr<engine::Font> _font;
    std::shared_ptr<engine::Font> _boldFont;
    struct Persistent;
    std::unique_ptr<Persistent> _persistent;
    std::unique_ptr<MainSceneScope> _mainScene;
    engine::Subscription _bundleLoaded;
    engine::Subscription _pause;
    engine::Subscription _quit;
};

}  // namespace game
