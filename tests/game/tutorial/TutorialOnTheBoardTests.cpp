#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/content/Localization.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Theme.h"
#include "game/tutorial/GridTutorialBoard.h"
#include "game/ui/MainScreenBuilder.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::testing::PointerDriver;

// The board and the player state are built before the tutorial's canvas, so
// they talk to it through this until it exists.
class TutorialRelay final : public IBoardTutorial, public ITutorialState {
public:
    TutorialManager* target = nullptr;
    bool IsStepFinished(TutorialSteps step) const override { return target && target->IsStepFinished(step); }
    void GameItemStartFly(GameItem& item) override {
        if (target) target->GameItemStartFly(item);
    }
    void GameItemStopFly(GameItem& item) override {
        if (target) target->GameItemStopFly(item);
    }
    void LootBoxOpened(GameItem& item) override {
        if (target) target->LootBoxOpened(item);
    }
    bool AllTutorialsFinished() const override { return target && target->AllTutorialsFinished(); }
    void GameItemMerged(IGameItemInfo& item) override {
        if (target) target->GameItemMerged(item);
    }
};

// The real board over the dragon bundle with the real tutorial on top, loaded
// first of all as the game loop does; the player only taps and drags.
class TutorialOnTheBoard : public boardtest::BoardTest {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        boardTutorial = &relay;
        economyTutorial = &relay;
        localization.AddLanguagesFrom(boardtest::DragonsBundle());
        localization.SetLanguage("English");
    }

    // Builds the scene over a fresh save whose tutorial is finished up to `finishedOrder`.
    void Start(int finishedOrder = 0, int playerLevel = 0) {
        loadBeforePlayer = [this, finishedOrder](GameSaveDtoV2& save) {
            save.TutorialV2StepsList = TutorialManager().GetCompletelyFinishedTutorialList();
            save.TutorialV2StepsList.resize(finishedOrder);
            theme = Theme::Make(boardtest::DragonsBundle().GetAtlas("MainUiItems"),
                                boardtest::DragonsBundle().GetFont("DejaVuSans"),
                                boardtest::DragonsBundle().GetFont("DejaVuSans-Bold"), &localization);
            if (withMainScreen) {
                // The pictures show the guide as a player meets it: over the head-up display.
                engine::Scene::ActivationBatch batch(*scene);
                MainScreenBuilder::Collaborators screenParts;
                screenParts.PlayerInfo = &player;
                screenParts.Configs = &configs;
                screenParts.Look = &theme;
                screenParts.Clock = &clock;
                mainScreen = MainScreenBuilder::Build(*scene, screenParts);
            }
            canvas = TutorialCanvasBuilder::Build(*scene, theme);
            view = std::make_unique<GridTutorialBoard>(*grid);
            TutorialStepCollaborators steps;
            steps.Board = view.get();
            steps.BuyButton = scene->Find("BoardCanvas/BuyButton/Button")->GetComponent<engine::Button>();
            steps.OnNewGameItemBought = &player.OnNewGameItemBought;
            steps.PlayerInfo = &player;
            steps.GameItemLevelsCount = static_cast<int>(configs.GetGameItemsDto().GameItems.size());
            TutorialStepHandlersBuilder::Build(canvas, steps);
            canvas.Manager->Construct(&saves->OnNeedToSave, &loaded, &analytics, canvas.TalkingPerson);
            canvas.TalkingPerson->Board = view.get();
            canvas.Tips->Init(*canvas.Manager, *view, onShowTipsStart, onShowTipsStop, steps.GameItemLevelsCount);
            canvas.Tips->BuyGameItemButton = steps.BuyButton;
            relay.target = canvas.Manager;
            canvas.Manager->LoadGameData(save);
        };
        loaded.loaded = false;
        if (playerLevel > 0) Build([playerLevel](PlayerInfoSaveEntryDtoV2& entry) { entry.Level = playerLevel; });
        else Build();
        loaded.loaded = true;
        Step(0.2f);
    }

    TutorialSteps Running() const {
        const auto it = canvas.Manager->TutorialStepsOrder.find(canvas.Manager->LatestFinishedStep() + 1);
        return it == canvas.Manager->TutorialStepsOrder.end() ? TutorialSteps::Unknown : it->second;
    }
    PointerDriver Finger() { return PointerDriver(Events()); }
    engine::GameObject& BuyButton() { return *scene->Find("BoardCanvas/BuyButton/Button"); }
    GameItem* FirstClosedBox() const {
        for (GameItem* item : grid->GameItems()) {
            if (!item->IsLootBoxOpened()) return item;
        }
        return nullptr;
    }
    // Drags the first creature of `level` onto the second one.
    void DragPairOfLevel(int level) {
        std::vector<GameItem*> pair;
        for (ParkingPlatform* cell : grid->ParkingPlatforms) {
            if (cell->ParkedItem() && cell->ParkedItem()->Level == level) pair.push_back(cell->ParkedItem());
        }
        ASSERT_GE(pair.size(), 2u);
        ASSERT_TRUE(Finger().DragObject(*pair[1]->GetGameObject(), ScreenOf(*pair[0]->CurrentParkingPlatform())));
        Step(0.6f);
    }
    // Buys the offered creature through the framed button and, with `open`, taps its box open.
    void BuyAndOpen(bool open = true) {
        ASSERT_TRUE(Finger().TapObject(BuyButton()));
        Step(1.0f);
        if (!open) return;
        GameItem* box = FirstClosedBox();
        ASSERT_NE(box, nullptr) << "the bought creature waits in its box";
        ASSERT_TRUE(Finger().TapObject(*box->GetGameObject()));
        Step(0.3f);
        EXPECT_TRUE(box->IsLootBoxOpened());
    }
    void TapTheBubble() {
        ASSERT_TRUE(canvas.TalkingPerson->IsOpen()) << TutorialStepName(Running());
        Finger().Tap({540.0f, 1500.0f});
        Step(0.1f);
    }

    engine::LogCapture log;
    // Whether Start builds the main screen too (the screenshots), and what it built.
    bool withMainScreen = false;
    Theme theme;
    MainScreenBuilder::MainScreen mainScreen;
    TutorialRelay relay;
    engine::Localization localization;
    TutorialCanvas canvas;
    std::unique_ptr<GridTutorialBoard> view;
    FakeGameLoadState loaded;
    RecordingTutorialAnalytics analytics;
    engine::Event<> onShowTipsStart;
    engine::Event<> onShowTipsStop;
};

