// The weekly tournament's window over the real game (the tutorial over, best
// creature 7): a whole frame with the window closed and open, the game's
// update and the draw list only, and on the software renderer at 1080x1920
// (at full size and at a window's lower internal resolution).
// The open window shows its hundred rows in a masked list.
#include <benchmark/benchmark.h>

#include <memory>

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
        SaveAPlayerPastTheTutorial([](nlohmann::ordered_json& save) {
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

// ListOnly: the game's update and the draw list, nothing rasterized.
enum class Drawing { ListOnly, Software, SoftwareWindow };

void Frames(benchmark::State& state, bool open, Drawing drawing) {
    TournamentGame game(open);
    std::unique_ptr<engine::RenderBackend> backend;
    if (drawing == Drawing::ListOnly) {
        backend = std::make_unique<engine::RecordingRenderBackend>();
    } else {
        // A window on the software renderer draws at a lower internal resolution.
        const float scale = drawing == Drawing::Software ? 1.0f : engine::SdlRenderBackend::SoftwareWindowRenderScale;
        backend = engine::SdlRenderBackend::Headless({1080, 1920}, scale);
    }
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    for (auto _ : state) {
        game.Step();
        renderer.Render(*game.scenes);
        backend->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_items"] = static_cast<double>(renderer.List().Items().size());
    state.counters["window_open"] = game.WindowOpen();
}
BENCHMARK_CAPTURE(Frames, Closed, false, Drawing::ListOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frames, Open, true, Drawing::ListOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frames, ClosedSoftware, false, Drawing::Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frames, OpenSoftware, true, Drawing::Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frames, ClosedSoftwareWindow, false, Drawing::SoftwareWindow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Frames, OpenSoftwareWindow, true, Drawing::SoftwareWindow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
