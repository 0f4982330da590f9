/*
 * Feeds finger drags, wheel notches and scrollbar values to one vertical scroll view and reads the
 * result as the anchored y of its content. The fixture builds a viewport and a longer content that
 * can travel 2000 units. Drags go through the simulated pointer, while motion over time comes from
 * stepping the scroll view directly by 1/60 s. Most tests set a movement type, act, let the view
 * settle and compare y with the ends of the range.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

using uitest::UiTestScene;

// A 1000-unit tall viewport at the bottom of the screen with a 3000-unit
// tall content anchored to its top (a list that reads from the top).
struct ScrollFixture : ::testing::Test {
    // Members are initialized in declaration order and the ones below are built from earlier ones,
    // so the scene has to stay first.
    UiTestScene ui;
    GameObject* viewObject = UiTestScene::Panel(*ui.canvasObject, "Scroll", 0.0f, 0.0f, 1080.0f, 1000.0f);
    ScrollRect* scroll = viewObject->AddComponent<ScrollRect>();
    GameObject* contentObject = viewObject->CreateChild<RectTransform>("Content");
    RectTransform& content = static_cast<RectTransform&>(contentObject->GetTransform());

    ScrollFixture() {
        // With anchors and pivot on the top edge, y is 0 when the tops of content and viewport
        // meet, and it grows as the content moves up. The width delta of 0 makes the content as
        // wide as the viewport.
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0.0f, 3000.0f});
        content.SetAnchoredPosition({});
        scroll->SetContent(&content);
        scroll->SetHorizontal(false);
    }

    // Drag by `dy` canvas units (positive: finger moves up, content scrolls up).
    void DragBy(float dy, bool release = true) {
        // Screen y runs down, so this is pixel row 1920 - 500 = 1420 and a positive dy is
        // subtracted: DragBy(300) ends at row 1120.
        const Vector2 from = UiTestScene::Screen(540.0f, 500.0f);
        ui.pointer.Down(from);
        // Ten moves with a motion step after each give the finger a speed instead of one jump. For
        // 300 units that is 30 per 1/60 s, or 1800 units a second.
        for (int i = 1; i <= 10; ++i) {
            ui.pointer.Move({from.x, from.y - dy * i / 10.0f});
            scroll->StepMotion(1.0f / 60.0f);
        }
        if (release) ui.pointer.Up({from.x, from.y - dy});
    }
    // The step count is cut to a whole number: 0.1 s gives 6 steps, and less than 1/60 s gives
    // none.
    void Settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) scroll->StepMotion(1.0f / 60.0f);
    }
    float Y() const { return content.AnchoredPosition().y; }
};

struct ClampCase {
    const char* name;
    float drag;
    float expectedY;
};

class ClampedDrag : public ScrollFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampedDrag, StopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the release adds no coasting, so y depends on the finger and the limits
    // alone.
    scroll->SetInertia(false);
    DragBy(GetParam().drag);
    EXPECT_NEAR(Y(), GetParam().expectedY, 1e-3f);
    Settle(1.0f);
    EXPECT_NEAR(Y(), GetParam().expectedY, 1e-3f);
}

// The content can move up by at most 3000 - 1000 units.
INSTANTIATE_TEST_SUITE_P(Drags, ClampedDrag,
                         ::testing::Values(ClampCase{"Inside", 500.0f, 500.0f},
                                           ClampCase{"PastTheBottomEnd", 2600.0f, 2000.0f},
                                           ClampCase{"PastTheTop", -400.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollFixture, ElasticStretchesWithResistanceAndSpringsBack) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    DragBy(-400.0f, false);
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -400.0f);  // rubber band: less than the finger moved
    // Row 1820 is where the drag of -400 from row 1420 ended, so the release itself moves nothing.
    ui.pointer.Up(UiTestScene::Screen(540.0f, 100.0f));
    Settle(2.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollFixture, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragBy(300.0f);
    const float released = Y();
    ASSERT_GT(scroll->Velocity().y, 0.0f);
    // Two equal windows of 6 steps are compared: the second must cover less distance than the
    // first.
    Settle(0.1f);
    const float early = Y() - released;
    Settle(0.1f);
    const float late = Y() - released - early;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(late, early);
    Settle(10.0f);
    // The speed has to reach exactly zero, not just a small value.
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(Y(), 2000.0f);
}

TEST_F(ScrollFixture, NormalizedPositionAndScrollbarFollowTheContent) {
    GameObject* barObject = UiTestScene::Panel(*ui.canvasObject, "Bar", 1040.0f, 0.0f, 40.0f, 1000.0f);
    GameObject* handle = UiTestScene::Panel(*barObject, "Handle", 0.0f, 0.0f, 0.0f, 0.0f);
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetHandleRect(&static_cast<RectTransform&>(handle->GetTransform()));
    scroll->SetVerticalScrollbar(bar);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    EXPECT_NEAR(bar->Size(), 1.0f / 3.0f, 1e-4f);
    // Position 0 is the bottom end, so y takes the full range of 2000 and the bar follows to 0.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 2000.0f, 1e-3f);
    EXPECT_NEAR(bar->Value(), 0.0f, 1e-4f);
    // The link also works from the bar to the view: (1 - 0.5) * 2000 = 1000.
    bar->SetValue(0.5f);
    EXPECT_NEAR(Y(), 1000.0f, 1e-3f);
}

TEST_F(ScrollFixture, ShortContentStaysAtItsPivotEdge) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // 400 units fit into the 1000-unit viewport, so there is no range to scroll and the drag must
    // leave y at 0.
    content.SetSizeDelta({0.0f, 400.0f});
    DragBy(300.0f);
    Settle(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct WheelCase {
    const char* name;
    float startY;
    float notches;  // > 0 away from the user
    float expectedY;
};

// The wheel scrolls the view under the mouse, a notch at a time, and stops at both ends.
TEST_F(ScrollFixture, TheMouseWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    // One notch moves 120 units against its sign: from 600, two notches away give 600 - 240 = 360.
    // From 1900, five towards the user would give 2500 and stop at 2000.
    scroll->SetScrollSensitivity(120.0f);
    const WheelCase cases[] = {
        {"towards the user shows what lies below", 0.0f, -1.0f, 120.0f},
        {"away from the user shows what lies above", 600.0f, 2.0f, 360.0f},
        {"never above the top", 0.0f, 3.0f, 0.0f},
        {"never below the bottom", 1900.0f, -5.0f, 2000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so each sets its own start.
        content.SetAnchoredPosition({0.0f, c.startY});
        EXPECT_TRUE(ui.events->ProcessScroll(UiTestScene::Screen(540.0f, 500.0f), {0.0f, c.notches}));
        EXPECT_NEAR(Y(), c.expectedY, 1e-3f);
    }
    content.SetAnchoredPosition({});
    // Canvas y 1500 lies above the viewport's top edge at 1000, so nothing takes the scroll and y
    // stays put.
    EXPECT_FALSE(ui.events->ProcessScroll(UiTestScene::Screen(540.0f, 1500.0f), {0.0f, -1.0f})) << "not over the view";
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
