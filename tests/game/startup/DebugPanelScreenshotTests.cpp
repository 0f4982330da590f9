/*
 * Renders the debug panel with its log and frame rate over a partly filled board and saves the
 * picture. The panel is built and wired first, then a few of its actions are called to fill the
 * log. Only the picture's existence and size are checked, so its looks have to be judged by eye.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "game/startup/DebugManager.h"
#include "game/startup/DebugUiLogger.h"
#include "game/startup/HUDFPS.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::uitest {
namespace {

// The developer panel of a development build over the busy main scene, with a few lines in
// its on-screen log, rendered headless at 1080 x 1920.
class DebugPanelScreenshot : public MainSceneTest {};

TEST_F(DebugPanelScreenshot, ThePanelWithItsLogAndTheFrameRate) {
    BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 10;
        entry.MaxGameItemLevelReached = 14;
    });
    const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9};
    for (int i = 0; i < 9; ++i) Put(i, levels[i]);
    DebugManager* debug = nullptr;
    {
        // The batch spans building and wiring and ends with the block, so the components have
        // their collaborators before they become active.
        engine::Scene::ActivationBatch batch(*scene);
        debug = DebugManager::Build(*main.OverlayCanvas, theme);
        DebugManager::Collaborators parts;
        parts.PlayerInfo = &player;
        parts.MainScreen = main.Main;
        // Does nothing, as no tournament is started in this picture.
        parts.SetRankingSettings = [](const DebugManager::RankingInputs&) {};
        debug->Construct(std::move(parts));
        debug->Panel->AddComponent<DebugUiLogger>()->Construct(debug->LogText, {});
        debug->GetGameObject()->AddComponent<HUDFPS>()->Construct(debug->FpsText);
    }
    debug->ToggleDebugUi();
    Step(0.1f);
    engine::Log::Info("Savefile load ended.");
    // These calls give the picture its content: a comparison result, the error for a refused
    // negative amount, and the question asked before a reset.
    debug->TestCompare();
    debug->HardCurrencyToAdd->SetText("-5");
    debug->GivePlayerFreeHardCurrency();
    debug->ResetSaveFile();
    Step(1.0f);
    const auto image = Screenshot("debug_panel.png");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
}

}  // namespace
}  // namespace game::uitest
