/*
 * Builds the two shop windows over the main scene's popups and leaves callbacks in
 * MainSceneContext through which the game loop can open, query and close the first one. WireShops
 * checks the player state and popups once for both helpers, which dereference them unchecked. The
 * skins catalog goes into the player's parts before either window is built. The lambdas hold plain
 * pointers rather than the context, so the windows, resources and atlases must outlive them.
 */
#include "game/startup/ShopsWiring.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/GridController.h"
#include "game/board/ResourcesManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/shops/GridSkinsApplier.h"
#include "game/shops/ShopWindowHandler.h"
#include "game/shops/SkinsCatalog.h"
#include "game/shops/SkinsShopAttentionHandler.h"
#include "game/shops/SkinsShopWindowHandler.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/visuals/AtlasManager.h"

namespace game {

namespace {

void WireShopWindow(MainSceneContext& context) {
    ShopWindowHandler* shop = ShopWindowHandler::Build(*context.Screen.Popups, context.Look);
    shop->ConstructWindow(context.AudioPlayer, context.MainScreen);
    ResourcesManager* resources = context.Board.Resources;
    // Without a resources manager both lookups stay default-constructed and are handed to
    // Construct that way.
    GameItemSkeletons skeletons;
    ShopWindowHandler::UiSprites icons;
    if (resources) {
        skeletons = [resources](int level) { return resources->GetSkeletonWithOffsetById(level); };
        icons = [resources](std::string_view name) { return resources->GetSpriteForUi(name); };
    }
    shop->Construct(*context.PlayerInfo, context.Configs, std::move(skeletons), std::move(icons), context.Board.Grid,
                    context.Video, context.Screen.InfoMessage);
    if (context.Screen.Buttons) context.Screen.Buttons->Attach(MainScreenButton::Shop, *shop);
    // Opened once behind the loading screen, so that its rows exist before the player sees the board.
    context.Game.openShopWindow = [shop] { shop->OpenWindow(); };
    // Inverts the window's flag and reads it at call time: while WindowNeverOpenedBefore is true
    // this answers false.
    context.Game.shopWindowOpenedBefore = [shop] { return !shop->WindowNeverOpenedBefore; };
    // Closing a shop that is not open does nothing, so the caller need not check first.
    context.Game.closeShopWindow = [shop] {
        if (shop->IsOpened()) shop->CloseWindow();
    };
}

void WireSkinsShop(MainSceneContext& context) {
    if (!context.Board.Grid) {
        engine::Log::Warning("No board: the skins shop is left out.");
        return;
    }
    // The context keeps the applier alive; the window only gets a reference to it.
    ISkinsApplier* skins = context.Own(std::make_shared<GridSkinsApplier>(*context.Board.Grid));
    SkinsShopWindowHandler* window = SkinsShopWindowHandler::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    SideMenuWindowHandler* menu = context.Screen.SideMenu;
    // The badge may be null, with no side menu or no badge on the entry; the window takes it as a
    // pointer and is built either way.
    engine::GameObject* badge = menu ? menu->EntryBadge(SideMenuWindowHandler::Entry::SkinsShop) : nullptr;
    AtlasManager* atlases = &context.Project.Atlases();
    window->Construct(
        *context.PlayerInfo, *skins, context.World,
        [atlases](std::string_view name) { return atlases->GetSpriteByName(name); }, context.Video,
        context.Screen.InfoMessage, badge);
    if (!menu) return;
    menu->SetEntryWindow(SideMenuWindowHandler::Entry::SkinsShop, window);
    // The attention handler sits on the menu entry and takes the badge by reference, so it is
    // added only when both exist.
    if (engine::GameObject* entry = menu->EntryObject(SideMenuWindowHandler::Entry::SkinsShop); entry && badge)
        entry->AddComponent<SkinsShopAttentionHandler>()->Construct(*context.PlayerInfo, *badge);
}

}  // namespace

void WireShops(MainSceneContext& context) {
    if (!context.PlayerInfo || !context.Screen.Popups) {
        engine::Log::Warning("No player state or main screen: the shops are left out.");
        return;
    }
    // The player state is constructed with its collaborators once every feature is wired.
    context.PlayerParts.Skins = context.Own(std::make_shared<SkinsCatalog>());
    // The shop accepts a null board and is wired first; a missing board then ends only the skins
    // shop's wiring.
    WireShopWindow(context);
    WireSkinsShop(context);
}

}  // namespace game
