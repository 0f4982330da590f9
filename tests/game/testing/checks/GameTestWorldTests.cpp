/*
 * Checks the shared test world itself, so that a failure in a game test can be told from one in
 * its tools. The tests cover the default configuration and a first save, a tap travelling from the
 * pointer through the scene to a button and into the journal, and the difference between Wait()
 * and AdvanceSeconds().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

TEST(GameTestWorld, StartsOnTheShippedConfigurationWithAFreshSaveFolder) {
    GameTestWorld world;
    EXPECT_TRUE(world.Configs().IsConfigsLoaded());
    EXPECT_FALSE(world.Configs().GetGameItemsDto().GameItems.empty());
    // 10:00 UTC by default, shown on a device two hours ahead.
    EXPECT_EQ(world.clock.LocalNow().ToIsoString(), "2026-03-14T12:00:00+02:00");

    world.Saves().LoadNow(nullptr);
    ASSERT_TRUE(world.Saves().SaveNow());
    EXPECT_EQ(world.SaveFileJson()["SaveDataVersion"], SaveManager::SaveDataVersion);
    // Saving must leave nothing beside the save file itself.
    EXPECT_TRUE(world.OtherSaveFolderFiles().empty());
}

TEST(GameTestWorld, ATapOnAButtonOfItsSceneReachesTheButtonAndTheJournal) {
    GameTestWorld world;
    engine::Button* button = nullptr;
    {
        // The batch closes with this block, so the canvas and button are complete before the first
        // frame runs.
        engine::Scene::ActivationBatch batch(world.scene);
        auto* screen = world.scene.CreateGameObject<engine::RectTransform>("MainScreen");
        screen->AddComponent<engine::CanvasScaler>();
        screen->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay, 0);
        auto* buy = screen->CreateChild<engine::RectTransform>("BuyButton");
        static_cast<engine::RectTransform&>(buy->GetTransform()).SetSizeDelta({300.0f, 200.0f});
        buy->AddComponent<engine::Image>();
        button = buy->AddComponent<engine::Button>();
    }
    // The event passes no arguments, so the journal line is just the name.
    world.journal.Watch(button->OnClick, "buy tapped");
    world.StepFrames(1);

    ASSERT_TRUE(world.pointer.TapPath(world.scene, "MainScreen/BuyButton"));
    // A tap on nothing reaches nothing.
    world.pointer.Tap({1.0f, 1.0f});
    // The match is exact, so a second line caused by the tap near the screen corner would fail it.
    EXPECT_THAT(world.journal.Lines(), ElementsAre("buy tapped"));
}

TEST(GameTestWorld, WaitMovesTheClockAndTheFramesTogether) {
    GameTestWorld world;
    const auto before = world.clock.UtcNow();
    const double gameTimeBefore = world.scene.GetTime().GameTime();
    world.Wait(2.5f);
    EXPECT_DOUBLE_EQ((world.clock.UtcNow() - before).TotalSeconds(), 2.5);
    // Game time is a sum of about 150 float steps and needs a tolerance, while the clock is set
    // from its start and can be compared closely.
    EXPECT_NEAR(world.scene.GetTime().GameTime() - gameTimeBefore, 2.5, 1e-4);
    world.AdvanceSeconds(1.0f);
    // Another second of frames has run, yet the clock still shows 2.5, because AdvanceSeconds()
    // leaves it alone.
    EXPECT_DOUBLE_EQ((world.clock.UtcNow() - before).TotalSeconds(), 2.5);
}

}  // namespace
}  // namespace game::testing
