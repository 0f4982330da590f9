/*
 * Checks the loading screen's percent text, its progress during a real world load, and its fading
 * out and back in. The first test sets progress by hand; the others launch a game and sample the
 * screen as frames pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

TEST(LoadingScreen, ShowsTheRoundedPercentThenLoading) {
    StartupTestGame game;
    game.Launch();
    game.Step(1);
    LoadingScreenSplashHandler& screen = game.LoadingScreen();
    // Halves round up, so 42.5 reads 43%. From 100 on, the text replaces the number, so 130 never
    // shows as a percent.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {42.4f, "42%"}, {42.5f, "43%"}, {99.4f, "99%"}, {100.0f, "Loading..."}, {130.0f, "Loading..."},
    };
    for (const auto& [value, text] : cases) {
        screen.SetProgress(value);
        EXPECT_EQ(screen.ProgressText(), text) << value;
    }
}

TEST(LoadingScreen, ThePercentOfAWorldLoadOnlyRisesAndEndsInLoading) {
    StartupTestGame game;
    game.Launch();
    std::vector<float> shown;
    for (int i = 0; i < 600 && !game.IsLoaded(); ++i) {
        game.Step();
        // Sampled only while the loader is busy, so values from before or after the load cannot
        // break the rising order.
        if (game.Loader().IsLoadingInProgress()) shown.push_back(game.LoadingScreen().Progress());
    }
    ASSERT_TRUE(game.IsLoaded());
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
    EXPECT_EQ(game.LoadingScreen().ProgressText(), "Loading...");
    EXPECT_GT(game.LoadingScreen().Alpha(), 0.0f) << "the fade out has only begun";
    game.Step(60);
    EXPECT_FLOAT_EQ(game.LoadingScreen().Alpha(), 0.0f);
}

TEST(LoadingScreen, AWorldChangeFadesItBackInAndBlocksTheBoard) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Lets the first fade out finish, so the full alpha below can only come from fading in again.
    game.Step(60);
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    game.Step(20);
    EXPECT_TRUE(game.LoadingScreen().IsActive);
    EXPECT_FLOAT_EQ(game.LoadingScreen().Alpha(), 1.0f);
    ASSERT_TRUE(game.RunUntilLoaded());
}

}  // namespace
}  // namespace game::startuptest
