#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/competitions/RankingTableManager.h"
#include "game/economy/PlayerInfoController.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game {
// Amounts read as their text in failure messages.
inline void PrintTo(const BigInt& value, std::ostream* out) { *out << value.ToString(); }
}  // namespace game

namespace game::tournamenttest {

// 2026-03-14 10:00 UTC, the test world's clock, is a Saturday; its week began on Monday the 9th.
inline engine::DateTimeOffset At(int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return {2026, month, day, hour, minute, second, engine::TimeSpan::Zero()};
}
inline const engine::DateTimeOffset ThisWeek = At(3, 9, 0, 0, 1);
inline const engine::DateTimeOffset LastWeek = At(3, 2, 0, 0, 1);

// A tournament file whose opponent i (0-based) earns 10000 - i a second without growth, so that after
// the whole week opponent i has (10000 - i) * 604800 and the places are known in advance.
inline nlohmann::ordered_json LadderFile(const engine::DateTimeOffset& start, int count = 9999) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        table.push_back({{"Name", "BOT" + std::to_string(i)},
                         {"EarningsPerSecond", std::to_string(10000 - i)},
                         {"EarningsGrowthPerDay", "0"}});
    }
    return {{"TourneyStartDate", start.ToIsoString()},
            {"TourneyStartGameItemLevel", 12},
            {"MoneyEarnedAtTheStartOfTourney", "0"},
            {"RankingTableDtos", table}};
}

// The money that puts the player at `place` of a LadderFile settled after its seven days: just above the
// opponent who held that place (10001 - place a second), below the one before. Place 0 is no money at all.
inline BigInt ScoreForPlace(int place) {
    if (place == 0) return BigInt(0);
    return BigInt::FromUnsigned(static_cast<uint64_t>(10001 - place) * 604800u + 1u);
}

// The shared world with a loaded player and a tournament service over its data folder.
class TournamentTest : public ::testing::Test {
protected:
    TournamentTest() { LoadPlayer(); }

    void LoadPlayer() {
        auto& saves = world.Saves();
        player = std::make_unique<PlayerInfoController>(world.Configs(), world.clock, world.random,
                                                        GameEnvironment::Dragons, &saves.OnNeedToSave);
        saves.LoadNow([&](GameSaveDtoV2& save) { player->LoadGameData(save); });
    }

    std::unique_ptr<RankingTableManager> NewTournament(engine::Random* random = nullptr) {
        RankingTableManager::Collaborators c;
        c.PlayerInfo = player.get();
        c.Configs = &world.Configs();
        c.Saves = &world.Saves();
        c.Clock = &world.clock;
        c.Random = random ? random : &world.random;
        c.Time = &world.scene.GetTime();
        c.FileSystem = &world.fileSystem;
        c.PersistentDataPath = world.dataFolder.Path();
        return std::make_unique<RankingTableManager>(std::move(c));
    }
    std::unique_ptr<RankingTableManager> LoadedTournament() {
        auto tournament = NewTournament();
        tournament->LoadGameData();
        return tournament;
    }

    std::filesystem::path FilePath() const { return world.dataFolder.Path() / "Data" / "RankingInfo.bin"; }
    void PutFile(const std::string& text) const {
        std::filesystem::create_directories(FilePath().parent_path());
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    std::string FileText() const {
        std::ifstream in(FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::ordered_json FileJson() const { return nlohmann::ordered_json::parse(FileText()); }
    std::optional<engine::DateTimeOffset> FileStart() const {
        return engine::DateTimeOffset::ParseIso(FileJson()["TourneyStartDate"].get<std::string>());
    }
    // The files beside the tournament's own in its folder.
    std::vector<std::string> OtherDataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
            if (entry.path().filename() != "RankingInfo.bin") names.push_back(entry.path().filename().string());
        return names;
    }

    game::testing::GameTestWorld world;
    std::unique_ptr<PlayerInfoController> player;
    engine::LogCapture logs;
};

}  // namespace game::tournamenttest
