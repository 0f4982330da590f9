/*
 * Launches the whole game twice and reads the flight-slot counter from the main screen, first for
 * a new player and then with the saved level raised to 9. Between the runs the game is closed and
 * its save edited, so the second counter can only come from loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/FlyingSlotsHandler.h"
#include "game/board/MoneyEarningAnimation.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

constexpr const char* kCounter = "MainUiCanvas/SafeArea/FlyingSlotsPanel/CounterArea/TextCounter";

// Searches the active scene on every call, so it stays valid across launches. A counter that
// cannot be found gives a marker text, which fails the comparison readably instead of
// dereferencing null.
std::string Counter(const StartupTestGame& game) {
    const engine::GameObject* counter = game.Active().Find(kCounter);
    return counter ? counter->GetComponent<engine::Text>()->GetText() : "<no counter>";
}

// The flight-slot counter and the money punch are on the main screen of a launched game; the
// counter follows the level the save brings, which arrives without a level-up of its own.
TEST(BoardWidgetsOnTheMainScreen, TheFlightSlotCounterShowsTheAllowanceOfTheSavedLevel) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(Counter(game), "0/4") << "a new player's level 1 allows four";
    EXPECT_NE(game.Active()
                  .Find("MainUiCanvas/SafeArea/Hud/MoneyPanel/MoneyTextArea/MoneyText")
                  ->GetComponent<MoneyEarningAnimation>(),
              nullptr);
    // The game is closed before the edit so that it cannot write its own state over the change.
    game.Quit();

    game.EditSave([](nlohmann::ordered_json& save) {
        for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
            if (entry["GameEnvironment"] == "Dragons") entry["Level"] = 9;
    });
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Separates a save that was not applied from a counter that shows the wrong allowance.
    ASSERT_EQ(game.Main().PlayerInfo().PlayerLevel(), 9);
    EXPECT_EQ(Counter(game), "0/12");
    const auto* slots =
        game.Active().Find("MainUiCanvas/SafeArea/FlyingSlotsPanel")->GetComponent<FlyingSlotsHandler>();
    ASSERT_NE(slots, nullptr);
    int shown = 0;
    // Each active image adds 1, so the sum must match the 12 in the counter.
    for (const engine::Image* image : slots->SlotImages) shown += image->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 12);
}

}  // namespace
}  // namespace game::startuptest
