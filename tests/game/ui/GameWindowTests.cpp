/*
 * Checks the rules that popup windows share: the one opened last lies in front, the opened event
 * comes after the window is shown, and a window that covers the screen borrows the money display
 * until it closes. Stacking is read from sibling order within the popup parent, and across
 * canvases from the sorting order. The tests open windows in an order that differs from the build
 * order, so a pass cannot come from the build order alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalConstants.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/ui/GameWindow.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

class WindowConvention : public uitest::MainScreenTest {
protected:
    uitest::CoveringWindow* AddCoveringWindow(const std::string& name) {
        return uitest::AddCoveringWindow(screen, audio, name);
    }
    bool MoneyOnTop() const { return screen.Main->GetViews().MoneyRoot->ActiveSelf(); }
    static int Index(const engine::Component* window) { return window->GetTransform()->GetSiblingIndex(); }
    // Later siblings are drawn over earlier ones, so the last index is the front. It is -1 when
    // the parent has no children.
    int LastIndex() const {
        return static_cast<int>(screen.Main->GetViews().PopupWindowsParent->GetTransform().ChildCount()) - 1;
    }
};

TEST_F(WindowConvention, AWindowOpensInFrontOfTheOthersAndSaysSoAfterItIsShown) {
    LoadPlayer();
    uitest::CoveringWindow* shop = AddCoveringWindow("Shop");
    int opened = 0;
    bool shownWhenRaised = false;
    auto subscription = screen.Settings->OnWindowOpened.Subscribe([&] {
        ++opened;
        // Read inside the callback, because after OpenWindow returns the window is open whichever
        // came first.
        shownWhenRaised = screen.Settings->IsOpened();
    });

    shop->OpenWindow();
    EXPECT_EQ(Index(shop), LastIndex());
    screen.Settings->OpenWindow();
    EXPECT_EQ(Index(screen.Settings), LastIndex()) << "built before the shop, opened after it";
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shownWhenRaised);

    // The side menu slides in its own way and still comes to the front.
    screen.SideMenu->OpenWindow();
    EXPECT_EQ(Index(screen.SideMenu), LastIndex());
}

struct ReopenCase {
    const char* name;
    bool closeBetween;
};

class CoveringWindowOpenedTwice : public WindowConvention, public ::testing::WithParamInterface<ReopenCase> {};

// Opening twice without closing must not count as two claims: a single close has to hand the money
// display back and show the level again, with no error logged.
TEST_P(CoveringWindowOpenedTwice, ClaimsTheMoneyAgainAndGivesItBackOnClose) {
    LoadPlayer();
    uitest::CoveringWindow* shop = AddCoveringWindow("Shop");
    shop->OpenWindow();
    if (GetParam().closeBetween) shop->CloseWindow();
    shop->OpenWindow();
    EXPECT_TRUE(MoneyOnTop());
    EXPECT_TRUE(screen.Main->IsMoneyVisibleOnTopLeft());

    shop->CloseWindow();
    EXPECT_FALSE(MoneyOnTop());
    EXPECT_TRUE(screen.Main->GetViews().LevelRoot->ActiveSelf());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Openings, CoveringWindowOpenedTwice,
                         ::testing::Values(ReopenCase{"AfterClosing", true}, ReopenCase{"WhileOpen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowConvention, AWarningDrawsOverTheTutorialsFocusPanel) {
    TutorialCanvas tutorialCanvas;
    {
        // Closes before the canvases are compared, so the tutorial canvas is fully built by then.
        engine::Scene::ActivationBatch batch(scene);
        tutorialCanvas = TutorialCanvasBuilder::Build(scene, theme);
    }
    const engine::Canvas* warning = engine::Canvas::Of(screen.Warning->TextMesh->GetGameObject());
    const engine::Canvas* shade = engine::Canvas::Of(tutorialCanvas.DarkPanel->Top->GetGameObject());
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(shade, nullptr);
    // The warning has to stay readable above the tutorial's shade but must not cover the loading
    // screen, so its order is bounded on both sides.
    EXPECT_GT(warning->EffectiveSortingOrder(), shade->EffectiveSortingOrder());
    EXPECT_LT(warning->EffectiveSortingOrder(), GlobalConstants::RenderingLayers::LoadingScreenCanvas);
}

}  // namespace
}  // namespace game
