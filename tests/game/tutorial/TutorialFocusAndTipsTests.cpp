/*
 * Checks where the tutorial's dark panel puts its hole and when the idle tips show the hand
 * cursor. The panel tests hand it a target object or world bounds, then compare the anchors and
 * offsets of its centre and four dark rectangles with worked-out values. The tip tests load a
 * number of finished steps, fill a fake board, raise the idle event and follow the cursor over
 * simulated seconds. Steps and tips share one cursor, so the tests also settle which of them may
 * move or hide it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Vector2;

TEST(TutorialDarkPanelRounding, RoundsUpToAnEvenWholeSize) {
    struct Case {
        float in, out;
    };
    for (const auto& c : {Case{101.2f, 102.0f}, Case{102.0f, 102.0f}, Case{100.5f, 102.0f}, Case{0.0f, 0.0f},
                          Case{104.5f, 106.0f}, Case{38.5f, 40.0f}}) {
        EXPECT_EQ(TutorialDarkPanelHandler::RoundHoleSize({c.in, c.in}).x, c.out) << c.in;
    }
}

class TutorialFocusTest : public ::testing::Test, public TutorialWorld {
protected:
    TutorialDarkPanelHandler& Panel() { return *canvas.DarkPanel; }
    static engine::RectTransform& RectOf(engine::Image* image) { return *image->GetRectTransform(); }
};

// A target of 95 x 35 units on a canvas scaled by 2 spans 190 x 70 pixels:
// the hole is 104.5 x 38.5 units, rounded to 106 x 40, and the four dark
// rectangles meet its edges.
TEST_F(TutorialFocusTest, TheHoleFitsTheTargetAndTheDarkRectanglesSurroundIt) {
    // The target sits on a canvas of its own, so the panel has to carry its place over from one
    // canvas to another.
    engine::GameObject* hud = scene.CreateGameObject<engine::RectTransform>("Scaled");
    auto* hudCanvas = hud->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay, 0);
    engine::GameObject* target = hud->CreateChild<engine::RectTransform>("Target");
    target->AddComponent<engine::Image>();
    Rect(target).SetSizeDelta({190.0f, 70.0f});  // canvas units of an unscaled canvas are pixels
    Rect(target).SetAnchoredPosition({-270.0f, 480.0f});
    ASSERT_EQ(hudCanvas->ScaleFactor(), 1.0f);

    // The tutorial canvas at scale 2 (a 2160 x 3840 screen for the same 1080 x 1920 reference).
    auto* tutorialCanvas = canvas.Root->GetComponent<engine::Canvas>();
    tutorialCanvas->SetScreenSize({2160, 3840});
    // Both canvases must get the same screen size, or the target's pixels and the panel's would
    // not describe the same screen.
    hudCanvas->SetScreenSize({2160, 3840});
    ASSERT_FLOAT_EQ(tutorialCanvas->ScaleFactor(), 2.0f);
    Panel().Show();
    Panel().SetUpFromTarget(target);

    // In tutorial units the target is 190 / 2 = 95 by 70 / 2 = 35; a tenth more gives 104.5 by
    // 38.5 before rounding.
    EXPECT_EQ(RectOf(Panel().Center).SizeDelta(), (Vector2{106.0f, 40.0f}));
    const Vector2 a = RectOf(Panel().Center).AnchorMin();
    // The target's centre is at (1080 - 270, 1920 + 480) of 2160 x 3840, y up.
    EXPECT_FLOAT_EQ(a.x, 810.0f / 2160.0f);
    EXPECT_FLOAT_EQ(a.y, 2400.0f / 3840.0f);
    // The rectangles are anchored at the hole's centre and pushed away by half its size: 106 / 2 =
    // 53 sideways and 40 / 2 = 20 up or down. Left and Right take the full height, Top and Bottom
    // just the width of the hole, so they meet without overlapping.
    EXPECT_EQ(RectOf(Panel().Left).AnchorMax(), (Vector2{a.x, 1.0f}));
    EXPECT_EQ(RectOf(Panel().Left).OffsetMax(), (Vector2{-53.0f, 0.0f}));
    EXPECT_EQ(RectOf(Panel().Right).AnchorMin(), (Vector2{a.x, 0.0f}));
    EXPECT_EQ(RectOf(Panel().Right).OffsetMin(), (Vector2{53.0f, 0.0f}));
    EXPECT_EQ(RectOf(Panel().Top).OffsetMin(), (Vector2{-53.0f, 20.0f}));
    EXPECT_EQ(RectOf(Panel().Bottom).OffsetMax(), (Vector2{53.0f, -20.0f}));

    // Every point of the screen is dark or in the hole, never both.
    const auto inside = [](engine::Image* image, Vector2 p) {
        // The comparison includes the edges, so a point on a shared edge would count twice; the
        // sample points keep clear of the edges.
        const auto c = RectOf(image).GetWorldCorners();
        return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
    };
    for (Vector2 p : {Vector2{405.0f, 1200.0f}, Vector2{200.0f, 1200.0f}, Vector2{405.0f, 1800.0f},
                      Vector2{405.0f, 100.0f}, Vector2{900.0f, 1200.0f}}) {
        const int dark = inside(Panel().Left, p) + inside(Panel().Right, p) + inside(Panel().Top, p) +
                         inside(Panel().Bottom, p);
        EXPECT_EQ(dark + inside(Panel().Center, p), 1) << p.x << "," << p.y;
    }
}

// A target between pixels: the hole moves by under a pixel so that every edge
// of the dark rectangles falls on a whole pixel (the renderer fills each from
// its own position and size, and a shared edge between pixels left a seam).
TEST_F(TutorialFocusTest, TheHoleEdgesFallOnWholePixels) {
    for (Vector2 at : {Vector2{-270.3f, 480.6f}, Vector2{100.5f, -33.25f}, Vector2{0.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        Rect(buyButtonObject).SetAnchoredPosition(at);
        Panel().Show();
        Panel().SetUpFromTarget(buyButtonObject);
        // The size is even, so its half is whole and the edges fall on whole pixels just when the
        // centre does. Moving the centre to the nearest pixel shifts it by half a pixel at most,
        // which is the tolerance used below.
        const Vector2 size = RectOf(Panel().Center).SizeDelta();
        const Vector2 a = RectOf(Panel().Center).AnchorMin();
        for (float edge : {a.x * 1080.0f - size.x / 2.0f, a.x * 1080.0f + size.x / 2.0f, a.y * 1920.0f - size.y / 2.0f,
                           a.y * 1920.0f + size.y / 2.0f}) {
            EXPECT_NEAR(edge, std::round(edge), 0.01f);
        }
        // The pointer's y runs down and the anchor's runs up, hence 1 - a.y in the last check.
        const auto target = engine::testing::PointerDriver::ScreenCenterOf(*buyButtonObject);
        ASSERT_TRUE(target);
        EXPECT_NEAR(a.x * 1080.0f, target->x, 0.5f) << "still on the target";
        EXPECT_NEAR((1.0f - a.y) * 1920.0f, target->y, 0.5f);
    }
}

TEST_F(TutorialFocusTest, ABoxOnTheBoardOrASpriteIsFramedThroughTheMainCamera) {
    Panel().Show();
    // The second vector holds half sizes, so the box is 1 by 2 world units. At 100 pixels a unit
    // that is 100 by 200, and a tenth more gives 110 by 220. The centre lands at 540 + 100 = 640
    // and 960 - 200 = 760, y up.
    Panel().SetUpFromBounds(FocusBounds{{1.0f, -2.0f, 0.0f}, {0.5f, 1.0f, 0.0f}});
    EXPECT_EQ(RectOf(Panel().Center).SizeDelta(), (Vector2{110.0f, 220.0f}));
    EXPECT_FLOAT_EQ(RectOf(Panel().Center).AnchorMin().x, 640.0f / 1080.0f);
    EXPECT_FLOAT_EQ(RectOf(Panel().Center).AnchorMin().y, 760.0f / 1920.0f);

    engine::GameObject* sprite = scene.CreateGameObject("Sprite");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    (void)renderer;
    Panel().SetUpFromTarget(sprite);
    EXPECT_TRUE(Panel().IsShown()) << "a renderer is a target too";
}

TEST_F(TutorialFocusTest, TargetsThatCannotBeFramedAreLoggedAndHideThePanel) {
    Panel().Show();
    engine::GameObject* bare = scene.CreateGameObject("Bare");
    Panel().SetUpFromTarget(bare);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find target object for tutrial focus."));
    EXPECT_FALSE(Panel().IsShown());

    // With both flags off the panel has no source for its hole. Unlike a target that cannot be
    // framed, this logs an error but leaves the screen dark.
    Panel().UseTarget = false;
    Panel().UseBounds = false;
    Panel().Show();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tutorial dark panel is not set to Bounds nor Target. Unexpected behaviour."));
    EXPECT_EQ(RectOf(Panel().Center).SizeDelta(), (Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(Panel().IsShown()) << "a zero hole, still dark";
}

TEST_F(TutorialFocusTest, TheHoleFollowsATargetThatMoves) {
    Panel().Show();
    Panel().SetUpFromTarget(buyButtonObject);
    const float before = RectOf(Panel().Center).AnchorMin().x;
    // On a screen 1080 wide, 216 pixels are 0.2 of the anchor range. The target is not handed over
    // again: one frame is enough for the panel to follow.
    Rect(buyButtonObject).SetAnchoredPosition({216.0f, 200.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(RectOf(Panel().Center).AnchorMin().x, before + 0.2f);
}

class UiTipsTest : public ::testing::Test, public TutorialWorld {
protected:
    // The bin is handed to the tips after wiring, so the discard tip has a place to point at.
    void SetUp() override {
        Wire(false);
        engine::GameObject* trash = scene.CreateGameObject("TrashBin");
        trash->GetTransform().SetPosition({-4.0f, -8.0f, 0.0f});
        canvas.Tips->TrashBin = trash->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.5f, 1.5f});
    }
    void Idle() { onShowTipsStart.Raise(); }
    void Touch() { onShowTipsStop.Raise(); }
    // The bin's world position (-4, -8) at 100 pixels a unit from the screen centre (540, 960),
    // with y turned downwards: 540 - 400 = 140 and 960 + 800 = 1760.
    Vector2 TrashOnScreen() const { return {140.0f, 1760.0f}; }
    // The slide starts fully opaque at one end and must be within 5 pixels of the other after 1.65
    // seconds. A failed ASSERT leaves just this helper, and the calling test carries on.
    void ExpectSlide(Vector2 from, Vector2 to) {
        ASSERT_TRUE(CursorVisible());
        EXPECT_NEAR(CursorAt().x, from.x, 1.0f);
        EXPECT_NEAR(CursorAt().y, from.y, 1.0f);
        EXPECT_FLOAT_EQ(CursorAlpha(), 1.0f);
        Seconds(1.65f);
        EXPECT_NEAR(CursorAt().x, to.x, 5.0f);
        EXPECT_NEAR(CursorAt().y, to.y, 5.0f);
    }
};

TEST_F(UiTipsTest, TheMergeTipSlidesBetweenTheFirstPairOfALevel) {
    LoadFinishedUpTo(17);
    // Cells 0 and 2 hold level 3, cells 1 and 3 level 5. The first pair wins, and the hand goes
    // from its later cell to its earlier one.
    board.Fill({3, 5, 3, 5});
    Idle();
    EXPECT_TRUE(canvas.Tips->TipsActive());
    ExpectSlide(CellOnScreen(2), CellOnScreen(0));
    Touch();
    EXPECT_FALSE(CursorVisible());
    EXPECT_FALSE(canvas.Tips->TipsActive());
}

TEST_F(UiTipsTest, AFullBoardWithNothingToMergeSuggestsDiscardingTheLowestCreature) {
    LoadFinishedUpTo(17);
    // Three cells, all taken and without a pair, leave neither a merge nor a free cell. Level 2 in
    // cell 1 is the lowest, so the hand starts there.
    board = FakeBoard(3);
    board.Fill({4, 2, 3});
    Idle();
    ExpectSlide(CellOnScreen(1), TrashOnScreen());
}

TEST_F(UiTipsTest, TheBuyTipPulsesOnTheButtonOnlyWhileTheTutorialRuns) {
    LoadFinishedUpTo(17);
    // Two different levels rule out the merge tip, which leaves the buy button to suggest.
    board.Fill({1, 2});
    Idle();
    ASSERT_TRUE(CursorVisible());
    EXPECT_FLOAT_EQ(CursorAlpha(), 0.0f) << "fades in from nothing";
    const Vector2 button = *engine::testing::PointerDriver::ScreenCenterOf(*buyButtonObject);
    EXPECT_NEAR(CursorAt().x, button.x, 1.0f);
    EXPECT_NEAR(CursorAt().y, button.y, 1.0f);
    Seconds(0.5f);
    EXPECT_GT(CursorAlpha(), 0.3f);
    Touch();

    buyButton->SetInteractable(false);
    Idle();
    EXPECT_FALSE(CursorVisible()) << "a button that cannot be pressed gets no tip";
    Touch();

    TutorialWorld finished;
    finished.Wire(false);
    // The tips get a working button here, so the missing tip must come from the finished tutorial.
    finished.canvas.Tips->BuyGameItemButton = finished.buyButton;
    finished.LoadFinishedUpTo(34);
    finished.board.Fill({1, 2});
    finished.onShowTipsStart.Raise();
    EXPECT_FALSE(finished.CursorVisible()) << "after the tutorial a free cell alone is no tip";
}

TEST_F(UiTipsTest, NoTipBeforeTheFreeBoxesStartNorWhileAStepUsesTheHand) {
    // The pair would give a merge tip later on, so the early step is what holds it back.
    board.Fill({1, 1});
    LoadFinishedUpTo(15);
    Idle();
    // Six seconds take in one of the repeated checks, which come 5 seconds apart.
    Seconds(6.0f);
    EXPECT_FALSE(CursorVisible()) << "the tutorial is still at its first steps";

    TutorialWorld pointing;
    pointing.Wire(false);
    pointing.LoadFinishedUpTo(17);
    pointing.board.Fill({1, 1});
    // Pulse stands in for a running step that holds the hand; the pair on the board must not win
    // it away.
    engine::Tween stepTween = TutorialCursor::Pulse(*pointing.canvas.SwipeCursor, {300.0f, 300.0f}, 1.0f, 0.0f);
    pointing.onShowTipsStart.Raise();
    EXPECT_FALSE(pointing.canvas.Tips->TipsActive());
    // The next touch must not take the hand away from the step.
    pointing.onShowTipsStop.Raise();
    EXPECT_TRUE(pointing.CursorVisible());
    EXPECT_NEAR(pointing.CursorAt().x, 300.0f, 1.0f);

    // A step that starts while a tip shows takes the hand over, and keeps it past the next touch.
    TutorialWorld tipFirst;
    tipFirst.Wire(false);
    tipFirst.LoadFinishedUpTo(17);
    tipFirst.board.Fill({1, 1});
    tipFirst.onShowTipsStart.Raise();
    ASSERT_TRUE(tipFirst.canvas.Tips->TipsActive());
    engine::Tween takeover = TutorialCursor::Pulse(*tipFirst.canvas.SwipeCursor, {300.0f, 300.0f}, 1.0f, 0.0f);
    tipFirst.Seconds(1.0f);
    EXPECT_NEAR(tipFirst.CursorAt().x, 300.0f, 1.0f) << "the tip's slide no longer moves it";
    tipFirst.onShowTipsStop.Raise();
    EXPECT_TRUE(tipFirst.CursorVisible());
}

TEST_F(UiTipsTest, AnIdlePlayerGetsATipOnceThereIsSomethingToShow) {
    LoadFinishedUpTo(17);
    board.Fill({1, 2});
    // Rules out the buy tip as well, so nothing can be shown until the board changes.
    buyButton->SetInteractable(false);
    Idle();
    EXPECT_FALSE(CursorVisible());
    // Puts a second level 1 into cell 2, which makes a pair with cell 0.
    board.Park(2, 1);
    Seconds(4.5f);
    EXPECT_FALSE(CursorVisible()) << "checked again every 5 seconds";
    // 4.5 and 0.6 seconds make 5.1, just past the check, so the slide has barely begun.
    Seconds(0.6f);
    EXPECT_TRUE(canvas.Tips->TipsActive());
    // On its way from the third cell to the first.
    EXPECT_NEAR(CursorAt().y, CellOnScreen(2).y, 1.0f);
    EXPECT_GT(CursorAt().x, CellOnScreen(0).x);
    EXPECT_LE(CursorAt().x, CellOnScreen(2).x);
}

}  // namespace
}  // namespace game::testing
