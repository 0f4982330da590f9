// Cost of the merge board per frame: its logic (the scene's frame and the
// board's update, with 15 creatures flying laps, their payments and the pooled
// floating texts) and building its draw list. The goal for the logic is well
// under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/render/MonospaceTextRasterizer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "game/board/IncomeTriggerHandler.h"
#include "tests/game/board/BoardWorld.h"

namespace {

using game::boardtest::BoardWorld;

// A level-10 board: fifteen creatures of mixed levels, all flying.
class BusyBoard : public BoardWorld {
public:
    BusyBoard() {
        tutorial.Finished = false;  // no free boxes: the board stays as built
        Build([](game::PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.MaxGameItemLevelReached = 14;
        });
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12, 14, 13, 3};
        for (int i = 0; i < 15; ++i) Put(i, levels[i]);
        Step(1.0f);
    }
};

void BM_BoardLogicFrame(benchmark::State& state) {
    BusyBoard board;
    for (auto _ : state) {
        board.scene->Tick(1.0f / 60.0f);
        board.grid->InternalUpdate();
    }
    state.counters["fliers"] = 15;
    state.counters["texts"] = board.board.IncomeTrigger->CreatedTextsCount();
}
BENCHMARK(BM_BoardLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardDrawList(benchmark::State& state) {
    BusyBoard board;
    engine::RecordingRenderBackend backend;
    engine::MonospaceTextRasterizer text;
    engine::SceneRenderer renderer(&backend, &text);
    std::vector<engine::Scene*> scenes{board.scene.get()};
    for (auto _ : state) {
        renderer.Collect(scenes);
        benchmark::DoNotOptimize(renderer.List().Items().size());
    }
    state.counters["items"] = static_cast<double>(renderer.List().Items().size());
}
BENCHMARK(BM_BoardDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
