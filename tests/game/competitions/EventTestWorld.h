#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "game/competitions/BotsNamesAndScoreFiles.h"
#include "game/competitions/IEventWorldLoader.h"
#include "game/competitions/RatingWindow.h"
#include "game/economy/PlayerInfoController.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::eventtest {

// A local date-time at `offset` (the device's zone); 2026-03-09 is a Monday.
inline engine::DateTimeOffset Local(int day, int hour, int minute = 0, int second = 0,
                                    engine::TimeSpan offset = engine::TimeSpan::Zero()) {
    return {2026, 3, day, hour, minute, second, offset};
}

// The world change as the event windows ask for it, recorded.
class RecordingWorldLoader final : public IEventWorldLoader {
public:
    void LoadWorld(GameEnvironment world) override { loads.push_back(world); }
    GameEnvironment CurrentWorld() const override { return current; }
    std::vector<GameEnvironment> loads;
    GameEnvironment current = GameEnvironment::Dragons;
};

// The shared world with stored settings, the shipped name list, a loaded player of `world`
// and the event's bots over the test folder.
class EventTest : public ::testing::Test {
protected:
    explicit EventTest(GameEnvironment world = GameEnvironment::Dragons)
        : paths(testWorld.dataFolder.Path(), GAME_SHIPPED_DIR),
          settings(std::make_unique<engine::Settings>(testWorld.dataFolder.Path() / "preferences.json",
                                                      testWorld.clock, testWorld.fileSystem)) {
        engine::Log::SetConsoleEnabled(false);
        LoadPlayer(world);
    }

    void LoadPlayer(GameEnvironment world) {
        auto& saves = testWorld.Saves();
        player = std::make_unique<PlayerInfoController>(testWorld.Configs(), testWorld.clock, testWorld.random, world,
                                                        &saves.OnNeedToSave);
        saves.LoadNow([&](GameSaveDtoV2& save) { player->LoadGameData(save); });
    }

    std::unique_ptr<BotsNamesAndScoreFiles> NewBots(engine::Random* random = nullptr) {
        BotsNamesAndScoreFiles::Collaborators c;
        c.Settings = settings.get();
        c.Random = random ? random : &seeded;
        c.Paths = &paths;
        c.FileSystem = &testWorld.fileSystem;
        c.PersistentDataPath = testWorld.dataFolder.Path();
        return std::make_unique<BotsNamesAndScoreFiles>(std::move(c));
    }

    // The rating component over this world; the views are the caller's.
    RatingWindow* NewRating(BotsNamesAndScoreFiles* bots, RatingWindow::Views views = {}) {
        auto* rating = testWorld.scene.CreateGameObject("RatingWindow")->AddComponent<RatingWindow>();
        RatingWindow::Collaborators c;
        c.Settings = settings.get();
        c.Clock = &testWorld.clock;
        c.Random = &seeded;
        c.PlayerInfo = player.get();
        c.Saves = &testWorld.Saves();
        c.Loader = &loader;
        c.Bots = bots;
        rating->Construct(c, views);
        return rating;
    }

    // The device's clock at a local date-time (its zone included).
    void SetLocalNow(const engine::DateTimeOffset& local) {
        testWorld.clock.SetLocalOffset(local.Offset());
        testWorld.clock.SetUtcNow(local);
    }

    // A later start of the game: the settings as the last run left them on disk.
    void RestartSettings() {
        settings->Save();
        settings = std::make_unique<engine::Settings>(testWorld.dataFolder.Path() / "preferences.json",
                                                      testWorld.clock, testWorld.fileSystem);
    }

    std::filesystem::path RatingsFile() const { return testWorld.dataFolder.Path() / "Ratings" / "Ratings.bin"; }
    void PutRatings(const std::string& text) const {
        std::filesystem::create_directories(RatingsFile().parent_path());
        std::ofstream(RatingsFile(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string RatingsText() const {
        std::ifstream in(RatingsFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::ordered_json RatingsJson() const { return nlohmann::ordered_json::parse(RatingsText()); }

    testing::GameTestWorld testWorld;
    engine::Paths paths;
    std::unique_ptr<engine::Settings> settings;
    engine::SeededRandom seeded{11};
    std::unique_ptr<PlayerInfoController> player;
    RecordingWorldLoader loader;
    engine::LogCapture logs;
};

}  // namespace game::eventtest
