// Times the weekly tournament's two heavy steps: generating the 9,999
// opponents and writing them to "RankingInfo.bin" (the first start and every
// settled week), and a forced refresh that re-scores and sorts them all (every
// load, and the window at most every 120 s). Over the shipped dragons
// configuration, a player at creature level 20, files on the real disk.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/TempFolder.h"
#include "game/competitions/RankingTableManager.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/quests/QuestsManager.h"
#include "game/tutorial/TutorialManager.h"

namespace {

using namespace game;

class FixedWorld final : public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment CurrentGameEnvironment() const override { return GameEnvironment::Dragons; }
};

struct Setup {
    Setup() {
        engine::Log::SetConsoleEnabled(false);
        saves.LoadNow([&](GameSaveDtoV2& save) {
            for (auto& entry : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) entry.MaxGameItemLevelReached = 20;
            player.LoadGameData(save);
        });
        player.MoneyEarnedAllTimeGlobal = BigInt("52,000T");
    }

    std::unique_ptr<RankingTableManager> Tournament() {
        RankingTableManager::Collaborators c;
        c.PlayerInfo = &player;
        c.Configs = &configs;
        c.Saves = &saves;
        c.Clock = &clock;
        c.Random = &random;
        c.Time = &time;
        c.FileSystem = &fileSystem;
        c.PersistentDataPath = data.Path();
        return std::make_unique<RankingTableManager>(std::move(c));
    }

    FolderTextSource shipped{std::string(PROJECT_SOURCE_ROOT) + "/content/dragons"};
    ConfigsManager configs{shipped};
    FixedWorld world;
    TutorialManager tutorial;
    engine::FakeClock clock{engine::DateTimeOffset(2026, 3, 12, 15, 0, 0, engine::TimeSpan::Zero())};
    engine::SeededRandom random{42};
    engine::Time time;
    engine::PosixFileSystem fileSystem;
    engine::testing::TempFolder data;
    SaveManager saves{configs, world, tutorial, &QuestsManager::AddQuestsToActive, clock, fileSystem, data.Path()};
    PlayerInfoController player{configs, clock, random, GameEnvironment::Dragons, &saves.OnNeedToSave};
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_GenerateAndWriteTournament(benchmark::State& state) {
    auto tournament = Shared().Tournament();
    for (auto _ : state) {
        // The table of the last round is cleared first, as a settled week's is.
        benchmark::DoNotOptimize(tournament->GenerateNewTourneyWithRankingBots());
    }
    state.counters["opponents"] = static_cast<double>(tournament->RankingTable.size());
}
BENCHMARK(BM_GenerateAndWriteTournament)->Unit(benchmark::kMillisecond);

void BM_ForcedRefreshAndSort(benchmark::State& state) {
    auto& shared = Shared();
    auto tournament = shared.Tournament();
    tournament->LoadGameData();
    for (auto _ : state) {
        // Two minutes later each time, so that every round re-scores a moved table.
        shared.clock.Advance(engine::TimeSpan::FromMinutes(2));
        tournament->UpdateRankingPositions(true);
        benchmark::DoNotOptimize(tournament->GetUserPlace());
    }
}
BENCHMARK(BM_ForcedRefreshAndSort)->Unit(benchmark::kMillisecond);

void BM_LoadTournament(benchmark::State& state) {
    auto& shared = Shared();
    shared.Tournament()->LoadGameData();
    for (auto _ : state) {
        // The start of every world visit: read the file, score and sort the week.
        auto tournament = shared.Tournament();
        tournament->LoadGameData();
        benchmark::DoNotOptimize(tournament->GetUserPlace());
    }
}
BENCHMARK(BM_LoadTournament)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
