// Cost of reading a world's configuration (paid on every world load, while the
// loading screen shows) and of the lookups the frame loop and the shop make.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"

namespace {

const game::FolderTextSource& DragonsSource() {
    static const game::FolderTextSource source(std::string(PROJECT_SOURCE_ROOT) + "/content/dragons");
    return source;
}

void BM_LoadWorldConfigs(benchmark::State& state) {
    for (auto _ : state) {
        auto configs = game::ConfigsManager::Create(DragonsSource());
        benchmark::DoNotOptimize(configs);
    }
}
BENCHMARK(BM_LoadWorldConfigs)->Unit(benchmark::kMicrosecond);

void BM_Lookups(benchmark::State& state) {
    auto configs = game::ConfigsManager::Create(DragonsSource());
    int i = 0;
    for (auto _ : state) {
        const int level = 1 + (i++ % 40);
        benchmark::DoNotOptimize(configs->GetGameItemConfigByLevel(level));
        benchmark::DoNotOptimize(configs->GetIncomeMultiplierFromUpgradeLevel(level % 13));
        benchmark::DoNotOptimize(configs->GetPlayerExpRequiredForLevelUp(level));
        benchmark::DoNotOptimize(configs->GetOfflineRewardPercentForHour(level));
        benchmark::DoNotOptimize(configs->GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(level));
        benchmark::DoNotOptimize(configs->GetQuestInfoById(level));
    }
}
BENCHMARK(BM_Lookups);

}  // namespace

BENCHMARK_MAIN();
