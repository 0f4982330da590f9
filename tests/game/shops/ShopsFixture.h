/*
 * Builds the creature shop and the skins shop over a main scene and gives tests the helpers to set
 * up money, crystals, board cells and scroll position. Open must run first: it creates the scene,
 * hands the player, grid and message window to both shops, and joins the skins shop to its
 * side-menu entry and badge. The helpers then act on the same player, grid and shop that the
 * windows read. The fixture holds the windows as plain pointers and itself owns the catalog, the
 * fake video and the applier.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/ResourcesManager.h"
#include "game/shops/GameItemShopPanelHandler.h"
#include "game/shops/GridSkinsApplier.h"
#include "game/shops/ShopWindowHandler.h"
#include "game/shops/SkinsCatalog.h"
#include "game/shops/SkinsShopAttentionHandler.h"
#include "game/shops/SkinsShopWindowHandler.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::shopstest {

// The real main screen and board over the dragon bundle with both shops built
// on them as the game wires them, a fake video and the fake clock.
class ShopsTest : public uitest::MainSceneTest {
protected:
    // Builds the scene and the shops; `editSave` changes the world's entry first.
    void Open(std::function<void(PlayerInfoSaveEntryDtoV2&)> editSave = {},
              GameEnvironment skinsWorld = GameEnvironment::Dragons) {
        BuildMain(std::move(editSave));
        // The player receives the address of a fixture member, so the catalog has to outlive the
        // player's use of it.
        player.SetSkinsCatalog(&catalog);
        shop = ShopWindowHandler::Build(*main.Popups, theme);
        shop->ConstructWindow(audio, main.Main);
        ResourcesManager* resources = board.Resources;
        // The lambdas copy the resources pointer; a reference to that local would dangle once Open
        // returns.
        shop->Construct(
            player, configs, [resources](int level) { return resources->GetSkeletonWithOffsetById(level); },
            [resources](std::string_view name) { return resources->GetSpriteForUi(name); }, grid, &video,
            main.InfoMessage);
        applier = std::make_unique<GridSkinsApplier>(*grid);
        skins = SkinsShopWindowHandler::Build(*main.Popups, theme);
        skins->ConstructWindow(audio, main.Main);
        badge = main.SideMenu->EntryBadge(SideMenuWindowHandler::Entry::SkinsShop);
        // The world in skinsWorld goes to the skins shop alone. BuildMain is not told of it, so
        // another world's skins can be listed over the same board.
        skins->Construct(
            player, *applier, skinsWorld, [this](std::string_view name) { return atlas.GetSpriteByName(name); }, &video,
            main.InfoMessage, badge);
        main.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::SkinsShop, skins);
        attention = main.SideMenu->EntryObject(SideMenuWindowHandler::Entry::SkinsShop)
                        ->AddComponent<SkinsShopAttentionHandler>();
        attention->Construct(player, *badge);
        // One frame with a zero delta reaches the new objects before the test body acts, with no
        // time added.
        scene->Tick(0.0f);
    }

    // Leaves the player exactly this much money.
    void SetMoney(const BigInt& money) {
        // Removing exactly the current balance leaves zero, and adding without multipliers keeps
        // income bonuses out of the amount.
        player.TryRemoveMoney(player.GetCurrentMoney());
        player.AddMoneyNoMultipliers(money, true);
    }
    void SetHardCurrency(int crystals) {
        player.TryRemoveHardCurrency(player.HardCurrency(), "test");
        player.AddHardCurrency(crystals, "test");
    }
    void FillTheBoard() {
        // Occupied cells are skipped, so creatures a test placed earlier stay where they are.
        for (std::size_t i = 0; i < grid->ParkingPlatforms.size(); ++i)
            if (grid->ParkingPlatforms[i]->IsFree()) Put(static_cast<int>(i), 1);
    }
    int CreatureCount() const {
        int count = 0;
        for (ParkingPlatform* cell : grid->ParkingPlatforms) count += cell->IsFree() ? 0 : 1;
        return count;
    }
    // The first opening scrolls to the best level; the tests that tap a row scroll it to the top.
    void ShowRow(int level) {
        // The step lets the window do its own first scroll; a position set before that could be
        // overwritten.
        Step(0.1f);
        engine::ScrollRect& scroll = *shop->GameItemsScroll;
        const float travel = scroll.ContentBounds().Size().y - scroll.ViewBounds().Size().y;
        // Each row takes its panel height plus a gap of 14, so level 5 starts 4 * (Height + 14)
        // below the top.
        const float offset = (level - 1) * (GameItemShopPanelHandler::Height + 14.0f);
        // The normalized position is 1 at the top and 0 at the bottom: an offset of 500 in a
        // travel of 2000 gives 0.75. Content that fits the view has no travel, and staying at 1
        // avoids a division by zero.
        scroll.SetVerticalNormalizedPosition(travel > 0.0f ? 1.0f - offset / travel : 1.0f);
        Step(0.05f);
    }
    // A null button counts as hidden. Only the button's own flag is read, so an inactive parent
    // does not matter here.
    static bool Shown(const engine::Button* button) { return button && button->GetGameObject()->ActiveSelf(); }

    SkinsCatalog catalog;
    testing::FakeVideo video;
    ShopWindowHandler* shop = nullptr;
    SkinsShopWindowHandler* skins = nullptr;
    // The skins shop is constructed with a reference to this object, so it must stay alive after
    // Open returns.
    std::unique_ptr<GridSkinsApplier> applier;
    engine::GameObject* badge = nullptr;
    SkinsShopAttentionHandler* attention = nullptr;
};

}  // namespace game::shopstest
