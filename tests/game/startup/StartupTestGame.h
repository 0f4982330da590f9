#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DisplaySettings.h"
#include "engine/testing/PointerDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/core/GlobalConstants.h"
#include "game/persistence/SaveManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/LoadingScreenSplashHandler.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MainSceneScope.h"
#include "game/startup/ProjectScope.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::startuptest {

using DataFolder = engine::testing::TempFolder;

// The real composition root and scenes over the shipped bundles, headless,
// with a fake clock that moves with the frames. Launch() starts a run,
// Quit() ends it as closing the window does; a second Launch() on the same
// data folder is the next start of the game.
class StartupTestGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // New Year's noon, UTC: the runs' calendar.
    static testing::GameTestWorld::Options WorldOptions() {
        testing::GameTestWorld::Options options;
        options.Now = engine::DateTimeOffset(2024, 1, 1, 12, 0, 0, engine::TimeSpan::Zero());
        options.Offset = engine::TimeSpan::Zero();
        return options;
    }

    explicit StartupTestGame(std::filesystem::path shippedDir = GAME_SHIPPED_DIR)
        : world(WorldOptions()), paths(folder.Path(), std::move(shippedDir)) {}
    ~StartupTestGame() { End(); }

    void Launch() {
        End();
        settings = std::make_unique<engine::Settings>(paths, clock, files);
        scenes = std::make_unique<engine::SceneManager>();
        sceneLoaded = scenes->OnSceneLoaded.Subscribe([this](engine::Scene& scene) { scenesOpened.push_back(scene.BuildIndex()); });
        ProjectScope::Services services;
        services.scenes = scenes.get();
        services.paths = &paths;
        services.clock = &clock;
        services.random = &random;
        services.settings = settings.get();
        services.fileSystem = &files;
        services.display = &display;
        services.targetFrameRate = targetFrameRate;
        services.analytics = analytics;
        services.notifications = notifications;
        services.ads = ads;
        services.adUnitRewardedId = adUnitRewardedId;
        services.urlOpener = urlOpener;
        services.privacyPolicyUrl = privacyPolicyUrl;
        services.review = review;
        services.mail = mail;
        services.showDebugTools = showDebugTools;
        services.bleedAtlasPages = bleedAtlasPages;
        project = std::make_unique<ProjectScope>(services);
        scenes->LoadScene(GlobalConstants::Scenes::Initialization);
    }

    // One frame of `seconds`; the wall clock moves by the same amount.
    void Step(int frames = 1, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(engine::TimeSpan::FromSeconds(seconds));
            scenes->Tick(seconds);
        }
    }

    bool IsLoaded() const {
        MainSceneScope* scope = project ? project->MainScene() : nullptr;
        return scope && scope->GetGameManager() && scope->GetGameManager()->IsGameLoaded() &&
               !Loader().IsLoadingInProgress();
    }

    // Steps until the main scene has started (at most `maxFrames`).
    bool RunUntilLoaded(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (IsLoaded()) return true;
            Step();
        }
        return IsLoaded();
    }

    // Closing the window: the quit notice, then the run ends.
    void Quit() {
        if (project) project->Application().OnApplicationQuit.Raise();
        End();
    }

    void End() {
        project.reset();
        sceneLoaded = {};
        scenes.reset();
        settings.reset();
    }

    MainSceneScope& Main() const { return *project->MainScene(); }
    // The tutorial step waiting for the player: the first order after the last finished one.
    TutorialSteps RunningTutorialStep() const {
        const TutorialManager& tutorial = Main().Tutorial();
        const auto it = tutorial.TutorialStepsOrder.find(tutorial.LatestFinishedStep() + 1);
        return it == tutorial.TutorialStepsOrder.end() ? TutorialSteps::Unknown : it->second;
    }
    // Starts the run and plays it until the main scene is loaded and has settled.
    bool LaunchAndSettle() {
        Launch();
        if (!RunUntilLoaded()) return false;
        Step(20);
        return true;
    }
    GameManager& Game() const { return *Main().GetGameManager(); }
    MainGameLoader& Loader() const { return *project->Loader(); }
    LoadingScreenSplashHandler& LoadingScreen() const { return *project->LoadingScreen(); }
    // The pointer of the active scene, as the app feeds it.
    engine::testing::PointerDriver Pointer() const {
        return engine::testing::PointerDriver(*engine::EventSystem::FindIn(Active()));
    }
    engine::Scene& Active() const { return *scenes->ActiveScene(); }
    std::filesystem::path SaveFile() const {
        return folder.Path() / SaveManager::SaveFileLocalFolderName / SaveManager::SaveFileName;
    }
    // Changes the save file between two runs, as an older session would have left it.
    void EditSave(const std::function<void(nlohmann::ordered_json&)>& edit) const {
        std::ifstream in(SaveFile(), std::ios::binary);
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        in.close();
        edit(document);
        std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << document.dump();
    }

    // A player past the tutorial, whose steps would otherwise hold every other tap: a first run
    // writes the save, which then gets the finished steps and `edit`'s changes. False when the
    // first run did not load.
    bool SaveAPlayerPastTheTutorial(const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
        Launch();
        if (!RunUntilLoaded()) return false;
        const nlohmann::ordered_json finished = Main().Tutorial().GetCompletelyFinishedTutorialList();
        Quit();
        EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            if (edit) edit(save);
        });
        return true;
    }

    // Taps an object of any loaded scene (the loading screen lives across them).
    bool Tap(std::string_view path) {
        auto pointer = Pointer();
        for (engine::Scene* scene : scenes->LoadedScenes()) {
            if (const engine::GameObject* object = scene->Find(path)) return pointer.TapObject(*object);
        }
        return false;
    }

    // The shared test world: the data folder, the clock and the file system of every run.
    testing::GameTestWorld world;
    DataFolder& folder = world.dataFolder;
    engine::Paths paths;
    engine::FakeClock& clock = world.clock;
    engine::testing::FaultyFileSystem& files = world.fileSystem;
    // Seeded apart from the world's: the runs' boards were laid out on this sequence.
    engine::SeededRandom random{7};
    engine::DisplaySettings display;
    // The app's --fps.
    int targetFrameRate = 60;
    // The platform's analytics and local notifications, when a test gives them.
    engine::IAnalytics* analytics = nullptr;
    engine::INotifications* notifications = nullptr;
    // The advertising SDK of the runs, when a test gives one.
    engine::IAdsSdk* ads = nullptr;
    std::string adUnitRewardedId;
    // The web-page opener and the privacy policy's address, when a test gives them.
    engine::IUrlOpener* urlOpener = nullptr;
    std::string privacyPolicyUrl;
    // The in-app review and the feedback mail, when a test gives them.
    engine::IReviewService* review = nullptr;
    engine::IMailSender* mail = nullptr;
    // Off by default: the pictures the tests take show what a player sees.
    bool showDebugTools = false;
    // On as in a window: atlas pages come bled from the loading thread.
    bool bleedAtlasPages = false;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<ProjectScope> project;
    std::vector<int> scenesOpened;
    engine::Subscription sceneLoaded;
};

// Counts the saves of the open world (each one asks every contributor for its part).
class SaveCounter {
public:
    explicit SaveCounter(SaveManager& save)
        : _subscription(save.OnNeedToSave.Subscribe([this](GameSaveDtoV2&) { ++_count; })) {}
    int Count() const { return _count; }

private:
    int _count = 0;
    engine::Subscription _subscription;
};

}  // namespace game::startuptest
