// Loading one world's bundle on the software path, as the game does it: open the
// archive (read into memory, mount, parse the index) and decode every atlas page.
#include "engine/content/ContentBundle.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_LoadBundle(benchmark::State& state, const char* world) {
    const std::string file = std::string(GAME_SHIPPED_DIR) + "/IdlerBundles/maincontent_" + world;
    double pixels = 0;
    for (auto _ : state) {
        auto bundle = engine::ContentBundle::Open(file);
        if (!bundle) {
            state.SkipWithError("bundle missing: build the content first");
            break;
        }
        pixels = 0;
        for (const auto& tag : bundle->Names(engine::ContentBundle::Kind::Atlas)) {
            const auto atlas = bundle->GetAtlas(tag);
            if (!atlas) {
                state.SkipWithError("an atlas does not load");
                break;
            }
            for (const auto& page : atlas->Pages()) pixels += double(page->Width()) * page->Height();
        }
    }
    state.counters["megapixels"] = pixels / 1e6;
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadBundle, dragons, "dragons")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBundle, monsters, "monsters")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBundle, babydragons, "babydragons")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
