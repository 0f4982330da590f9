// The real game with a full board (level 30 of Dragons, every cell holding a
// flying creature, the tutorial over, a large amount of money): building its
// draw list, a whole frame on the software renderer at 1080x1920 with and
// without the tutorial's focus panel, and resident memory over a minute of
// play and three world changes.
//
// `bench_full_board --make-data=DIR` writes the data folder of that game to
// DIR and exits: `skymerge --data-dir DIR` then opens the same full board in a
// window (the measured windowed runs of docs/PERFORMANCE.md).
// `valgrind --tool=callgrind --collect-atstart=no bench_full_board --callgrind-frames=N`
// counts the instructions of building the draw list in N played frames only.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "game/board/GridController.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/startup/StartupTestGame.h"

namespace {

using game::startuptest::StartupTestGame;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class FullBoardGame : public StartupTestGame {
public:
    FullBoardGame() {
        engine::Log::SetConsoleEnabled(false);
        Launch();
        RunUntilLoaded();
        const auto tutorialDone = Main().Tutorial().GetCompletelyFinishedTutorialList();
        Quit();
        EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = tutorialDone;
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
                if (entry["GameEnvironment"] != "Dragons") continue;
                entry["Level"] = 30;
                entry["MaxGameItemLevelReached"] = 30;
                entry["Money"] = "123,456aa";
                nlohmann::ordered_json platforms = nlohmann::ordered_json::array();
                for (int i = 0; i < 40; ++i) {
                    platforms.push_back({{"ParkedItem", {{"Level", 1 + (i * 7) % 28}, {"IsFlying", true}}}});
                }
                entry["PlatformInfoDtos"] = platforms;
            }
        });
        Launch();
        RunUntilLoaded();
        Step(120);
    }

    int Creatures() const {
        int n = 0;
        for (auto* platform : Main().Grid()->ParkingPlatforms) n += platform != nullptr;
        return n;
    }

    void ShowFocusPanel() {
        auto* panel = Main().Tutorial().DarkPanel;
        if (engine::GameObject* target = Active().Find("MainCanvas/MapButton")) panel->SetUpFromTarget(target);
        panel->Show();
    }
};

void BM_FullBoardDrawList(benchmark::State& state) {
    FullBoardGame game;
    engine::RecordingRenderBackend backend;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(&backend, &text);
    const auto scenes = game.scenes->LoadedScenes();
    renderer.Collect(scenes);
    for (auto _ : state) {
        renderer.Collect(scenes);
        benchmark::DoNotOptimize(renderer.List().Items().size());
    }
    state.counters["items"] = static_cast<double>(renderer.List().Items().size());
    state.counters["cells"] = game.Creatures();
}
BENCHMARK(BM_FullBoardDrawList)->Unit(benchmark::kMicrosecond);

// The same over played frames: a game step (not timed) before each collect, so
// that fliers, trails, skeletons and floating texts moved as in the game.
void BM_FullBoardDrawListPlayed(benchmark::State& state) {
    FullBoardGame game;
    engine::RecordingRenderBackend backend;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(&backend, &text);
    const auto scenes = game.scenes->LoadedScenes();
    for (auto _ : state) {
        state.PauseTiming();
        game.Step();
        state.ResumeTiming();
        renderer.Collect(scenes);
        benchmark::DoNotOptimize(renderer.List().Items().size());
    }
    state.counters["items"] = static_cast<double>(renderer.List().Items().size());
}
BENCHMARK(BM_FullBoardDrawListPlayed)->Unit(benchmark::kMicrosecond);

