/*
 * Drives the shop and the skins shop with simulated taps and checks the outcome twice: on the live
 * game after the purchases, and again after a quit and a relaunch. The fixture launches once to
 * get a save file, edits that file while the game is closed, and launches again so that the test
 * starts from the edited progress. All of it runs through one StartupTestGame, and the objects of
 * a running game are looked up by type or path. The test therefore fetches the player and the grid
 * again after its restart.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/economy/PlayerInfoController.h"
#include "game/shops/GameItemShopPanelHandler.h"
#include "game/shops/PlatformSkinPanelHandler.h"
#include "game/shops/ShopWindowHandler.h"
#include "game/shops/SkinsShopWindowHandler.h"
#include "game/shops/UpgradeItemShopPanelHandler.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// A player past the tutorial in the real game, headless, by pointer alone: the
// shop from its main-screen button, the skins shop from the side menu; then a
// restart keeps every purchase and the board shows the chosen skins.
class ShopsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // Copied out before the quit because the list comes from the running tutorial, while the
        // edit below needs the game closed.
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        // Past the tutorial, with a creature of level 10 reached (the shop's upgrades tab is open).
        game.EditSave([&finished](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            // Only the Dragons entry is raised; entries of other environments keep the level they
            // had.
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
                if (entry["GameEnvironment"] == "Dragons") entry["MaxGameItemLevelReached"] = 10;
        });
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Step(30);
    }
    template <class T>
    T& Find() const {
        T* found = game.Active().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Refuses a null or inactive object before pointing at it, then runs 20 frames for the tap to
    // take effect. A failed ASSERT leaves this helper only, and the calling test goes on with its
    // next line.
    void Tap(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
        ASSERT_TRUE(game.Pointer().TapObject(*object)) << object->Name();
        game.Step(20);
    }
    GridController& Grid() const { return Find<GridController>(); }
    // Counts occupied cells, so a rise of one means that one more cell was taken.
    int Creatures() const {
        int count = 0;
        for (ParkingPlatform* cell : Grid().ParkingPlatforms) count += cell->IsFree() ? 0 : 1;
        return count;
    }

    StartupTestGame game;
};

TEST_F(ShopsEndToEnd, PurchasesAndChosenSkinsSurviveARestart) {
    PlayerInfoController& player = game.Main().PlayerInfo();
    player.AddMoneyNoMultipliers(BigInt("10,000K"), true);
    player.AddTier2Currency(BigInt(10));
    player.AddHardCurrency(300, "test");
    // Read after the top-up, so that later checks subtract only what the shops charge.
    const int crystals = player.HardCurrency();
    const int creatures = Creatures();

    // The shop: a creature for money, then the first income upgrade on the second tab.
    auto& buttons = Find<MainScreenButtons>();
    Tap(buttons.Button(MainScreenButton::Shop)->GetGameObject());
    auto& shop = Find<ShopWindowHandler>();
    ASSERT_TRUE(shop.IsOpened());
    shop.GameItemsScroll->SetVerticalNormalizedPosition(1.0f);
    game.Step(2);
    Tap(shop.GameItemPanel(1)->BuyButton->GetGameObject());
    EXPECT_EQ(Creatures(), creatures + 1);
    Tap(shop.OthersToggle->GetGameObject());
    UpgradeItemShopPanelHandler* income = nullptr;
    // The row is picked by state, level and text term, so its place in the list may change. There
    // is no break: if several rows matched, the last would be kept.
    for (auto* row : shop.UpgradePanelsInOrder())
        if (row->CurrentUpgradeItemShopPanelState == UpgradeItemShopPanelState::Default && row->Level == 1 &&
            row->NameLocalized && row->NameLocalized->Term() == "Airline(lvl.{LEVEL})")
            income = row;
    ASSERT_NE(income, nullptr);
    Tap(income->BuyButton->GetGameObject());
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 1);
    shop.CloseWindow();
    game.Step(10);

    // The skins shop from the side menu: the Rocks platform and the second background, each chosen.
    auto& menu = Find<SideMenuWindowHandler>();
    // Tap already runs 20 frames; the 20 after it give the menu 40 in all before an entry is
    // tapped.
    Tap(game.Active().Find("MainUiCanvas/SafeArea/SideMenuButton"));
    game.Step(20);
    Tap(menu.EntryObject(SideMenuWindowHandler::Entry::SkinsShop));
    auto& skins = Find<SkinsShopWindowHandler>();
    ASSERT_TRUE(skins.IsOpened());
    Tap(skins.PlatformPanel(2)->BuyHardCurrencyButton->GetGameObject());
    Tap(skins.PlatformPanel(2)->SelectButton->GetGameObject());
    Tap(skins.BackgroundsToggle->GetGameObject());
    Tap(skins.Indicators()[1]->GetGameObject());
    Tap(skins.BackgroundBuyButton->GetGameObject());
    Tap(skins.BackgroundSelectButton->GetGameObject());
    // The two skins cost 210 crystals together, which the 300 added at the start cover.
    EXPECT_EQ(player.HardCurrency(), crystals - 60 - 150);
    skins.CloseWindow();
    game.Step(10);

    game.Quit();
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(10);
    PlayerInfoController& again = game.Main().PlayerInfo();
    EXPECT_EQ(again.GetCurrentIncomeUpgradeLevel(), 1);
    EXPECT_EQ(again.HardCurrency(), crystals - 60 - 150);
    EXPECT_TRUE(again.OpenedSkinsWindow);
    EXPECT_EQ(Creatures(), creatures + 1);
    GridController& grid = Grid();
    // Skin ids are not positions: the panel at index 2 gives platform skin 5, and the indicator at
    // index 1 gives background skin 3. The sprite names below end in the same numbers.
    EXPECT_EQ(grid.CurrentPlatformSkinId(), 5);
    EXPECT_EQ(grid.CurrentBackgroundSkinId(), 3);
    EXPECT_EQ(grid.ParkingPlatforms.front()->Visuals()->GetSprite()->Name(), "platform_v5");
    ASSERT_NE(grid.BackgroundImage->GetSprite(), nullptr);
    EXPECT_EQ(grid.BackgroundImage->GetSprite()->Name(), "0001background_v3");
}

}  // namespace
}  // namespace game::startuptest
