// The engine's bundle reader on a shipped world bundle: opening (read into
// memory, mount, index), the step-wise load that also decodes every atlas, and
// localized texts with parameters. Skips when the content is not built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentBundle.h"
#include "engine/content/ContentBundleLoader.h"
#include "engine/content/Localization.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace {

// Two of the benchmarks time a real archive on disk, and the third times text substitution held
// wholly in memory. The disk ones share BundlePath, silence the console log before any timing
// starts, and return with a skip message when the archive does not exist, so the text case still
// runs without it.
std::filesystem::path BundlePath(const char* world) {
    return std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / world;
}

void BM_OpenAndIndex(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto path = BundlePath("maincontent_dragons");
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("bundle missing: build the content first");
        return;
    }
    for (auto _ : state) {
        // The bundle handle goes out of scope within the loop body, so its teardown is timed along
        // with the opening.
        auto bundle = engine::ContentBundle::Open(path);
        benchmark::DoNotOptimize(bundle.get());
    }
}

void BM_LoadStepwiseWithAtlases(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto path = BundlePath("maincontent_dragons");
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("bundle missing: build the content first");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        engine::ContentBundleLoader loader(path);
        // Reset for each load, so the counter reports the steps of one load and not a sum over
        // iterations. The final Step call, which returns false, is not counted.
        steps = 0;
        while (loader.Step()) ++steps;
        auto bundle = loader.TakeBundle();
        benchmark::DoNotOptimize(bundle.get());
    }
    state.counters["steps"] = steps;
}

void BM_TranslateWithParameters(benchmark::State& state) {
    engine::Localization loc;
    loc.AddLanguage("English", R"({"LevelUp": "Congratulations! You reached level {LEVEL} and earned {GOLD} gold."})");
    // The keys match the names in braces in the text: 17 for LEVEL, 1.25M for GOLD.
    const engine::TermParams params = {{"LEVEL", "17"}, {"GOLD", "1.25M"}};
    for (auto _ : state) benchmark::DoNotOptimize(loc.Translate("LevelUp", params));
}

}  // namespace

BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStepwiseWithAtlases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateWithParameters);

BENCHMARK_MAIN();
