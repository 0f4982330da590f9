// Launch to the first interactive frame of the main scene, and a world change,
// through the real composition root over the shipped bundles. Frames are fixed
// 1/60 s steps without drawing, so the loader's fixed 0.7 s wait costs only its
// near-empty frames; what is timed is the work of loading and building a world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DisplaySettings.h"
#include "engine/testing/TempFolder.h"
#include "game/core/GlobalConstants.h"
#include "game/startup/GameManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MainSceneScope.h"
#include "game/startup/ProjectScope.h"

namespace {

// Run holds the services that the project scope points to, builds the scope on them and loads the
// initialization scene. StepUntilLoaded then moves the clock and the scenes forward until Loaded
// holds. The launch benchmark makes a new Run for each iteration, while the world change keeps one
// Run and asks its loader for another environment each time.
struct Run {
    explicit Run(const std::filesystem::path& data) : paths(data, GAME_SHIPPED_DIR), settings(paths, clock, files) {
        game::ProjectScope::Services services;
        services.scenes = &scenes;
        services.paths = &paths;
        services.clock = &clock;
        services.random = &random;
        services.settings = &settings;
        services.fileSystem = &files;
        services.display = &display;
        project = std::make_unique<game::ProjectScope>(services);
        scenes.LoadScene(game::GlobalConstants::Scenes::Initialization);
    }
    bool Loaded() const {
        // The scope and its game manager can be null, so both are tested before use. The loader
        // check keeps a game already marked as loaded from counting while a load is in progress.
        game::MainSceneScope* scope = project->MainScene();
        return scope && scope->GetGameManager() && scope->GetGameManager()->IsGameLoaded() &&
               !project->Loader()->IsLoadingInProgress();
    }
    int StepUntilLoaded() {
        int frames = 0;
        // The cap, about 33 simulated seconds, ends a load that never completes; the frames
        // counter then shows 2000.
        while (!Loaded() && frames < 2000) {
            // The clock moves by the same step as the scenes, so code reading either one sees time
            // pass at the same rate.
            clock.Advance(engine::TimeSpan::FromSeconds(1.0 / 60.0));
            scenes.Tick(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }

    engine::Paths paths;
    engine::FakeClock clock;
    engine::PosixFileSystem files;
    // A fixed seed starts each Run from the same random sequence.
    engine::SeededRandom random{3};
    // Built from paths, clock and files, so it must stay declared after them.
    engine::Settings settings;
    engine::DisplaySettings display;
    engine::SceneManager scenes;
    // Declared last, so the scope is destroyed before the services it was given pointers to.
    std::unique_ptr<game::ProjectScope> project;
};

void BM_LaunchToFirstInteractiveFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Shared by all iterations of the loop, so a later launch finds whatever an earlier one left
    // in the folder.
    const engine::testing::TempFolder data;
    int frames = 0;
    for (auto _ : state) {
        Run run(data.Path());
        frames = run.StepUntilLoaded();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);

void BM_WorldChange(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const engine::testing::TempFolder data;
    Run run(data.Path());
    // The first load finishes before timing starts, so only the changes are measured.
    run.StepUntilLoaded();
    bool toMonsters = true;
    int frames = 0;
    for (auto _ : state) {
        // The target alternates, Monsters first, so each iteration asks for a different world than
        // the one before.
        run.project->Loader()->LoadEnvironment(toMonsters ? game::GameEnvironment::Monsters
                                                          : game::GameEnvironment::Dragons);
        frames = run.StepUntilLoaded();
        toMonsters = !toMonsters;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WorldChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
