#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/ConfigsManager.h"
#include "tests/game/shops/ShopsFixture.h"

namespace game::shopstest {
namespace {

// Both shops and both tabs of each over a busy board, headless at 1080 x 1920.
class ShopsScreenshots : public ShopsTest {
protected:
    void Busy() {
        Open([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.MaxGameItemLevelReached = 12;
            entry.IncomeUpgradeLevel = 2;
        });
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12};
        for (int i = 0; i < 12; ++i) Put(i, levels[i]);
        SetMoney(BigInt("25,000K"));
        SetHardCurrency(137);
        player.AddTier2Currency(BigInt(40));
        player.TimeWhenGameItemForAdsAvailable = clock.UtcNow() - engine::TimeSpan::FromHours(1);
        grid->AddPlatformSkinToBoughtList(7);
        grid->AddBackgroundSkinToBoughtList(3);
        Step(0.2f);
    }
    void Expect(const std::string& name) {
        Step(0.4f);
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        EXPECT_GT(DistinctColours(*image), 500u);
    }
};

TEST_F(ShopsScreenshots, TheShopAndTheSkinsShop) {
    Busy();
    shop->OpenWindow();
    // Rows 5 to 10: money, a video offer and crystals, with the locked ones just below.
    ShowRow(5);
    Expect("shop_creatures.png");
    shop->SelectOthersTab();
    Expect("shop_upgrades.png");
    shop->CloseWindow();

    skins->OpenWindow();
    Expect("skins_shop_platforms.png");
    skins->SelectBackgroundsTab();
    skins->ChangeBackgroundSkinRight();
    Expect("skins_shop_backgrounds.png");
}

// The greyed Upgrades tab tapped below best creature level 10: the warning over the shop says when it opens.
TEST_F(ShopsScreenshots, TheLockedUpgradesTabSaysWhenItOpens) {
    Open([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 9; });
    shop->OpenWindow();
    Step(0.2f);
    TapObject(shop->OthersToggle->GetGameObject());
    Step(0.3f);
    Expect("shop_upgrades_locked.png");
}

}  // namespace
}  // namespace game::shopstest
