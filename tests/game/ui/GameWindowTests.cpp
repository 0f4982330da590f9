#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalConstants.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/GameWindow.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

// A window that covers the board, as the shop or the lucky wheel will.
class CoveringWindow final : public GameWindow {
public:
    std::string WindowName() const override { return "CoveringWindow"; }

protected:
    bool ShowsMoney() const override { return true; }
};

class WindowConvention : public uitest::MainScreenTest {
protected:
    CoveringWindow* AddCoveringWindow(const std::string& name) {
        engine::GameObject* object =
            screen.Main->GetViews().PopupWindowsParent->CreateChild<engine::RectTransform>(name);
        auto* window = object->AddComponent<CoveringWindow>();
        window->ConstructWindow(&audio, screen.Main);
        object->SetActive(false);
        return window;
    }
    bool MoneyOnTop() const { return screen.Main->GetViews().MoneyRoot->ActiveSelf(); }
    static int Index(const engine::Component* window) { return window->GetTransform()->GetSiblingIndex(); }
    int LastIndex() const {
        return static_cast<int>(screen.Main->GetViews().PopupWindowsParent->GetTransform().ChildCount()) - 1;
    }

    void OfferUpgrade() {
        screen.FreeUpgrade->OpenWidow(
            4, 3, [this](int level, int count) { calls.push_back(fmt::format("success {} {}", level, count)); },
            [this](int level) { calls.push_back(fmt::format("failed {}", level)); });
    }
    std::vector<std::string> calls;
};

TEST_F(WindowConvention, AWindowOpensInFrontOfTheOthersAndSaysSoAfterItIsShown) {
    LoadPlayer();
    CoveringWindow* shop = AddCoveringWindow("Shop");
    int opened = 0;
    bool shownWhenRaised = false;
    auto subscription = screen.Settings->OnWindowOpened.Subscribe([&] {
        ++opened;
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

// The player taps the video of the free upgrade, no video comes: the message
// must lie over the upgrade window, or its OK is under the window's backdrop.
TEST_F(WindowConvention, TheNoVideoMessageOverTheWindowThatAskedIsTappedClosed) {
    LoadPlayer();
    Seconds(5.0f);
    OfferUpgrade();
    ASSERT_TRUE(Tap(screen.FreeUpgrade->VideoButton));
    ASSERT_EQ(video.Placements, (std::vector<std::string>{"game_item_upgrade"}));
    video.Answer(AdShowResult::Failed);
    ASSERT_TRUE(screen.InfoMessage->IsOpened());

    ASSERT_TRUE(Tap(scene.Find("MainUiCanvas/PopupWindowsParent/InfoMessageWindow/Frame/Body/OkButton")));
    EXPECT_FALSE(screen.InfoMessage->IsOpened());
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened()) << "the offer stays";
    EXPECT_TRUE(calls.empty());
}

struct ReopenCase {
    const char* name;
    bool closeBetween;
};

class CoveringWindowOpenedTwice : public WindowConvention, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(CoveringWindowOpenedTwice, ClaimsTheMoneyAgainAndGivesItBackOnClose) {
    LoadPlayer();
    CoveringWindow* shop = AddCoveringWindow("Shop");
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

// Too few crystals: the crystal button turns grey and a tap buys nothing, as
// the board's buy button does while the money is short.
TEST_F(WindowConvention, TheCrystalButtonWithTooFewCrystalsIsGreyAndBuysNothing) {
    LoadPlayer(1, 0, 2);
    Seconds(5.0f);
    OfferUpgrade();
    ASSERT_NE(screen.FreeUpgrade->HardCurrencyButtonFake, nullptr);
    EXPECT_TRUE(screen.FreeUpgrade->HardCurrencyButtonFake->ActiveSelf());
    EXPECT_FALSE(screen.FreeUpgrade->HardCurrencyButton->GetComponent<engine::Button>()->IsInteractable());

    ASSERT_TRUE(Tap(screen.FreeUpgrade->HardCurrencyButton));
    EXPECT_EQ(player.HardCurrency(), 2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened());

    // A crystal arrives while the offer is open: the real button is back and buys.
    player.AddHardCurrency(1, "test");
    EXPECT_FALSE(screen.FreeUpgrade->HardCurrencyButtonFake->ActiveSelf());
    ASSERT_TRUE(Tap(screen.FreeUpgrade->HardCurrencyButton));
    EXPECT_EQ(player.HardCurrency(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"success 4 3"}));
}

TEST_F(WindowConvention, AWarningDrawsOverTheTutorialsFocusPanel) {
    TutorialCanvas tutorialCanvas;
    {
        engine::Scene::ActivationBatch batch(scene);
        tutorialCanvas = TutorialCanvasBuilder::Build(scene, theme);
    }
    const engine::Canvas* warning = engine::Canvas::Of(screen.Warning->TextMesh->GetGameObject());
    const engine::Canvas* shade = engine::Canvas::Of(tutorialCanvas.DarkPanel->Top->GetGameObject());
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(shade, nullptr);
    EXPECT_GT(warning->EffectiveSortingOrder(), shade->EffectiveSortingOrder());
    EXPECT_LT(warning->EffectiveSortingOrder(), GlobalConstants::RenderingLayers::LoadingScreenCanvas);
}

}  // namespace
}  // namespace game
