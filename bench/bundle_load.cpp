// Loading one world's bundle on the software path: read the archive into memory,
// mount it, parse the index and every atlas index, and decode every texture page.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <physfs.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ReadMounted(const std::string& path) {
    PHYSFS_File* f = PHYSFS_openRead(path.c_str());
    if (!f) return {};
    std::string out(static_cast<size_t>(PHYSFS_fileLength(f)), '\0');
    PHYSFS_readBytes(f, out.data(), out.size());
    PHYSFS_close(f);
    return out;
}

void BM_LoadBundle(benchmark::State& state, const char* world) {
    if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
    IMG_Init(IMG_INIT_PNG);
    const std::string file = std::string(GAME_SHIPPED_DIR) + "/IdlerBundles/maincontent_" + world;
    int64_t pixels = 0;
    for (auto _ : state) {
        std::string bytes = ReadFile(file);
        if (bytes.empty()) {
            state.SkipWithError("bundle missing: build the content first");
            break;
        }
        PHYSFS_mountMemory(bytes.data(), bytes.size(), nullptr, "bench.zip", "/b", 0);
        const auto index = nlohmann::json::parse(ReadMounted("/b/bundle.json"));
        pixels = 0;
        for (const auto& [tag, path] : index["atlases"].items()) {
            const auto atlas = nlohmann::json::parse(ReadMounted("/b/" + path.get<std::string>()));
            benchmark::DoNotOptimize(atlas["sprites"].size());
            for (const auto& page : atlas["pages"]) {
                const std::string png = ReadMounted("/b/" + page.get<std::string>());
                SDL_Surface* surface = IMG_LoadPNG_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
                if (!surface) {
                    state.SkipWithError("a page does not decode");
                    break;
                }
                pixels += int64_t(surface->w) * surface->h;
                SDL_FreeSurface(surface);
            }
        }
        PHYSFS_unmount("bench.zip");
    }
    state.counters["megapixels"] = double(pixels) / 1e6;
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadBundle, dragons, "dragons")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBundle, monsters, "monsters")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBundle, babydragons, "babydragons")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
