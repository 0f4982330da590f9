#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/IncomeTextWithImageHandler.h"
#include "game/board/IncomeTriggerHandler.h"
#include "game/board/MainScreenBuyGameItemButtonHandler.h"
#include "game/board/SplineWalker.h"
#include "game/board/TrashCanHandler.h"
#include "game/persistence/FileManager.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

using engine::testing::PointerDriver;

class BoardEndToEnd : public BoardTest {};

// A player's first minute: two bought boxes tapped open, one creature dragged
// onto the other, the level-2 creature flying and paying at the income point,
// one creature sold on the trash can, and the save that follows.
TEST_F(BoardEndToEnd, BuyOpenMergeEarnSellAndSave) {
    tutorial.Finished = false;  // no free boxes and no self-opening ones: only what the player does
    Build();
    player.AddMoneyNoMultipliers(BigInt(1000), false);
    Step(0.2f);
    const BigInt startMoney = player.GetCurrentMoney();
    PointerDriver finger(Events());
    engine::GameObject* buy = scene->Find("BoardCanvas/BuyButton/Button");
    ASSERT_NE(buy, nullptr);

    ASSERT_TRUE(finger.TapObject(*buy));
    Step(0.1f);
    ASSERT_TRUE(finger.TapObject(*buy));
    Step(1.0f);  // the boxes drop in and settle
    std::vector<GameItem*> items = grid->GameItems();
    ASSERT_EQ(items.size(), 2u);
    for (GameItem* item : items) {
        EXPECT_FALSE(item->IsLootBoxOpened());
        EXPECT_EQ(item->CurrentLootBoxTier(), LootBoxTier::Tier2);
    }
    EXPECT_LT(player.GetCurrentMoney(), startMoney);

    for (GameItem* item : items) ASSERT_TRUE(finger.TapObject(*item->GetGameObject()));
    EXPECT_TRUE(items[0]->IsLootBoxOpened() && items[1]->IsLootBoxOpened());
    EXPECT_TRUE(items[0]->IsFlying() && items[1]->IsFlying());
    EXPECT_EQ(journal.Count("sound LootBoxOpen"), 2);
    Step(0.5f);

    ParkingPlatform* target = items[1]->CurrentParkingPlatform();
    ParkingPlatform* dropped = items[0]->CurrentParkingPlatform();
    ASSERT_TRUE(finger.DragObject(*items[0]->GetGameObject(), ScreenOf(*target)));
    Step(0.5f);  // fly-out and fly-in, 0.15 s each
    ASSERT_EQ(Occupied(), 1);
    GameItem* merged = target->ParkedItem();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Level, 2);
    EXPECT_TRUE(dropped->IsFree());
    EXPECT_TRUE(merged->IsFlying());
    EXPECT_EQ(player.MaxGameItemLevelReached(), 2);
    EXPECT_EQ(player.PlayerExperience(), configs.GetGameItemConfigByLevel(2)->ExperienceForMerging);

    // Money arrives at the income point once per lap, with its floating text.
    const BigInt before = player.GetCurrentMoney();
    const float lap = 1.0f / merged->FlyingItem()->FinalSpeed();
    Step(lap + 0.2f);
    EXPECT_GT(player.GetCurrentMoney(), before);
    EXPECT_GE(journal.Count("sound CoinsFinishCashOut"), 1);
    ASSERT_GE(board.IncomeTrigger->CreatedTextsCount(), 1);
    const auto* text = board.IncomeTrigger->CreatedTexts().front()->Text;
    EXPECT_EQ(text->Text().substr(0, 1), "+");

    // A second creature, sold on the trash can for 1 % of its price.
    player.AddMoneyNoMultipliers(BigInt(1000), false);
    ASSERT_TRUE(finger.TapObject(*buy));
    Step(1.0f);
    GameItem* fresh = nullptr;
    for (GameItem* item : grid->GameItems()) {
        if (item != merged) fresh = item;
    }
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(finger.TapObject(*fresh->GetGameObject()));
    const engine::Ref<GameItem> freshRef(fresh);  // the sale destroys it
    const BigInt beforeSale = player.GetCurrentMoney();
    ASSERT_TRUE(finger.DragObject(*fresh->GetGameObject(), ScreenOf(board.TrashCan->GetTransform()->Position())));
    Step(0.2f);
    EXPECT_EQ(Occupied(), 1);
    EXPECT_FALSE(freshRef);
    EXPECT_GE(player.GetCurrentMoney(), beforeSale);
    EXPECT_EQ(journal.Count("sound ClickBasic"), 1);

    ASSERT_TRUE(saves->SaveNow());
    const auto saveText = FileManager(files).LoadFileAsString(saves->GetSaveFilePath());
    ASSERT_TRUE(saveText.has_value());
    const auto doc = nlohmann::json::parse(*saveText);
    const auto& cells = doc["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"][0]["PlatformInfoDtos"];
    int saved = 0;
    for (const auto& cell : cells) {
        if (cell["ParkedItem"].is_null()) continue;
        ++saved;
        EXPECT_EQ(cell["ParkedItem"]["Level"], 2);
        EXPECT_EQ(cell["ParkedItem"]["IsFlying"], true);
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(static_cast<int>(cells.size()), grid->GetAvailablePlatformsCount());
}

// Beside bin/ in the build folder; docs/board.png is a copy of it.
std::filesystem::path ScreenshotFolder() {
    return std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
}

std::size_t DistinctColours(const engine::PixelImage& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const engine::Color32 c = image.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return colours.size();
}

// The board as a player at level 10 sees it: fifteen creatures of mixed
// levels, one box still closed, two more waiting for a cell, fliers with their trails and an
// income text.
TEST_F(BoardEndToEnd, ScreenshotOfABusyBoard) {
    Build([](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 10;
        entry.MaxGameItemLevelReached = 14;
    });
    const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12, 14, 13, 0};
    for (int i = 0; i < 15; ++i) {
        if (levels[i] > 0) Put(i, levels[i]);
    }
    grid->SpawnGameItem(3, LootBoxTier::Tier3, false);
    // The board is full now: two more boxes wait, and the buy button's badge counts them.
    grid->SpawnGameItem(4, LootBoxTier::Tier3, true);
    grid->SpawnGameItem(2, LootBoxTier::Tier2, true);
    player.AddMoneyNoMultipliers(BigInt("25,000K"), false);
    Step(0.35f);
    grid->CashOut(BigInt("1,250K"));
    Step(0.25f);

    engine::Scene* shown = scene.get();
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    ASSERT_NE(backend, nullptr);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(*shown);
    backend->Present();
    std::filesystem::create_directories(ScreenshotFolder());
    const auto path = ScreenshotFolder() / "board.png";
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = engine::ImageCodec::Decode(png, path.string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    EXPECT_GT(DistinctColours(*image), 800u);
}

}  // namespace
}  // namespace game::boardtest
