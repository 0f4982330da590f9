// Times writing and reading a save file of a player far into the game: four
// worlds with 15 occupied cells each, 40 item prices and every quest active.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "game/core/ConfigsManager.h"
#include "game/persistence/SaveManager.h"
#include "game/quests/QuestsManager.h"
#include "game/tutorial/TutorialManager.h"

namespace {

using namespace game;

// Also used as the highest level reached in each world's entry, so the save claims the level of
// the last priced item.
constexpr int ItemLevels = 40;
constexpr int Quests = 30;
constexpr int OccupiedCells = 15;

// Serves the configuration from a map, so no configuration files are needed. Setup fills the map,
// and a name that was not put there is reported as absent.
class MemoryTextSource final : public IConfigTextSource {
public:
    std::optional<std::string> GetTextAsset(std::string_view name) const override {
        auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> texts;
};

class FixedWorld final : public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment CurrentGameEnvironment() const override { return GameEnvironment::Dragons; }
};

// Owns everything a SaveManager is built from, plus the temporary folder its file goes to. The
// managers it hands out are used while it is alive.
struct Setup {
    Setup() {
        engine::Log::SetConsoleEnabled(false);
        std::string items = R"({"GameItems":[)";
        // Each price is three times the one before it: level 1 costs 100, level 2 costs 300, level
        // 3 costs 900. The multiplication follows the formatting, so the first level keeps the
        // starting price.
        BigInt price(100);
        for (int level = 1; level <= ItemLevels; ++level) {
            items += fmt::format(R"({}{{"Level":{},"Price":"{}"}})", level > 1 ? "," : "", level, price.ToString());
            price.Multiply(3.0f);
        }
        source.texts["GameItems.json"] = items + "]}";
        std::string quests = R"({"QuestsInfo":[)";
        for (int id = 1; id <= Quests; ++id) {
            // Quest ids double as unlock levels, 1 to 30, which all lie below the 40 item levels.
            quests += fmt::format(R"({}{{"Id":{},"UnlockedAtLevel":{}}})", id > 1 ? "," : "", id, id);
        }
        source.texts["Balance.json"] = quests + "]}";
        // Built only after both texts are in the map, so it finds them whenever it reads them.
        configs = std::make_unique<ConfigsManager>(source);
        // The process id keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / fmt::format("skymerge-bench-save-{}", ::getpid());
        std::filesystem::create_directories(folder);
    }
    ~Setup() { std::filesystem::remove_all(folder); }

    // Every manager gets the same folder, which is how BM_LoadNow can read with one manager what
    // another has written.
    std::unique_ptr<SaveManager> Manager() {
        return std::make_unique<SaveManager>(*configs, world, tutorial, &QuestsManager::AddQuestsToActive, clock, fileSystem,
                                             folder);
    }

    // A loaded manager whose live record is the full save.
    std::unique_ptr<SaveManager> FullSave() {
        auto manager = Manager();
        manager->LoadNow(nullptr);
        auto& save = *manager->GetLatestSaveFile();
        save.TutorialV2StepsList = tutorial.GetCompletelyFinishedTutorialList();
        for (auto& entry : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
            entry.MaxGameItemLevelReached = ItemLevels;
            entry.Money = BigInt("123,456T");
            // A separate copy for each world, so that nothing done to the list can reach the
            // configuration.
            std::vector<QuestInfoEntryDto> all = configs->GetBalanceConfigDto().QuestsInfo;
            QuestsManager::AddQuestsToActive(entry.QuestsProgress, all);
            // A record loaded from an earlier benchmark's file already holds cells; without the
            // clearing, 15 more would be added to them.
            entry.PlatformInfoDtos.clear();
            for (int cell = 0; cell < OccupiedCells; ++cell) {
                // Levels run from 20 to 34, and the flag is false for cells 0, 3, 6, 9 and 12, so
                // both of its values get written.
                entry.PlatformInfoDtos.push_back({GameItemSaveEntryDto{cell + 20, cell % 3 != 0}});
            }
        }
        return manager;
    }

    MemoryTextSource source;
    std::unique_ptr<ConfigsManager> configs;
    FixedWorld world;
    TutorialManager tutorial;
    engine::FakeClock clock;
    engine::PosixFileSystem fileSystem;
    std::filesystem::path folder;
};

// Built on the first call and shared by all the benchmarks here; its destructor removes the folder
// when the program exits.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_SaveNow(benchmark::State& state) {
    auto manager = Shared().FullSave();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->SaveNow());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(manager->GetSaveFilePath()));
}
BENCHMARK(BM_SaveNow)->Unit(benchmark::kMicrosecond);

// What the frame pays for a save written in the background: the save event,
// the stamp and the copy of the record handed to the worker. The wait for the
// previous write (a save every 30 s in the game) is not timed.
void BM_SaveNowMainThreadInBackground(benchmark::State& state) {
    auto manager = Shared().FullSave();
    manager->WriteInBackground(true);
    for (auto _ : state) {
        state.PauseTiming();
        manager->WaitForWrites();
        state.ResumeTiming();
        benchmark::DoNotOptimize(manager->SaveNow());
    }
    // The last round's save may still be on its way to disk, and the size below must be that of a
    // finished file.
    manager->WaitForWrites();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(manager->GetSaveFilePath()));
}
BENCHMARK(BM_SaveNowMainThreadInBackground)->Unit(benchmark::kMicrosecond);

void BM_LoadNow(benchmark::State& state) {
    auto writer = Shared().FullSave();
    // Puts the full save on disk before the timing starts, so each round loads that one and not an
    // older file.
    writer->SaveNow();
    for (auto _ : state) {
        // A new manager for each round, so its construction is part of the measured time.
        auto manager = Shared().Manager();
        manager->LoadNow(nullptr);
        benchmark::DoNotOptimize(manager->GetLatestSaveFile());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(writer->GetSaveFilePath()));
}
BENCHMARK(BM_LoadNow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
