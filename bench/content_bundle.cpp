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
#include "engine/render/EdgeBleed.h"
#include "engine/render/ImageCodec.h"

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

// Bleeding the largest page of the world's interface atlas for a filtered window:
// in place on the loading thread (Apply), or into a copy by the backend (Bled).
void BM_BleedLargestPage(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto path = BundlePath("maincontent_dragons");
    auto bundle = std::filesystem::exists(path) ? engine::ContentBundle::Open(path) : nullptr;
    const auto png = bundle ? bundle->ReadBytes("atlases/MainUiItems_0.png") : std::nullopt;
    const auto page = png ? engine::ImageCodec::Decode(*png) : std::nullopt;
    if (!page) {
        state.SkipWithError("bundle or page missing: build the content first");
        return;
    }
    const bool inPlace = state.range(0) == 1;
    for (auto _ : state) {
        if (inPlace) {
            state.PauseTiming();
            engine::PixelImage copy = *page;
            state.ResumeTiming();
            engine::EdgeBleed::Apply(copy);
            benchmark::DoNotOptimize(copy.rgba.data());
        } else {
            auto bled = engine::EdgeBleed::Bled(page->rgba.data(), page->width, page->height);
            benchmark::DoNotOptimize(bled.data());
        }
    }
    state.SetLabel(inPlace ? "in place" : "copy");
}

BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStepwiseWithAtlases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateWithParameters);
BENCHMARK(BM_BleedLargestPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
