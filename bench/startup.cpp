// Launch to the first interactive frame of the main scene, and a world change,
// through the real composition root over the shipped bundles. Frames are fixed
// 1/60 s steps without drawing, so the loader's fixed 0.7 s wait costs only its
// near-empty frames; what is timed is the work of loading and building a world.
// The *AtSixtyFps variants hold each frame to its 1/60 s of real time, as a
// window's vsync does, so the bundle read during the wait shows: their
// beyond_wait_ms counter is the time past the 0.7 s wait.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
        game::MainSceneScope* scope = project->MainScene();
        return scope && scope->GetGameManager() && scope->GetGameManager()->IsGameLoaded() &&
               !project->Loader()->IsLoadingInProgress();
    }
    // `paced`: each frame ends no earlier than its 1/60 s slot of real time.
    int StepUntilLoaded(bool paced = false) {
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!Loaded() && frames < 2000) {
            clock.Advance(engine::TimeSpan::FromSeconds(1.0 / 60.0));
            scenes.Tick(1.0f / 60.0f);
            ++frames;
            if (paced) std::this_thread::sleep_until(start + frames * FrameTime);
        }
        return frames;
    }
    static constexpr std::chrono::nanoseconds FrameTime{1'000'000'000 / 60};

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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Launches(benchmark::State& state, bool paced) {
    engine::Log::SetConsoleEnabled(false);
    const engine::testing::TempFolder data;
    int frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Run run(data.Path());
        frames = run.StepUntilLoaded(paced);
        wall += MillisecondsSince(start);
    }
    state.counters["frames"] = frames;
    if (paced) state.counters["beyond_wait_ms"] = wall / static_cast<double>(state.iterations()) - 700.0;
}

void WorldChanges(benchmark::State& state, bool paced) {
    engine::Log::SetConsoleEnabled(false);
    const engine::testing::TempFolder data;
    Run run(data.Path());
    run.StepUntilLoaded();
    bool toMonsters = true;
    int frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.project->Loader()->LoadEnvironment(toMonsters ? game::GameEnvironment::Monsters
                                                          : game::GameEnvironment::Dragons);
        frames = run.StepUntilLoaded(paced);
        wall += MillisecondsSince(start);
        toMonsters = !toMonsters;
    }
    state.counters["frames"] = frames;
    if (paced) state.counters["beyond_wait_ms"] = wall / static_cast<double>(state.iterations()) - 700.0;
}

void BM_LaunchToFirstInteractiveFrame(benchmark::State& state) { Launches(state, false); }
BENCHMARK(BM_LaunchToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);

void BM_WorldChange(benchmark::State& state) { WorldChanges(state, false); }
BENCHMARK(BM_WorldChange)->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstInteractiveFrameAtSixtyFps(benchmark::State& state) { Launches(state, true); }
BENCHMARK(BM_LaunchToFirstInteractiveFrameAtSixtyFps)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_WorldChangeAtSixtyFps(benchmark::State& state) { WorldChanges(state, true); }
BENCHMARK(BM_WorldChangeAtSixtyFps)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
