#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/testing/FaultyFileSystem.h"
#include "game/core/ConfigsManager.h"
#include "game/persistence/SaveManager.h"
#include "game/quests/QuestsManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game::savetest {

// The world the save tests run in: a fixed clock at 2026-03-14 10:00 UTC with
// the device at +02:00, a small configuration (six item levels, five quests),
// the real tutorial order and quest activation, and a fresh data folder.
class CurrentWorld final : public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment CurrentGameEnvironment() const override { return value; }
    GameEnvironment value = GameEnvironment::Dragons;
};

std::unique_ptr<ConfigsManager> MakeTestConfigs();

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline nlohmann::ordered_json ToJson(const GameSaveDtoV2& save) { return nlohmann::ordered_json(save); }

class SaveTestWorld {
public:
    explicit SaveTestWorld(const std::filesystem::path& parentFolder = std::filesystem::temp_directory_path())
        : clock(engine::DateTimeOffset(2026, 3, 14, 10, 0, 0, engine::TimeSpan::Zero()), engine::TimeSpan::FromHours(2)),
          configs(MakeTestConfigs()),
          dataFolder(parentFolder / ("skymerge-save-" + std::to_string(::getpid()) + "-" + std::to_string(NextFolderId()))) {
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
    }
    ~SaveTestWorld() {
        std::error_code ec;
        std::filesystem::permissions(SaveFolder(), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dataFolder, ec);
    }
    SaveTestWorld(const SaveTestWorld&) = delete;
    SaveTestWorld& operator=(const SaveTestWorld&) = delete;

    std::unique_ptr<SaveManager> NewManager() const {
        return std::make_unique<SaveManager>(*configs, world, tutorial, &QuestsManager::AddQuestsToActive, clock,
                                             fileSystem, dataFolder);
    }
    // A manager that has loaded the save folder as it is.
    std::unique_ptr<SaveManager> LoadedManager() const {
        auto manager = NewManager();
        manager->LoadNow(nullptr);
        return manager;
    }

    std::filesystem::path SaveFolder() const { return dataFolder / "DragonsSaveFiles"; }
    std::filesystem::path SavePath() const { return SaveFolder() / "SaveFile.bin"; }
    void PutSaveFile(const std::string& text) const { WriteFile(SavePath(), text); }
    std::string SaveFileText() const { return ReadFile(SavePath()); }
    nlohmann::ordered_json SaveFileJson() const { return nlohmann::ordered_json::parse(SaveFileText()); }
    // Files in the save folder other than the save itself, by name.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
            if (entry.path().filename() != "SaveFile.bin") names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::FakeClock clock;
    // The real file system unless a test sets faults on it.
    mutable engine::testing::FaultyFileSystem fileSystem;
    CurrentWorld world;
    TutorialManager tutorial;
    std::unique_ptr<ConfigsManager> configs;
    std::filesystem::path dataFolder;

private:
    static int NextFolderId() {
        static std::atomic<int> next{0};
        return next++;
    }
};

}  // namespace game::savetest