// Renders the scene as the player sees it now into the build's screenshot
// folder and reads it back; the number of distinct colours it shows.
void RenderAt(engine::Scene& scene, engine::PixelSize size) {
    auto backend = engine::SdlRenderBackend::Headless(size);
    ASSERT_NE(backend, nullptr);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(scene);
}

std::size_t Screenshot(engine::Scene& scene, const char* fileName) {
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    if (!backend) return 0;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(scene);
    backend->Present();
    const auto folder = std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / fileName;
    if (!backend->SaveScreenshot(path.string())) return 0;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = engine::ImageCodec::Decode(png, path.string());
    if (!image) return 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image->height; y += 3)
        for (int x = 0; x < image->width; x += 3) {
            const auto c = image->At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return colours.size();
}

// A fresh player goes through the first eighteen steps with taps and drags;
// the free boxes of the board start only afterwards.
TEST_F(TutorialOnTheBoard, AFreshPlayerPlaysTheFirstEighteenStepsByTouchAlone) {
    Start();
    EXPECT_EQ(Running(), TutorialSteps::TalkingPerson1);
    TapTheBubble();
    TapTheBubble();

    for (TutorialSteps buy : {TutorialSteps::GameItemBuy1, TutorialSteps::GameItemBuy2}) {
        ASSERT_EQ(Running(), buy);
        EXPECT_TRUE(canvas.DarkPanel->IsShown());
        // Around the button everything is dark: a tap beside it does nothing.
        const engine::Vector2 button = *PointerDriver::ScreenCenterOf(BuyButton());
        Finger().Tap({button.x, button.y - 400.0f});
        EXPECT_EQ(Running(), buy);
        BuyAndOpen();
    }
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson3);
    TapTheBubble();

    ASSERT_EQ(Running(), TutorialSteps::GameItemMerge1);
    DragPairOfLevel(1);
    // No new-creature window in this scene: its step passes, and so do orders 10 and 11.
    ASSERT_EQ(Running(), TutorialSteps::FreeLootBoxDropAndTap1);
    GameItem* gift = FirstClosedBox();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Level, 2);
    Step(1.0f);
    ASSERT_TRUE(Finger().TapObject(*gift->GetGameObject()));
    Step(0.3f);

    ASSERT_EQ(Running(), TutorialSteps::GameItemMerge2);
    DragPairOfLevel(2);
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson6);
    EXPECT_TRUE(canvas.Manager->IsStepFinished(TutorialSteps::GameItemStartFly2));
    // The speed boost's line waits for level 3 (its window's crystal button
    // asks for it); the next window that closes after the level tests again.
    EXPECT_FALSE(canvas.TalkingPerson->IsOpen());
    while (player.PlayerLevel() < 3) player.AddExperience(10);
    canvas.Manager->NewGameItemMergedWindowClosed();
    TapTheBubble();
    EXPECT_EQ(Running(), TutorialSteps::SpeedBoostOpen1) << "the later steps come with their windows";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No handler for tutorial step SpeedBoostOpen1"));
    EXPECT_THAT(analytics.journal, ::testing::Contains("step CloseNewGameItemMergedWindow2"));

    ASSERT_EQ(Occupied(), 1);
    for (int second = 0; second < 30; ++second) {
        clock.Advance(engine::TimeSpan::FromSeconds(1.0));
        Step(1.0f);
    }
    EXPECT_GT(Occupied(), 1) << "free boxes drop in once the tutorial lets them";
}

