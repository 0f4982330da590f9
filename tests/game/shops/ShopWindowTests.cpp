#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/ConfigsManager.h"
#include "game/shops/UpgradeItemShopPanelHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/shops/ShopsFixture.h"

namespace game::shopstest {
namespace {

using State = GameItemShopPanelState;

// ---------------------------------------------------------------- row states

struct RowCase {
    const char* name;
    int best;         // MaxGameItemLevelReached
    bool videoOffer;  // the free creature for a video is due
    bool rich;        // money for every level
    int level;
    State state;
    const char* shownButton;  // the one button the row shows
};

class ShopRowStates : public ShopsTest, public ::testing::WithParamInterface<RowCase> {};

const char* ShownButton(const GameItemShopPanelHandler& panel) {
    const char* shown = "none";
    int count = 0;
    const std::pair<const engine::Button*, const char*> buttons[] = {
        {panel.BuyButton, "BuyButton"},
        {panel.BuyButtonFake, "BuyButtonFake"},
        {panel.BuyHardCurrencyButton, "BuyHardCurrencyButton"},
        {panel.BuyUnavailableButton, "BuyUnavailableButton"},
        {panel.BuyFreeAdsButton, "BuyFreeAdsButton"},
    };
    for (const auto& [button, name] : buttons) {
        if (button->GetGameObject()->ActiveSelf()) {
            shown = name;
            ++count;
        }
    }
    return count > 1 ? "several" : shown;
}

TEST_P(ShopRowStates, EachRowShowsTheOneWayItCanBeHadNow) {
    const RowCase& c = GetParam();
    Open([&](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = c.best; });
    player.TimeWhenGameItemForAdsAvailable = clock.UtcNow() + engine::TimeSpan::FromHours(c.videoOffer ? -1 : 1);
    SetMoney(c.rich ? BigInt("999,999zz") : BigInt(0));
    shop->OpenWindow();

    const GameItemShopPanelHandler* panel = shop->GameItemPanel(c.level);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentGameItemShopPanelState, c.state);
    EXPECT_STREQ(ShownButton(*panel), c.shownButton);
    const bool hidden = c.state == State::Hidden;
    EXPECT_EQ(panel->NameText->GetText() == GameItemShopPanelHandler::HiddenName, hidden);
    EXPECT_EQ(panel->Picture->GetColor() == engine::Color::Black(), hidden);
    EXPECT_EQ(panel->UnavailableDecoration->ActiveSelf(), hidden);
}

INSTANTIATE_TEST_SUITE_P(
    ByBestLevelAndMoney, ShopRowStates,
    ::testing::Values(
        RowCase{"Best12_Level1_Affordable", 12, true, true, 1, State::Default, "BuyButton"},
        RowCase{"Best12_Level8_Unaffordable", 12, true, false, 8, State::Default, "BuyButtonFake"},
        RowCase{"Best12_Level7_VideoOffer", 12, true, true, 7, State::OnlyForWatchingAds, "BuyFreeAdsButton"},
        RowCase{"Best12_Level7_OfferCoolingDown", 12, false, true, 7, State::Default, "BuyButton"},
        RowCase{"Best12_Level9_HardCurrency", 12, true, true, 9, State::OnlyForHardCurrency, "BuyHardCurrencyButton"},
        RowCase{"Best12_Level10_HardCurrency", 12, true, false, 10, State::OnlyForHardCurrency,
                "BuyHardCurrencyButton"},
        RowCase{"Best12_Level11_Locked", 12, true, true, 11, State::OpenedButLocked, "BuyUnavailableButton"},
        RowCase{"Best12_Level12_Locked", 12, true, false, 12, State::OpenedButLocked, "BuyUnavailableButton"},
        RowCase{"Best12_Level13_HiddenEvenWhenRich", 12, true, true, 13, State::Hidden, "BuyUnavailableButton"},
        RowCase{"Best3_Level1_Default", 3, false, true, 1, State::Default, "BuyButton"},
        RowCase{"Best3_Level2_HardCurrency", 3, false, true, 2, State::OnlyForHardCurrency, "BuyHardCurrencyButton"},
        RowCase{"Best3_Level3_HardCurrency", 3, false, true, 3, State::OnlyForHardCurrency, "BuyHardCurrencyButton"},
        RowCase{"Best3_Level4_Hidden", 3, false, true, 4, State::Hidden, "BuyUnavailableButton"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, MoneyChangesSwitchOnlyTheRowsSoldForMoney) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    SetMoney(BigInt(0));
    shop->OpenWindow();
    EXPECT_TRUE(Shown(shop->GameItemPanel(1)->BuyButtonFake));

    SetMoney(BigInt("999,999zz"));
    for (int level = 1; level <= 15; ++level) {
        const GameItemShopPanelHandler* panel = shop->GameItemPanel(level);
        const bool forMoney = panel->CurrentGameItemShopPanelState == State::Default;
        EXPECT_EQ(Shown(panel->BuyButton), forMoney) << "level " << level;
        EXPECT_FALSE(Shown(panel->BuyButtonFake)) << "level " << level;
    }
}

// ---------------------------------------------------------------- prices

TEST_F(ShopsTest, BuyingByTapPaysGrowsThePriceAndPlacesTheCreature) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    SetMoney(BigInt("1,000K"));
    shop->OpenWindow();
    ShowRow(1);
    const BigInt before = player.GetCurrentGameItemPriceForLevel(1);
    const int creatures = CreatureCount();
    ASSERT_TRUE(TapObject(shop->GameItemPanel(1)->BuyButton->GetGameObject()));

    EXPECT_EQ(CreatureCount(), creatures + 1);
    EXPECT_EQ(player.GetCurrentMoney(), *BigInt("1,000K").TrySubstract(before));
    EXPECT_EQ(shop->GameItemPanel(1)->PriceText->GetText(), player.GetCurrentGameItemPriceForLevel(1).ToString());
    EXPECT_NE(shop->GameItemPanel(1)->PriceText->GetText(), before.ToString());
}

TEST_F(ShopsTest, TheDiscountUpgradeLowersEveryShownPriceAndShowsItsLabel) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    shop->OpenWindow();
    const std::string full = shop->GameItemPanel(2)->PriceText->GetText();
    EXPECT_FALSE(shop->GameItemPanel(2)->DiscountRoot->ActiveSelf());

