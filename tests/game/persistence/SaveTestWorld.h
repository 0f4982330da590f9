#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/testing/TempFolder.h"
#include "game/core/IConfigTextSource.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::savetest {

// A small configuration for the save tests: six item levels and five quests.
const IConfigTextSource& SaveTestTexts();

inline std::string ReadFile(const std::filesystem::path& path) { return engine::testing::TempFolder::Read(path); }
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    engine::testing::TempFolder::Write(path, text);
}
inline nlohmann::ordered_json ToJson(const GameSaveDtoV2& save) { return nlohmann::ordered_json(save); }

// The shared game test world on the save tests' small configuration: a fixed
// clock at 2026-03-14 10:00 UTC with the device at +02:00, the real tutorial
// order and quest activation, and a fresh data folder.
class SaveTestWorld : public testing::GameTestWorld {
public:
    SaveTestWorld() : GameTestWorld(SaveOptions()) {}

private:
    static Options SaveOptions() {
        Options options;
        options.ConfigTexts = &SaveTestTexts();
        return options;
    }
};

}  // namespace game::savetest