// One whole frame on the software path: the game's update, collecting,
// rasterizing and presenting; at full size (as headless screenshots draw) and
// at the lower resolution a window on the software renderer draws at.
void SoftwareFrames(benchmark::State& state, bool focusPanel, float renderScale = 1.0f) {
    FullBoardGame game;
    if (focusPanel) game.ShowFocusPanel();
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920}, renderScale);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    for (auto _ : state) {
        game.Step();
        renderer.Render(*game.scenes);
        backend->Present();
    }
    if (const char* shot = std::getenv("FULL_BOARD_SCREENSHOT")) {
        backend->SaveScreenshot(std::string(shot) + (focusPanel ? "_panel" : "") +
                                (renderScale < 1.0f ? "_scaled" : "") + ".png");
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_items"] = static_cast<double>(renderer.List().Items().size());
}
void BM_FullBoardSoftwareFrame(benchmark::State& state) { SoftwareFrames(state, false); }
void BM_FullBoardSoftwareFrameFocusPanel(benchmark::State& state) { SoftwareFrames(state, true); }
BENCHMARK(BM_FullBoardSoftwareFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FullBoardSoftwareFrameFocusPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);
void BM_FullBoardSoftwareWindowFrame(benchmark::State& state) {
    SoftwareFrames(state, false, engine::SdlRenderBackend::SoftwareWindowRenderScale);
}
void BM_FullBoardSoftwareWindowFrameFocusPanel(benchmark::State& state) {
    SoftwareFrames(state, true, engine::SdlRenderBackend::SoftwareWindowRenderScale);
}
BENCHMARK(BM_FullBoardSoftwareWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FullBoardSoftwareWindowFrameFocusPanel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Counts the pixel bytes that reach the backend (new textures and replaced
// pixels); draws nothing.
class UploadCountingBackend final : public engine::RenderBackend {
public:
    engine::TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override {
        bytes += static_cast<double>(width) * height * 4;
        return _inner.CreateTexture(width, height, rgba);
    }
    bool UpdateTexture(engine::TextureHandle texture, const std::uint8_t* rgba) override {
        const engine::PixelSize size = _inner.TextureSize(texture);
        bytes += static_cast<double>(size.width) * size.height * 4;
        return _inner.UpdateTexture(texture, rgba);
    }
    void DestroyTexture(engine::TextureHandle texture) override { _inner.DestroyTexture(texture); }
    engine::PixelSize TextureSize(engine::TextureHandle texture) const override { return _inner.TextureSize(texture); }
    void DrawGeometry(engine::TextureHandle, std::span<const engine::RenderVertex>, std::span<const int>,
                      engine::BlendMode) override {}
    void SetClipRect(std::optional<engine::PixelRect>) override {}
    void Clear(engine::Color32) override {}
    void Present() override {}
    engine::PixelSize OutputSize() const override { return _inner.OutputSize(); }
    bool ReadPixels(std::vector<std::uint8_t>&) override { return false; }

    double bytes = 0;

private:
    engine::RecordingRenderBackend _inner;
};

// Ten seconds of play after the warm-up: how many strings the text
// rasterizer makes a second (and glyphs for the counters' atlas) and how
// many pixel bytes go to the backend.
void BM_FullBoardTextUploads(benchmark::State& state) {
    for (auto _ : state) {
        FullBoardGame game;
        UploadCountingBackend backend;
        engine::SdlTextRasterizer text;
        engine::SceneRenderer renderer(&backend, &text);
        for (int f = 0; f < 120; ++f) {
            game.Step();
            renderer.Render(*game.scenes);
        }
        const int rasterizedBefore = text.RasterizeCount();
        const long long glyphsBefore = text.Glyphs().GlyphsDrawn();
        const double bytesBefore = backend.bytes;
        constexpr int Frames = 600;
        for (int f = 0; f < Frames; ++f) {
            game.Step();
            renderer.Render(*game.scenes);
        }
        const double seconds = Frames / 60.0;
        state.counters["strings_per_s"] = (text.RasterizeCount() - rasterizedBefore) / seconds;
        state.counters["glyphs_per_s"] = static_cast<double>(text.Glyphs().GlyphsDrawn() - glyphsBefore) / seconds;
        state.counters["glyph_pages"] = text.Glyphs().PageCount();
        state.counters["upload_KB_per_s"] = (backend.bytes - bytesBefore) / 1024.0 / seconds;
        state.counters["text_cache_MB"] = static_cast<double>(text.CachedBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_FullBoardTextUploads)->Unit(benchmark::kSecond)->Iterations(1);

// Resident memory after a minute of play (3600 frames of 1/60 s, drawn on the
// software renderer), and after each of three world changes with 20 s of play.
void BM_FullBoardMemory(benchmark::State& state) {
    for (auto _ : state) {
        FullBoardGame game;
        auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
        engine::SdlTextRasterizer text;
        engine::SceneRenderer renderer(backend.get(), &text);
        auto play = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                game.Step();
                renderer.Render(*game.scenes);
            }
        };
        play(60);
        state.counters["rss_start_MB"] = ResidentMegabytes();
        play(1740);
        state.counters["rss_30s_MB"] = ResidentMegabytes();
        play(1800);
        state.counters["rss_60s_MB"] = ResidentMegabytes();
        const game::GameEnvironment worlds[] = {game::GameEnvironment::Monsters, game::GameEnvironment::Dragons,
                                                game::GameEnvironment::Monsters};
        for (int i = 0; i < 3; ++i) {
            game.Loader().LoadEnvironment(worlds[i]);
            for (int f = 0; f < 2000 && !game.IsLoaded(); ++f) play(1);
            play(1200);
            state.counters["rss_change" + std::to_string(i + 1) + "_MB"] = ResidentMegabytes();
        }
        state.counters["text_cache_MB"] = static_cast<double>(text.CachedBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_FullBoardMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--callgrind-frames=", 19) == 0) {
            const int frames = std::atoi(argv[i] + 19);
            FullBoardGame game;
            engine::RecordingRenderBackend backend;
            engine::SdlTextRasterizer text;
            engine::SceneRenderer renderer(&backend, &text);
            for (int f = 0; f < 120 + frames; ++f) {
                game.Step();
                if (f >= 120) CALLGRIND_TOGGLE_COLLECT;
                renderer.Collect(game.scenes->LoadedScenes());
                if (f >= 120) CALLGRIND_TOGGLE_COLLECT;
            }
            return 0;
        }
        if (std::strncmp(argv[i], "--make-data=", 12) == 0) {
            const std::filesystem::path target(argv[i] + 12);
            FullBoardGame game;
            game.Quit();
            std::filesystem::create_directories(target);
            std::filesystem::copy(game.folder.Path(), target,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
