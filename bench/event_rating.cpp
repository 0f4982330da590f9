// Times the event rating's two steps on every coin earned in the event world:
// scoring one payment across the 100 entries (a random factor per bot, the
// player's share, the sort and the hand-over), and writing the table to
// "Ratings/Ratings.bin" through the durable safe write (every tenth payment
// and every minute). Names from the shipped list, files on the real disk.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/testing/TempFolder.h"
#include "game/competitions/BotsNamesAndScoreFiles.h"

namespace {

using namespace game;

struct Setup {
    Setup() {
        engine::Log::SetConsoleEnabled(false);
        bots.Table();
        bots.AddScoresToBots(BigInt(1000), false);  // the first payment of a scene only loads the table
    }
    engine::testing::TempFolder folder;
    engine::PosixFileSystem files;
    engine::FakeClock clock;
    engine::Paths paths{folder.Path(), GAME_SHIPPED_DIR};
    engine::Settings settings{folder.Path() / "preferences.json", clock, files};
    engine::SeededRandom random{7};
    BotsNamesAndScoreFiles bots{{&settings, &random, &paths, &files, folder.Path()}};
};

void BM_ScoreOnePayment(benchmark::State& state) {
    Setup setup;
    const BigInt payment("1,250K");
    for (auto _ : state) setup.bots.AddScoresToBots(payment, false);
    benchmark::DoNotOptimize(setup.bots.GetUserScore());
}
BENCHMARK(BM_ScoreOnePayment)->Unit(benchmark::kMicrosecond);

void BM_ScoreAndWriteTheTable(benchmark::State& state) {
    Setup setup;
    const BigInt payment("1,250K");
    for (auto _ : state) setup.bots.AddScoresToBots(payment, true);
}
BENCHMARK(BM_ScoreAndWriteTheTable)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
