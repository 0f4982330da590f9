/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and that
 * they stay consistent when the parent or the local position changes. Tests set values on a child
 * of one fixed parent and read its corners back right away, with no layout call in between.
 * Expected numbers follow from the parent's span of -500 to 500 by -250 to 250, unless a test
 * changes the parent first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The cast is unchecked, so the object must have been created with a RectTransform, as the
// fixture's objects are.
RectTransform& RectOf(GameObject* object) { return static_cast<RectTransform&>(object->GetTransform()); }

// A 1000x500 parent centred on the origin, so parent space is easy to read.
struct AnchorFixture : ::testing::Test {
    Scene scene;
    GameObject* parent = scene.CreateGameObject<RectTransform>("Parent");
    GameObject* child = parent->CreateChild<RectTransform>("Child");
    AnchorFixture() { RectOf(parent).SetSizeDelta({1000.0f, 500.0f}); }

    // The child's rectangle in parent space (min corner and size).
    Rect InParent() const {
        // Corners 0 and 2 are the minimum and maximum. World corners equal parent space only while
        // the parent sits at the origin, unscaled and with a centred pivot, so tests that change
        // this read positions directly.
        const auto corners = RectOf(child).GetWorldCorners();
        return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in parent space; the parent spans (-500, -250) .. (500, 250)
};

class AnchorModel : public AnchorFixture, public ::testing::WithParamInterface<AnchorCase> {};

// Size is the anchor span times the parent size plus the size delta: StretchWithMargins gives 1000
// - 40 = 960 by 500 - 20 = 480.
TEST_P(AnchorModel, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    RectTransform& rect = RectOf(child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    const Rect r = InParent();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    EXPECT_NEAR(rect.GetRect().width, c.expected.width, 1e-3f);
}

// The anchored position leads from the anchor to the pivot. For TopLeftCorner the anchor is (-500,
// 250), so the pivot lands on (-490, 240); as the pivot is the top left corner and the height is
// 100, the minimum y is 140.
INSTANTIATE_TEST_SUITE_P(
    TypicalSets, AnchorModel,
    ::testing::Values(
        AnchorCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50, 200, 100}},
        AnchorCase{"CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}, {-70, -70, 200, 100}},
        AnchorCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {-490, 140, 200, 100}},
        AnchorCase{"BottomRightPivotCentre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 50}, {200, 100}, {-500 + 1000 - 200, -250, 200, 100}},
        AnchorCase{"StretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-500, -250, 1000, 500}},
        AnchorCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-480, -240, 960, 480}},
        AnchorCase{"StretchWidthTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {-500, 170, 1000, 80}},
        AnchorCase{"LeftThirdColumn", {0, 0}, {0.333333f, 1}, {0, 0}, {0, 0}, {0, 0}, {-500, -250, 333.333f, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnchorFixture, OffsetsRoundTripAndMoveOnlyTheirEdge) {
    RectTransform& rect = RectOf(child);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({10.0f, 20.0f});
    rect.SetOffsetMax({-30.0f, -40.0f});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30.0f, -40.0f}));
    // Each offset is measured from its own anchor corner: -500 + 10 = -490 on the left and 500 -
    // 30 = 470 on the right. Setting the second must leave the first unchanged.
    const Rect r = InParent();
    EXPECT_NEAR(r.XMin(), -490.0f, 1e-3f);
    EXPECT_NEAR(r.YMin(), -230.0f, 1e-3f);
    EXPECT_NEAR(r.XMax(), 470.0f, 1e-3f);
    EXPECT_NEAR(r.YMax(), 210.0f, 1e-3f);

    // The focus panel's side strip: anchored between two fractions, offset by half a hole.
    rect.SetAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({-53.0f, 0.0f});
    const Rect strip = InParent();
    EXPECT_NEAR(strip.XMin(), -500.0f, 1e-3f);
    EXPECT_NEAR(strip.XMax(), -500.0f + 400.0f - 53.0f, 1e-3f);
    EXPECT_NEAR(strip.height, 500.0f, 1e-3f);
}

TEST_F(AnchorFixture, ParentResizeMovesAnchoredChildrenAndStretchesStretchedOnes) {
    GameObject* stretched = parent->CreateChild<RectTransform>("Stretched");
    RectOf(stretched).StretchToParent();
    RectTransform& corner = RectOf(child);
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetSizeDelta({50.0f, 50.0f});
    corner.SetAnchoredPosition({-25.0f, -25.0f});

    // The parent now spans -200 to 200 by -100 to 100. The corner child's centre goes to (175,
    // 75), and half its size of 50 brings its edges to 200 and 100.
    RectOf(parent).SetSizeDelta({400.0f, 200.0f});
    EXPECT_EQ(RectOf(stretched).Size(), (Vector2{400.0f, 200.0f}));
    const Rect r = InParent();
    EXPECT_NEAR(r.XMax(), 200.0f, 1e-3f);  // still in the top-right corner
    EXPECT_NEAR(r.YMax(), 100.0f, 1e-3f);
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-25.0f, -25.0f}));
}

