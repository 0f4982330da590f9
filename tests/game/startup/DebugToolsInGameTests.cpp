#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "game/startup/DebugManager.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// A development build's main scene through the real root: the bug button opens the panel, and
// the panel's tournament button reaches the world's tournament.
TEST(DebugToolsInGame, TheBugButtonOpensThePanelWhichStartsATournament) {
    engine::Log::SetConsoleEnabled(false);
    StartupTestGame game;
    game.showDebugTools = true;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(5);
    auto* debug = game.Active().FindObjectOfType<DebugManager>(true);
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->IsPanelShown());
    ASSERT_TRUE(game.Pointer().TapObject(*debug->ToggleButton));
    game.Step(2);
    ASSERT_TRUE(debug->IsPanelShown());
    ASSERT_TRUE(debug->RankingButton->ActiveInHierarchy());

    debug->RankingFields[3]->SetText("3");  // three days into the tournament
    ASSERT_TRUE(game.Pointer().TapObject(*debug->RankingButton));
    game.Step(2);
    std::ifstream in(game.folder.Path() / "Data" / "RankingInfo.bin", std::ios::binary);
    EXPECT_EQ(nlohmann::ordered_json::parse(in)["TourneyStartDate"].get<std::string>(), "2023-12-29T00:00:01+00:00")
        << "three days before New Year's Day 2024";
    game.Quit();
}

}  // namespace
}  // namespace game::startuptest
