/*
 * Checks the skins shop from listing to purchase: the rows and tabs each world gets, the state of
 * a platform row, payment by crystals or video, the background carousel and the menu badge. The
 * window tests call Open, open the shop, tap its buttons or call its handlers, and then compare
 * what the window shows with the player's crystals and the grid's owned and selected skins. The
 * rule for a row's state is tested apart, without a scene. Parameterised suites keep the cases of
 * one rule in a table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shops/PlatformSkinPanelHandler.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/visuals/BackgroundSkins.h"
#include "game/visuals/PlatformsSkins.h"
#include "tests/game/shops/ShopsFixture.h"

namespace game::shopstest {
namespace {

using PanelState = PlatformSkinPanelState;

// Rows in shop order: skin 1 (owned, in use), skin 3 (free for a video), skin 5 (60 crystals).
constexpr int DefaultRow = 0;
constexpr int FreeRow = 1;
// Rows index PlatformPanel, while the grid is asked by skin id: row 2 goes with id 5 in the checks
// below.
constexpr int PricedRow = 2;

// ---------------------------------------------------------------- per world

struct WorldCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    GameEnvironment world;
    int platformRows;
    // Whether the backgrounds tab is offered at all.
    bool backgrounds;
};

// WithParamInterface adds the parameter to a class that already has a fixture base; TestWithParam
// would bring in a second one.
class SkinsPerWorld : public ShopsTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(SkinsPerWorld, TheShopListsTheWorldsSkins) {
    Open({}, GetParam().world);
    skins->OpenWindow();
    // Counts by asking for rows until PlatformPanel returns null, which relies on it accepting an
    // index one past the last row.
    int rows = 0;
    while (skins->PlatformPanel(rows)) ++rows;
    EXPECT_EQ(rows, GetParam().platformRows);
    EXPECT_EQ(skins->BackgroundsToggle->GetGameObject()->ActiveSelf(), GetParam().backgrounds);
    // Hiding the toggle is not enough: a direct call to the tab's handler must leave the page
    // closed too.
    skins->SelectBackgroundsTab();
    EXPECT_EQ(skins->BackgroundsPage->ActiveSelf(), GetParam().backgrounds);
}

// The two cases with 11 rows differ only in the backgrounds, which shows that the tab depends on
// the world and not on the number of platform skins.
INSTANTIATE_TEST_SUITE_P(
    Worlds, SkinsPerWorld,
    ::testing::Values(WorldCase{"Dragons", GameEnvironment::Dragons, 11, true},
                      WorldCase{"Monsters", GameEnvironment::Monsters, 1, true},
                      WorldCase{"BabyDragons", GameEnvironment::BabyDragons, 1, true},
                      // The event's board shows the event's background whatever was chosen: nothing to sell.
                      WorldCase{"EventOffersNoBackgrounds", GameEnvironment::DragonsEvent, 11, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, NoBackgroundIsBoughtInTheEventWorld) {
    Open({}, GameEnvironment::DragonsEvent);
    // Well above the 150 crystals that the second background costs in the dragon world, so a
    // refusal here is not meant to come from a short balance.
    SetHardCurrency(500);
    skins->OpenWindow();
    // The handlers are called directly because the tab that leads to them is hidden in this world.
    skins->ChangeBackgroundSkinRight();
    skins->BuyBackgroundSkinForHardCurrencyClicked();
    EXPECT_EQ(player.HardCurrency(), 500);
    // The second entry of the list is the one that a step right from the first would display.
    EXPECT_FALSE(grid->IsBackgroundSkinOwned(
        BackgroundSkins::SkinsListForEnvironments(GameEnvironment::DragonsEvent)[1].SkinId));
}

// ---------------------------------------------------------------- platform rows

struct StateCase {
    const char* name;
    bool owned;
    bool selected;
    int price;
    PanelState state;
};

// StateFor works from three plain values, so these cases need neither a scene nor a player.
class PlatformStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(PlatformStates, FollowOwnershipAndPrice) {
    EXPECT_EQ(PlatformSkinPanelHandler::StateFor(GetParam().owned, GetParam().selected, GetParam().price),
              GetParam().state);
}

// Ownership is decided before price: an owned skin is Selected or Available whether it costs 60 or
// 0. The price matters only for a skin not yet owned, where 0 means a video and 60 means crystals.
INSTANTIATE_TEST_SUITE_P(Skins, PlatformStates,
                         ::testing::Values(StateCase{"InUse", true, true, 60, PanelState::Selected},
                                           StateCase{"Owned", true, false, 60, PanelState::Available},
                                           StateCase{"OwnedFree", true, false, 0, PanelState::Available},
                                           StateCase{"FreeForAVideo", false, false, 0, PanelState::OnlyForWatchingAds},
                                           StateCase{"ForCrystals", false, false, 60, PanelState::OnlyForHardCurrency}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, TheSkinInUseCannotBeChosenAgain) {
    Open();
    skins->OpenWindow();
    const PlatformSkinPanelHandler* panel = skins->PlatformPanel(DefaultRow);
    EXPECT_EQ(panel->CurrentPlatformSkinShopPanelState, PanelState::Selected);
    // The button of the skin in use stays visible and only stops reacting, since its caption is
    // what tells the player that the skin is selected.
    EXPECT_TRUE(Shown(panel->SelectButton));
    EXPECT_FALSE(panel->SelectButton->Interactable());
    // Comparing the localization term rather than the displayed text keeps the check independent
    // of the language.
    EXPECT_EQ(panel->SelectCaption->Term(), "SkinsShop_Selected");
    EXPECT_EQ(skins->PlatformPanel(PricedRow)->PriceText->GetText(), "60");
}

struct CrystalCase {
    const char* name;
    int crystals;
    bool bought;
};

// Each case starts with a given balance against the price of 60 in the priced row.
class PlatformForCrystals : public ShopsTest, public ::testing::WithParamInterface<CrystalCase> {};

TEST_P(PlatformForCrystals, BuysOnlyWithEnoughCrystalsThenSelects) {
    Open();
    SetHardCurrency(GetParam().crystals);
    skins->OpenWindow();
    Step(0.1f);
    ASSERT_TRUE(TapObject(skins->PlatformPanel(PricedRow)->BuyHardCurrencyButton->GetGameObject()));
    const PlatformSkinPanelHandler* panel = skins->PlatformPanel(PricedRow);
    EXPECT_EQ(grid->IsPlatofrmSkinOwned(5), GetParam().bought);
    // A balance of 75 leaves 15 and a balance of 60 leaves 0, while 59 stays 59: a refused
    // purchase takes nothing.
    EXPECT_EQ(player.HardCurrency(), GetParam().bought ? GetParam().crystals - 60 : GetParam().crystals);
    // Paying does not put the skin into use. The row becomes Available, and choosing it takes a
    // second tap.
    EXPECT_EQ(panel->CurrentPlatformSkinShopPanelState,
              GetParam().bought ? PanelState::Available : PanelState::OnlyForHardCurrency);
    // After a refusal there is no select button to follow up, so the rest belongs to the paid
    // cases.
    if (!GetParam().bought) return;

    EXPECT_EQ(panel->SelectCaption->Term(), "SkinsShop_Select");
    ASSERT_TRUE(TapObject(panel->SelectButton->GetGameObject()));
    EXPECT_EQ(grid->CurrentPlatformSkinId(), 5);
    // Selection has to move, not just be added: the new row turns Selected, the former one falls
    // back to Available, and the cell's sprite shows that the choice reached the board.
    EXPECT_EQ(skins->PlatformPanel(PricedRow)->CurrentPlatformSkinShopPanelState, PanelState::Selected);
    EXPECT_EQ(skins->PlatformPanel(DefaultRow)->CurrentPlatformSkinShopPanelState, PanelState::Available);
    EXPECT_EQ(grid->ParkingPlatforms.front()->Visuals()->GetSprite(), atlas.GetSpriteByName("platform_v5"));
}

// 60 and 59 sit on either side of the limit, so a strict comparison in place of an inclusive one
// would fail the middle case.
INSTANTIATE_TEST_SUITE_P(Crystals, PlatformForCrystals,
                         ::testing::Values(CrystalCase{"Enough", 75, true}, CrystalCase{"Exactly", 60, true},
                                           CrystalCase{"TooFew", 59, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkinVideoCase {
    const char* name;
    AdShowResult result;
    bool owned;
    // Whether the message window is expected to open after the answer.
    bool noAdsMessage;
};

class PlatformForVideo : public ShopsTest, public ::testing::WithParamInterface<SkinVideoCase> {};

TEST_P(PlatformForVideo, OnlyAFinishedVideoGivesTheSkin) {
    Open();
    skins->OpenWindow();
    Step(0.1f);
    ASSERT_TRUE(TapObject(skins->PlatformPanel(FreeRow)->BuyFreeAdsButton->GetGameObject()));
    // The placement ends with the skin's id, and ElementsAre also requires that exactly one video
    // was asked for.
    EXPECT_THAT(video.Placements, ::testing::ElementsAre("platformSkin_3"));
    // The reward hangs on this result, so ownership is read only after it has been delivered.
    video.Answer(GetParam().result);
    EXPECT_EQ(grid->IsPlatofrmSkinOwned(3), GetParam().owned);
    // Skipping gives neither the skin nor a message; only a failed video opens the message window.
    EXPECT_EQ(main.InfoMessage->IsOpened(), GetParam().noAdsMessage);
    const PlatformSkinPanelHandler* panel = skins->PlatformPanel(FreeRow);
    // Without the skin the row must keep its video offer, so that the player can try again.
    EXPECT_EQ(panel->CurrentPlatformSkinShopPanelState,
              GetParam().owned ? PanelState::Available : PanelState::OnlyForWatchingAds);
    if (GetParam().owned) {
        EXPECT_EQ(panel->SelectCaption->Term(), "SkinsShop_Select");
    }
}

INSTANTIATE_TEST_SUITE_P(Results, PlatformForVideo,
                         ::testing::Values(SkinVideoCase{"Finished", AdShowResult::Finished, true, false},
                                           SkinVideoCase{"Skipped", AdShowResult::Skipped, false, false},
                                           SkinVideoCase{"Failed", AdShowResult::Failed, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the background carousel

TEST_F(ShopsTest, TheCarouselWrapsAtBothEndsAndItsDotsFollow) {
    Open();
    skins->OpenWindow();
    skins->SelectBackgroundsTab();
    // Taken from the list itself, so the wrap check follows its length. The taps below still need
    // at least three entries.
    const int count = static_cast<int>(BackgroundSkins::SkinsListForEnvironments(GameEnvironment::Dragons).size());
    // An assertion, because the dots are indexed directly afterwards and too short a list would be
    // read out of bounds.
    ASSERT_EQ(static_cast<int>(skins->Indicators().size()), count);
    EXPECT_EQ(skins->Indicators()[1]->GetGameObject()->Name(), "Indicator_1");

    // The carousel starts at index 0, so one step left lands on count - 1 and one step right from
    // there returns to 0.
    skins->ChangeBackgroundSkinLeft();
    EXPECT_EQ(skins->CurrentBackgroundSkinIndexDisplayed(), count - 1);
    EXPECT_TRUE(skins->Indicators().back()->IsOn());
    skins->ChangeBackgroundSkinRight();
    EXPECT_EQ(skins->CurrentBackgroundSkinIndexDisplayed(), 0);

    Step(0.1f);
    // A dot is a control as well as a marker: tapping the third one jumps straight to index 2, and
    // the large picture has to follow.
    ASSERT_TRUE(TapObject(skins->Indicators()[2]->GetGameObject()));
    EXPECT_EQ(skins->CurrentBackgroundSkinIndexDisplayed(), 2);
    EXPECT_EQ(skins->BackgroundImage->GetSprite(), atlas.GetSpriteByName("0001background_v6"));
}

TEST_F(ShopsTest, ABackgroundBoughtForCrystalsIsChosenAndShownOnTheBoard) {
    Open();
    // Enough for one background at 150, which leaves 50 for the refusal tested at the end.
    SetHardCurrency(200);
    skins->OpenWindow();
    skins->SelectBackgroundsTab();
    EXPECT_TRUE(Shown(skins->BackgroundSelectButton));
    EXPECT_FALSE(skins->BackgroundSelectButton->Interactable()) << "the background in use";
    // One step right of the background in use is skin 3, still unowned, so the buy button takes
    // the place of the select button.
    skins->ChangeBackgroundSkinRight();
    EXPECT_TRUE(Shown(skins->BackgroundBuyButton));
    EXPECT_EQ(skins->BackgroundPriceText->GetText(), "150");
    Step(0.1f);

    ASSERT_TRUE(TapObject(skins->BackgroundBuyButton->GetGameObject()));
    EXPECT_EQ(player.HardCurrency(), 50);
    // Buying swaps the buttons without choosing the background; the tap on the select button does
    // that.
    ASSERT_TRUE(Shown(skins->BackgroundSelectButton));
    EXPECT_EQ(skins->BackgroundSelectCaption->Term(), "SkinsShop_Select");
    ASSERT_TRUE(TapObject(skins->BackgroundSelectButton->GetGameObject()));
    EXPECT_TRUE(grid->IsBackgroundSkinSelected(3));
    EXPECT_EQ(skins->BackgroundSelectCaption->Term(), "SkinsShop_Selected");
    // Reads the board's own image, since the shop's preview already showed this picture before the
    // purchase.
    EXPECT_EQ(grid->BackgroundImage->GetSprite(), atlas.GetSpriteByName("0001background_v3"));

    // Too few crystals for the next one: nothing changes hands.
    skins->ChangeBackgroundSkinRight();
    skins->BuyBackgroundSkinForHardCurrencyClicked();
    EXPECT_EQ(player.HardCurrency(), 50);
    // Skin 6 is the third in the carousel, one step past skin 3.
    EXPECT_FALSE(grid->IsBackgroundSkinOwned(6));
}

// ---------------------------------------------------------------- the badge

TEST_F(ShopsTest, TheBadgeShowsUntilTheSkinsShopIsFirstOpenedAndStaysHidden) {
    Open();
    // The badge belongs to the side menu, so the menu is opened and given half a second before the
    // badge is read.
    main.SideMenu->OpenWindow();
    Step(0.5f);
    EXPECT_TRUE(attention->IsBadgeShown());
    skins->OpenWindow();
    EXPECT_FALSE(attention->IsBadgeShown());
    // The badge follows this player flag, and the second half of the test depends on the flag
    // reaching the save.
    EXPECT_TRUE(player.OpenedSkinsWindow);

    // From here on the test wires the menu entry again by hand and works with fresh pointers
    // instead of the fixture's attention and badge.
    Restart();
    player.SetSkinsCatalog(&catalog);
    auto* entry = main.SideMenu->EntryObject(SideMenuWindowHandler::Entry::SkinsShop);
    engine::GameObject* newBadge = main.SideMenu->EntryBadge(SideMenuWindowHandler::Entry::SkinsShop);
    auto* again = entry->AddComponent<SkinsShopAttentionHandler>();
    again->Construct(player, *newBadge);
    // The entry's window is not opened in this half, so the settings window does as its target.
    main.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::SkinsShop, main.Settings);
    main.SideMenu->OpenWindow();
    Step(0.5f);
    EXPECT_FALSE(again->IsBadgeShown()) << "the flag was saved";
}

}  // namespace
}  // namespace game::shopstest
