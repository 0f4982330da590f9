// The weekly tournament's window over the real game (the tutorial over, best
// creature 7): a whole frame with the window closed and open, the game's
// update and the draw list only, and on the software renderer at 1080x1920
// (at full size and at a window's lower internal resolution).
// The open window shows its hundred rows in a masked list.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "game/competitions/TournamentWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace {

using game::startuptest::StartupTestGame;

class TournamentGame : public StartupTestGame {
public:
    explicit TournamentGame(bool open) {
        engine::Log::SetConsoleEnabled(false);
        Launch();
        RunUntilLoaded();
        const auto tutorialDone = Main().Tutorial().GetCompletelyFinishedTutorialList();
        Quit();
        EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = tutorialDone;
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
                entry["MaxGameItemLevelReached"] = 7;
        });
        Launch();
        RunUntilLoaded();
        Step(30);
        if (open) {
            auto* buttons = Active().FindObjectOfType<game::MainScreenButtons>(true);
            if (buttons) Pointer().TapObject(*buttons->Object(game::MainScreenButton::Tournament));
            Step(60);
        }
    }
    bool WindowOpen() const {
        auto* window = Active().FindObjectOfType<game::TournamentWindowHandler>(true);
        return window && window->IsOpened();
    }
};

void CpuFrames(benchmark::State& state, bool open) {
    TournamentGame game(open);
    engine::RecordingRenderBackend backend;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(&backend, &text);
    for (auto _ : state) {
        game.Step();
        renderer.Render(*game.scenes);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_items"] = static_cast<double>(renderer.List().Items().size());
    state.counters["window_open"] = game.WindowOpen();
}
void BM_TournamentClosedFrame(benchmark::State& state) { CpuFrames(state, false); }
void BM_TournamentOpenFrame(benchmark::State& state) { CpuFrames(state, true); }
BENCHMARK(BM_TournamentClosedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TournamentOpenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SoftwareFrames(benchmark::State& state, bool open, float renderScale = 1.0f) {
    TournamentGame game(open);
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920}, renderScale);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    for (auto _ : state) {
        game.Step();
        renderer.Render(*game.scenes);
        backend->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_items"] = static_cast<double>(renderer.List().Items().size());
}
void BM_TournamentClosedSoftwareFrame(benchmark::State& state) { SoftwareFrames(state, false); }
void BM_TournamentOpenSoftwareFrame(benchmark::State& state) { SoftwareFrames(state, true); }
BENCHMARK(BM_TournamentClosedSoftwareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TournamentOpenSoftwareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// As a window on the software renderer draws (a lower internal resolution).
void BM_TournamentClosedSoftwareWindowFrame(benchmark::State& state) {
    SoftwareFrames(state, false, engine::SdlRenderBackend::SoftwareWindowRenderScale);
}
void BM_TournamentOpenSoftwareWindowFrame(benchmark::State& state) {
    SoftwareFrames(state, true, engine::SdlRenderBackend::SoftwareWindowRenderScale);
}
BENCHMARK(BM_TournamentClosedSoftwareWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TournamentOpenSoftwareWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
