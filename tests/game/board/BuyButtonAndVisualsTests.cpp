/*
 * Checks the quick-buy button and the looks of creatures, cells and skins against the real dragon
 * bundle. The offer and scale rules are called directly, without a scene; the button and visuals
 * tests build the board first and then play frames with Step, because the button takes its enabled
 * or grey look from frame updates. Both fixtures run with the tutorial unfinished, so no creature
 * appears that the test did not ask for. Fallbacks are judged by the result and, where one is
 * reported, by the log line captured with it.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/board/MainScreenBuyGameItemButtonHandler.h"
#include "game/visuals/BackgroundSkins.h"
#include "game/visuals/PlatformsSkins.h"
#include "game/visuals/SkeletonAnimationsHelper.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

using engine::testing::PointerDriver;

// The offer stays at level 1 up to a best level of 5, then falls further behind until the gap
// settles at seven: best 6 offers 2, best 12 offers 5, best 40 offers 33.
TEST(QuickBuyOffer, LevelOfferedForTheBestLevelReached) {
    const int expected[] = {1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 33};
    const int best[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 40};
    for (std::size_t i = 0; i < std::size(best); ++i)
        EXPECT_EQ(MainScreenBuyGameItemButtonHandler::OfferedLevelFor(best[i]), expected[i]) << "best " << best[i];
    // A best level of 0, before any creature is reached, must still offer a level that exists.
    EXPECT_EQ(MainScreenBuyGameItemButtonHandler::OfferedLevelFor(0), 1);
}

// The offered creature stays inside the button: small ones keep the full picture size,
// the big ones of the top levels shrink, and the scale never grows with the level.
TEST(QuickBuyOffer, TheCreaturePictureShrinksForTheBigLevels) {
    // By the height formula used in the loop below, level 1 is 90 px tall and shows at 112.5 px,
    // while level 40 is 210 px tall and shrinks to 140 px.
    EXPECT_FLOAT_EQ(MainScreenBuyGameItemButtonHandler::CreatureScaleFor(1, 40), 1.25f);
    EXPECT_FLOAT_EQ(MainScreenBuyGameItemButtonHandler::CreatureScaleFor(40, 40), 140.0f / 210.0f);
    // Starts above the largest scale, 1.25, so that level 1 passes its comparison.
    float previous = 2.0f;
    for (int level = 1; level <= 40; ++level) {
        const float scale = MainScreenBuyGameItemButtonHandler::CreatureScaleFor(level, 40);
        EXPECT_LE(scale, previous) << "level " << level;
        // The tallest creature of this level fits the 150 px the button keeps for it.
        EXPECT_LE(scale * (90.0f + 120.0f * static_cast<float>(level - 1) / 39.0f), 150.0f) << "level " << level;
        previous = scale;
    }
    // Levels outside the table and a table of one level stay sane.
    EXPECT_FLOAT_EQ(MainScreenBuyGameItemButtonHandler::CreatureScaleFor(99, 40), 140.0f / 210.0f);
    // A table of one level has no distance between its first and last level, so a share computed
    // as in the loop above would divide by zero.
    EXPECT_FLOAT_EQ(MainScreenBuyGameItemButtonHandler::CreatureScaleFor(0, 1), 1.25f);
}

class BuyButtonTest : public BoardTest {
public:
    // Usable only after Build, which fills the board handles; a later Build replaces the button
    // this refers to.
    MainScreenBuyGameItemButtonHandler& Button() { return *board.BuyButton; }
};

// Walks the button from affordable to grey and back. The look is read only after a Step, since it
// follows the money over frames rather than at the moment of payment.
TEST_F(BuyButtonTest, ShowsThePriceAndGreysOutWhileUnaffordable) {
    tutorial.Finished = false;
    Build();
    Step(0.1f);
    ASSERT_TRUE(Button().IsInited());
    EXPECT_EQ(Button().PriceText->GetText(), player.GetCurrentGameItemPriceForLevel(1).ToString());
    EXPECT_NE(Button().SkeletonGraphic->Player().Data(), nullptr);

    // Spend everything: the button goes grey, the creature freezes.
    player.TryRemoveMoney(player.GetCurrentMoney());
    // Long enough for the creature's colour to settle at its dark value of 0.4, which is compared
    // with a tolerance of 0.01.
    Step(0.3f);
    EXPECT_FALSE(Button().IsAffordableLook());
    EXPECT_FALSE(Button().ThisButton->Interactable());
    EXPECT_TRUE(Button().ThisButtonFake->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Button().SkeletonGraphic->TimeScale(), 0.0f);
    EXPECT_NEAR(Button().SkeletonGraphic->GetColor().r, 0.4f, 0.01f);
    // The tap goes through the real event system, so this also covers the path from pointer to
    // purchase; the board must stay empty.
    PointerDriver(Events()).TapObject(*Button().ThisButton->GetGameObject());
    EXPECT_EQ(Occupied(), 0);

    // With the purse at zero, 100000 is the whole balance, and it must bring back all that the
    // grey state changed.
    player.AddMoneyNoMultipliers(BigInt(100000), false);
    Step(0.3f);
    EXPECT_TRUE(Button().ThisButton->Interactable());
    EXPECT_FALSE(Button().ThisButtonFake->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Button().SkeletonGraphic->TimeScale(), 1.0f);
    EXPECT_NEAR(Button().SkeletonGraphic->GetColor().r, 1.0f, 0.01f);
}

// Guards the case where the price moves and the money does not: a button that looked again only on
// a money change would stay enabled for a creature the player cannot pay for.
TEST_F(BuyButtonTest, AHigherOfferedLevelIsCheckedForMoneyAtOnce) {
    tutorial.Finished = false;
    Build();
    Step(0.1f);
    // Exactly enough for the first level, too little for the second.
    player.TryRemoveMoney(player.GetCurrentMoney());
    // The balance equals the price exactly, so this also fixes the boundary: equal money is
    // enough.
    player.AddMoneyNoMultipliers(player.GetCurrentGameItemPriceForLevel(1), false);
    // Without this price gap the rest of the test would prove nothing.
    ASSERT_LT(player.GetCurrentMoney(), player.GetCurrentGameItemPriceForLevel(2));
    Step(0.3f);
    ASSERT_TRUE(Button().IsAffordableLook());

    // No money changes: the new offer alone must grey the button out.
    player.UpdateMaxGameItemLevelReached(6);
    // A best level of 6 is the first that offers level 2.
    ASSERT_EQ(Button().CurrentGameItemLevel(), 2);
    Step(0.3f);
    EXPECT_FALSE(Button().IsAffordableLook());
    EXPECT_FALSE(Button().ThisButton->Interactable());
    EXPECT_TRUE(Button().ThisButtonFake->GetGameObject()->ActiveSelf());
}

TEST_F(BuyButtonTest, WaitsForTheGameAndFollowsTheBestLevel) {
    bool loaded = false;
    tutorial.Finished = false;
    Build();
    // A second button of the same scene that is told the game is still loading.
    MainScreenBuyGameItemButtonHandler& waiting =
        *scene->CreateGameObject("Waiting")->AddComponent<MainScreenBuyGameItemButtonHandler>();
    // The button asks this callback whether the game is ready. It reads the local by reference, so
    // setting the flag later is seen on the next frames.
    waiting.Construct(player, *board.Resources, [&loaded] { return loaded; });
    Step(0.2f);
    EXPECT_FALSE(waiting.IsInited());
    loaded = true;
    Step(0.1f);
    EXPECT_TRUE(waiting.IsInited());

    const std::string before = Button().PriceText->GetText();
    player.UpdateMaxGameItemLevelReached(6);
    // No Step comes between the new best level and these checks: the offered level and the price
    // text change within the call itself, unlike the grey look.
    EXPECT_EQ(Button().CurrentGameItemLevel(), 2);
    EXPECT_EQ(Button().PriceText->GetText(), player.GetCurrentGameItemPriceForLevel(2).ToString());
    player.UpdateMaxGameItemLevelReached(8);
    EXPECT_EQ(Button().CurrentGameItemLevel(), 3);
    EXPECT_NE(Button().PriceText->GetText(), before);
}

class VisualsTest : public BoardTest {
public:
    void SetUp() override {
        tutorial.Finished = false;
        Build();
    }
};

// In the event world a creature keeps the level and earnings of its own row but borrows its sprite
// and animation from another. With event index 0, level 1 looks like row 15. Indexes 4 and -1 are
// out of range: they are stored back as 0, so level 2 gets row 16, the same shift of 14.
TEST_F(VisualsTest, TheEventWorldShiftsLooksButNotLevels) {
    bundles.World = GameEnvironment::DragonsEvent;
    const struct {
        int eventIndex;
        int level;
        int looksRow;
        int storedIndex;
    } rows[] = {{2, 15, 4, 2}, {0, 1, 15, 0}, {1, 3, 3, 1}, {3, 25, 4, 3}, {4, 2, 16, 0}, {-1, 2, 16, 0}};
    for (const auto& row : rows) {
        settings.SetInt("EventIndex", row.eventIndex);
        GameItem* item = board.Resources->GenerateGameItemWithLevel(row.level, false);
        ASSERT_NE(item, nullptr) << row.eventIndex;
        EXPECT_EQ(item->Level, row.level) << row.eventIndex;
        EXPECT_EQ(item->Earnings, configs.GetGameItemConfigByLevel(row.level)->Earnings) << row.eventIndex;
        const GameItemDto& looks = *configs.GetGameItemConfigByLevel(row.looksRow);
        EXPECT_EQ(item->TopDownViewSpriteName, looks.TopDownViewSpriteName) << row.eventIndex;
        EXPECT_EQ(item->SkeletonAnimation()->Player().Data()->Name(), looks.AnimationName) << row.eventIndex;
        // The default of -9 matches no expected index, so a missing setting cannot pass.
        EXPECT_EQ(settings.GetInt("EventIndex", -9), row.storedIndex) << row.eventIndex;
        scene->DestroyImmediate(item->GetGameObject());
    }
    // The event index stays at 2, under which level 15 took the looks of row 4; outside the event
    // world it must have no effect.
    bundles.World = GameEnvironment::Dragons;
    settings.SetInt("EventIndex", 2);
    EXPECT_EQ(board.Resources->Offset(15), 15) << "other worlds show their own rows";
}

TEST_F(VisualsTest, AMissingCreatureFallsBackALevelAndNothingBelowOne) {
    engine::LogCapture log;
    GameItem* item = board.Resources->GenerateGameItemWithLevel(41, false);  // the table ends at 40
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Level, 40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find GameItem with Level (41) in config."));
    // Falling back goes down one level, and below level 1 there is nothing to land on, so callers
    // must be ready for null.
    EXPECT_EQ(board.Resources->GenerateGameItemWithLevel(0, false), nullptr);
    EXPECT_EQ(board.Resources->GetSpriteForGameItem("no such flier"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find sprite no such flier."));
}

TEST_F(VisualsTest, SkinsComeFromTheirTablesAndOnlyOwnedOnesApply) {
    engine::LogCapture log;
    EXPECT_EQ(PlatformsSkins::SkinsListForEnvironments(GameEnvironment::Dragons).size(), 11u);
    EXPECT_EQ(PlatformsSkins::SkinsListForEnvironments(GameEnvironment::Monsters).size(), 1u);
    EXPECT_EQ(BackgroundSkins::SkinsListForEnvironments(GameEnvironment::DragonsEvent).size(), 7u);

    grid->ApplyPlatformsSkin(5);
    // A refused skin leaves the current one in place; the same call succeeds once the id is in the
    // bought list.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to apply a platform skin with id(5) but it is not owned."));
    EXPECT_EQ(grid->CurrentPlatformSkinId(), 1);
    grid->AddPlatformSkinToBoughtList(5);
    grid->ApplyPlatformsSkin(5);
    const auto* visuals = grid->ParkingPlatforms[0]->Visuals();
    ASSERT_NE(visuals->GetSprite(), nullptr);
    EXPECT_EQ(visuals->GetSprite()->Name(), "platform_v5");
    EXPECT_NEAR(visuals->GetTransform()->LocalPosition().y, 0.1f, 1e-5f);

    // Called on the cell itself, past the grid's ownership check, so the unknown id reaches the
    // skin lookup.
    grid->ParkingPlatforms[0]->ApplySkin(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not find a platform skin with Id (99)."));
}

TEST_F(VisualsTest, ASavedPlatformSkinTheWorldDoesNotHaveFallsBackToTheFirstWithOneLine) {
    // SetUp has already built a scene. It is torn down before the capture starts, so the error
    // count below covers the second build only.
    scene.reset();
    engine::LogCapture log;
    Build([](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 10;  // 15 cells
        entry.GameEnvironmentOptions->PlatformSkinId = 77;
        // Skin 77 is listed as bought, so ownership cannot be the reason it is rejected; only its
        // absence from the world's table can.
        entry.GameEnvironmentOptions->PlatformSkinsBought = {1, 77};
    });
    const int first = PlatformsSkins::SkinsListForEnvironments(GameEnvironment::Dragons).front().SkinId;
    EXPECT_EQ(grid->CurrentPlatformSkinId(), first);
    for (const auto* cell : grid->ParkingPlatforms) {
        ASSERT_NE(cell->Visuals()->GetSprite(), nullptr);
        EXPECT_EQ(cell->Visuals()->GetSprite()->Name(),
                  PlatformsSkins::Find(GameEnvironment::Dragons, first)->SpriteName);
    }
    // One line for the whole board, not one for each of the 15 cells.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("Saved platform skin id (77) is not a skin of Dragons"));
}

// This skeleton has both "idle" and "animation", so a known name comes back unchanged and an
// unknown one ends at "animation" with a warning.
TEST(SkeletonAnimationsHelperTest, AMissingAnimationFallsBackInOrder) {
    engine::LogCapture log;
    auto data = DragonsBundle().GetSkeletonData("dragon_1");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(SkeletonAnimationsHelper::GetValidAnimationName(data.get(), "idle"), "idle");
    EXPECT_EQ(SkeletonAnimationsHelper::GetValidAnimationName(data.get(), "dance"), "animation");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldn't find animation dance. Will try animation. For " + data->Name()));
}

}  // namespace
}  // namespace game::boardtest