    const auto& row = configs.GetBalanceConfigDto().ShopDiscountUpgradeMultipliersByLevel.at(1);
    player.AddTier2Currency(row.Price);
    ASSERT_TRUE(player.BuyShopDiscountUpgrade(1));

    const GameItemShopPanelHandler* panel = shop->GameItemPanel(2);
    EXPECT_EQ(panel->PriceText->GetText(), player.GetCurrentGameItemPriceForLevel(2).ToString());
    EXPECT_NE(panel->PriceText->GetText(), full);
    EXPECT_TRUE(panel->DiscountRoot->ActiveSelf());
    EXPECT_EQ(panel->DiscountText->GetText(), GameItemShopPanelHandler::DiscountLabel(row.Multiplier));
}

struct DiscountCase {
    const char* name;
    float multiplier;
    const char* label;
};

class DiscountLabels : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(DiscountLabels, ShowTheWholePercentOffOrNothing) {
    EXPECT_EQ(GameItemShopPanelHandler::DiscountLabel(GetParam().multiplier), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, DiscountLabels,
                         ::testing::Values(DiscountCase{"Fifteen", 0.85f, "-15%"}, DiscountCase{"Ten", 0.9f, "-10%"},
                                           DiscountCase{"AlmostNone", 0.995f, ""}, DiscountCase{"None", 1.0f, ""},
                                           DiscountCase{"Broken", 0.0f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- upgrades

struct UpgradeCase {
    const char* name;
    int row;
    int owned;
    UpgradeItemShopPanelState state;
};

class UpgradeRowStates : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeRowStates, FollowTheOwnedLevel) {
    EXPECT_EQ(UpgradeItemShopPanelHandler::StateFor(GetParam().row, GetParam().owned), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(IncomeLevelTwo, UpgradeRowStates,
                         ::testing::Values(UpgradeCase{"Row1Owned", 1, 2, UpgradeItemShopPanelState::Owned},
                                           UpgradeCase{"Row2Owned", 2, 2, UpgradeItemShopPanelState::Owned},
                                           UpgradeCase{"Row3Next", 3, 2, UpgradeItemShopPanelState::Default},
                                           UpgradeCase{"Row4Locked", 4, 2, UpgradeItemShopPanelState::Locked},
                                           UpgradeCase{"FreshRow1Next", 1, 0, UpgradeItemShopPanelState::Default}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, TheNextUpgradesStandFirstPricedOneAndWaitForTheTokens) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    player.TryRemoveTier2Currency(player.GetTier2Currency());
    shop->OpenWindow();
    auto rows = shop->UpgradePanelsInOrder();
    const auto& balance = configs.GetBalanceConfigDto();
    ASSERT_EQ(rows.size(), balance.IncomeUpgradeMultipliersByLevel.size() - 1 +
                               balance.ShopDiscountUpgradeMultipliersByLevel.size() - 1);
    // The next discount first, then the next income upgrade, then the rest in table order.
    EXPECT_EQ(rows[0]->NameLocalized->Term(), "Discount(lvl.{LEVEL})");
    EXPECT_EQ(rows[1]->NameLocalized->Term(), "Airline(lvl.{LEVEL})");
    EXPECT_EQ(rows[1]->PriceValue, BigInt("1"));
    EXPECT_EQ(rows[1]->CurrentUpgradeItemShopPanelState, UpgradeItemShopPanelState::Default);
    EXPECT_FALSE(rows[1]->BuyButton->Interactable()) << "no tokens yet";
    EXPECT_EQ(rows[2]->CurrentUpgradeItemShopPanelState, UpgradeItemShopPanelState::Locked);

    player.AddTier2Currency(BigInt("1"));
    rows = shop->UpgradePanelsInOrder();
    ASSERT_TRUE(rows[1]->BuyButton->Interactable());
    shop->SelectOthersTab();
    Step(0.1f);
    ASSERT_TRUE(TapObject(rows[1]->BuyButton->GetGameObject()));
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 1);

    rows = shop->UpgradePanelsInOrder();
    EXPECT_EQ(rows[1]->Level, 2) << "the next income level moved up";
    EXPECT_EQ(rows[1]->CurrentUpgradeItemShopPanelState, UpgradeItemShopPanelState::Default);
    int owned = 0;
    for (auto* row : rows) owned += row->CurrentUpgradeItemShopPanelState == UpgradeItemShopPanelState::Owned;
    EXPECT_EQ(owned, 1);
}

TEST_F(ShopsTest, EveryUpgradeRebuildIsAnnounced) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    int rebuilt = 0;
    auto watch = shop->ShopItemsInitialized.Subscribe([&] { ++rebuilt; });
    shop->OpenWindow();
    player.AddTier2Currency(BigInt(5));
    EXPECT_EQ(rebuilt, 2);
    shop->CloseWindow();
    player.AddTier2Currency(BigInt(5));
    EXPECT_EQ(rebuilt, 2) << "a closed shop does not listen";
}

struct TabCase {
    const char* name;
    int best;
    bool othersOpen;
};

class OthersTab : public ShopsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(OthersTab, OpensFromLevelTen) {
    Open([&](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = GetParam().best; });
    shop->OpenWindow();
    EXPECT_EQ(shop->OthersToggle->Interactable(), GetParam().othersOpen);
    Step(0.1f);
    TapObject(shop->OthersToggle->GetGameObject());
    EXPECT_EQ(shop->UpgradesList->ActiveSelf(), GetParam().othersOpen);
    EXPECT_EQ(shop->GameItemsList->ActiveSelf(), !GetParam().othersOpen);
    // The greyed tab says when it opens; the open one needs no word.
    EXPECT_EQ(main.Warning->IsShown(), !GetParam().othersOpen);
    if (!GetParam().othersOpen) {
        EXPECT_EQ(main.Warning->TextLocalize->Term(), ShopWindowHandler::OthersTabLockedTerm);
        EXPECT_NE(main.Warning->TextMesh->GetText().find(std::to_string(ShopWindowHandler::OthersTabFromLevel)),
                  std::string::npos)
            << main.Warning->TextMesh->GetText();
    }
}

INSTANTIATE_TEST_SUITE_P(ByBestLevel, OthersTab,
                         ::testing::Values(TabCase{"Level9", 9, false}, TabCase{"Level10", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, TheFirstOpeningScrollsToTheBestLevelOnceAtTheEndOfTheFrame) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    shop->OpenWindow();
    EXPECT_TRUE(shop->WindowNeverOpenedBefore);
    Step(0.05f);
    EXPECT_FALSE(shop->WindowNeverOpenedBefore);
    const float rows = static_cast<float>(configs.GetGameItemsDto().GameItems.size());
    EXPECT_NEAR(shop->GameItemsScroll->VerticalNormalizedPosition(), 1.0f - 9.0f / rows, 0.01f);

    shop->GameItemsScroll->SetVerticalNormalizedPosition(0.2f);
    shop->CloseWindow();
    shop->OpenWindow();
    Step(0.05f);
    EXPECT_NEAR(shop->GameItemsScroll->VerticalNormalizedPosition(), 0.2f, 0.01f) << "later openings keep it";
}

// ---------------------------------------------------------------- a creature for a video

struct VideoCase {
    const char* name;
    AdShowResult result;
    bool creature;
    bool noAdsMessage;
};

class ShopVideo : public ShopsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShopVideo, OnlyAFinishedVideoGivesTheCreature) {
    const VideoCase& c = GetParam();
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    player.TimeWhenGameItemForAdsAvailable = clock.UtcNow() - engine::TimeSpan::FromHours(1);
    shop->OpenWindow();
    ShowRow(7);
    const int creatures = CreatureCount();
    ASSERT_TRUE(TapObject(shop->GameItemPanel(7)->BuyFreeAdsButton->GetGameObject()));
    ASSERT_TRUE(video.HasPendingRequest());
    EXPECT_THAT(video.Placements, ::testing::ElementsAre("game_item"));
    video.Answer(c.result);

    EXPECT_EQ(CreatureCount(), creatures + (c.creature ? 1 : 0));
    EXPECT_EQ(main.InfoMessage->IsOpened(), c.noAdsMessage);
    // A given creature starts the offer's cooldown: the row sells for money again.
    EXPECT_EQ(shop->GameItemPanel(7)->CurrentGameItemShopPanelState,
              c.creature ? State::Default : State::OnlyForWatchingAds);
}

INSTANTIATE_TEST_SUITE_P(Results, ShopVideo,
                         ::testing::Values(VideoCase{"Finished", AdShowResult::Finished, true, false},
                                           VideoCase{"Skipped", AdShowResult::Skipped, false, false},
                                           VideoCase{"Failed", AdShowResult::Failed, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopsTest, AVideoCreatureOnAFullBoardWarnsAndPlaysNoVideo) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    player.TimeWhenGameItemForAdsAvailable = clock.UtcNow() - engine::TimeSpan::FromHours(1);
    FillTheBoard();
    shop->OpenWindow();
    shop->BuyGameItemForAdsClicked(7);
    EXPECT_TRUE(video.Placements.empty());
    EXPECT_TRUE(main.Warning->IsShown());
}

TEST_F(ShopsTest, ACrystalPurchaseWithTooFewCrystalsChangesNothing) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
    SetHardCurrency(1);
    shop->OpenWindow();
    const int creatures = CreatureCount();
    shop->BuyGameItemForHardCurrencyClicked(9);
    EXPECT_EQ(CreatureCount(), creatures);
    EXPECT_EQ(player.HardCurrency(), 1);
}

}  // namespace
}  // namespace game::shopstest