TEST_F(AnchorFixture, MovingTheLocalPositionUpdatesTheAnchoredPosition) {
    RectTransform& rect = RectOf(child);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({100.0f, 100.0f});
    // A tween moves the local position; the anchored position must follow or the next resize snaps it back.
    rect.SetLocalPosition({-300.0f, -100.0f, 0.0f});
    // The anchor is the parent's lower left corner, (-500, -250), so the local position (-300,
    // -100) is (200, 150) away from it.
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{200.0f, 150.0f}));
    RectOf(parent).SetSizeDelta({1000.0f, 500.0f});
    EXPECT_EQ(rect.LocalPosition(), (Vector3{-300.0f, -100.0f, 0.0f}));
}

TEST_F(AnchorFixture, NewChildStartsOnItsAnchorPoint) {
    RectOf(parent).SetPivot({0.0f, 0.0f});  // parent rect now spans (0, 0) .. (1000, 500)
    GameObject* fresh = parent->CreateChild<RectTransform>("Fresh");
    RectTransform& rect = RectOf(fresh);
    // Default anchors are centred, so the new child starts at half of 1000 by 500, not at the
    // parent's pivot.
    EXPECT_EQ(rect.LocalPosition(), (Vector3{500.0f, 250.0f, 0.0f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, 0.0f}));
    rect.SetSizeDelta({10.0f, 10.0f});  // any later layout keeps it there
    EXPECT_EQ(rect.LocalPosition(), (Vector3{500.0f, 250.0f, 0.0f}));
}

TEST_F(AnchorFixture, WorldCornersFollowScaleOfTheParents) {
    RectOf(parent).SetLocalScale({2.0f, 2.0f, 1.0f});
    RectOf(parent).SetLocalPosition({540.0f, 960.0f, 0.0f});
    RectTransform& rect = RectOf(child);
    rect.SetSizeDelta({95.0f, 35.0f});
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 190.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 70.0f, 1e-3f);
    // The parent's scale doubles the width of 95 to 190, and half of that lies on each side of the
    // centre at 540. The point 96 to the right is therefore just outside.
    EXPECT_NEAR(corners[0].x, 540.0f - 95.0f, 1e-3f);
    EXPECT_TRUE(rect.ContainsWorldPoint({540.0f, 960.0f}));
    EXPECT_FALSE(rect.ContainsWorldPoint({540.0f + 96.0f, 960.0f}));
}

// SetSizeWithCurrentAnchors: the rectangle ends up exactly `size` long on one axis,
// whatever its anchors span, and keeps its pivot point where it was.
struct SizeCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    int axis;
    float size;
    Rect expected;  // in parent space; the parent spans (-500, -250) .. (500, 250)
};

class SizeWithAnchors : public AnchorFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeWithAnchors, GivesTheExactSizeAroundThePivot) {
    const SizeCase& c = GetParam();
    RectTransform& rect = RectOf(child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    // Gives a known size before the call; the untouched axis must keep it. On a stretched axis
    // this is 1000 + 100 = 1100, so reaching 300 takes a size delta of -700.
    rect.SetSizeDelta({100.0f, 100.0f});
    rect.SetSizeWithCurrentAnchors(c.axis, c.size);
    const Rect r = InParent();
    EXPECT_NEAR(c.axis == 0 ? r.width : r.height, c.size, 1e-3f);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // A later parent resize keeps a fixed-anchor size and stretches a stretched one.
    RectOf(parent).SetSizeDelta({2000.0f, 1000.0f});
    // The parent grows by 1000 by 500, and the child takes the share its anchors span: 0 when they
    // coincide, all of it when they stretch, so 300 becomes 1300.
    const float stretch = c.axis == 0 ? (c.anchorMax.x - c.anchorMin.x) * 1000.0f
                                      : (c.anchorMax.y - c.anchorMin.y) * 500.0f;
    EXPECT_NEAR(c.axis == 0 ? InParent().width : InParent().height, c.size + stretch, 1e-3f);
}

// The pivot decides which edge stays. With a left pivot at 0 the rectangle runs from 0 to 300;
// with a top pivot at 250 a height of 200 starts at y = 50.
INSTANTIATE_TEST_SUITE_P(
    Axes, SizeWithAnchors,
    ::testing::Values(
        SizeCase{"FixedCentredWidth", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 300.0f, {-150, -50, 300, 100}},
        SizeCase{"FixedCentredHeight", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1, 40.0f, {-50, -20, 100, 40}},
        SizeCase{"FixedLeftPivotGrowsRight", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, 0, 300.0f, {0, -50, 300, 100}},
        SizeCase{"StretchedWidthBecomesExact", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, 0, 300.0f, {-150, -50, 300, 100}},
        SizeCase{"StretchedHeightTopPivot", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, 1, 200.0f, {-50, 50, 100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