// The bubble and its "Tap to continue" once covered the board's bottom row: they keep below the
// lowest cell of the board, small (a new player's six cells) or full (fifteen), on a tall phone too.
TEST_F(TutorialOnTheBoard, TheSpeechBubbleAndItsHintHideNoCell) {
    const struct {
        int level;
        engine::PixelSize screen;
    } cases[] = {{1, {1080, 1920}}, {10, {1080, 1920}}, {10, {1080, 2400}}, {1, {720, 1280}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.screen.width << "x" << c.screen.height);
        Start(0, c.level);
        ASSERT_EQ(Running(), TutorialSteps::TalkingPerson1);
        ASSERT_TRUE(canvas.TalkingPerson->IsOpen());
        // Rendering tells the canvases and the camera the screen's size; the pop-in ends.
        RenderAt(*scene, c.screen);
        Step(0.4f);
        RenderAt(*scene, c.screen);
        float lowestCell = 0.0f;  // screen pixels, y down
        for (const TutorialBoardCell& cell : view->ParkingPlatforms()) {
            lowestCell = std::max({lowestCell, ScreenOf(cell.Bounds.Min()).y, ScreenOf(cell.Bounds.Max()).y});
        }
        ASSERT_GT(lowestCell, 0.0f);
        for (const engine::RectTransform* piece : {canvas.TalkingPerson->Bubble, canvas.TalkingPerson->TapHint}) {
            const engine::Canvas* own = engine::Canvas::Of(piece->GetGameObject());
            const auto corners = piece->GetWorldCorners();
            const float a = own->CanvasToScreen({corners[0].x, corners[0].y}, nullptr).y;
            const float b = own->CanvasToScreen({corners[2].x, corners[2].y}, nullptr).y;
            EXPECT_GE(std::min(a, b), lowestCell) << piece->GetGameObject()->Name();
            EXPECT_LE(std::max(a, b), static_cast<float>(c.screen.height)) << piece->GetGameObject()->Name();
        }
    }
}

// What the guide looks like at four moments: the first line, the framed buy
// button, the hand on the first box, and an idle merge tip afterwards.
TEST_F(TutorialOnTheBoard, ScreenshotsOfTheGuide) {
    withMainScreen = true;
    Start();
    Step(0.3f);  // the character has popped in
    EXPECT_GT(Screenshot(*scene, "tutorial_talking_person.png"), 500u);
    TapTheBubble();
    TapTheBubble();
    Step(0.85f * 2);  // the hand's pulse is back at full strength
    EXPECT_GT(Screenshot(*scene, "tutorial_focus_buy_button.png"), 300u);
    ASSERT_TRUE(Finger().TapObject(BuyButton()));
    Step(0.85f * 2);
    ASSERT_EQ(Running(), TutorialSteps::LootBoxTap1);
    EXPECT_GT(Screenshot(*scene, "tutorial_hand_on_loot_box.png"), 300u);

}

TEST_F(TutorialOnTheBoard, ScreenshotOfAnIdleTip) {
    withMainScreen = true;
    Start(18);
    Put(0, 2);
    Put(1, 5);
    Put(2, 3);
    Put(4, 3);
    Put(5, 1);
    onShowTipsStart.Raise();
    Step(0.6f);
    ASSERT_TRUE(canvas.Tips->TipsActive());
    EXPECT_GT(Screenshot(*scene, "tutorial_idle_tip.png"), 500u);
}

}  // namespace
}  // namespace game::testing
