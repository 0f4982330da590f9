/*
 * Sends pointer input through the event system and checks which object is hit and which events it
 * receives. A raycast collects UI graphics and world colliders under a screen point and sorts them
 * front to back; the first hit, or an ancestor of it with a handler, gets the gesture. Recorder
 * components write their events into a journal that the tests compare. Most tests share a board
 * with a world creature in the middle of the screen and a popup above it that starts switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestScene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

using uitest::UiTestScene;

// Writes every event it gets into a shared journal as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData& data) override {
        // The object under the pointer at release, not the dragged one; there may be none, for
        // which "none" is written.
        const GameObject* target = data.pointerCurrentRaycast.Object();
        Note("end@" + (target ? target->Name() : std::string("none")));
    }

private:
    // Uses the name of the object holding the handler, so an event passed up from a child is
    // logged under the ancestor.
    void Note(const std::string& what) { _journal->push_back(Name() + ":" + what); }
    std::vector<std::string>* _journal;
};

// The board and a popup: a world creature (collider at the centre of the
// screen) under an overlay window.
struct BoardWithPopup : ::testing::Test {
    UiTestScene ui;
    std::vector<std::string> journal;
    GameObject* creature = nullptr;
    GameObject* popup = nullptr;
    GameObject* cell = nullptr;
    // Middle of the 1080 x 1920 screen, where the world origin appears. One world unit is 192
    // pixels, so a collider one unit wide reaches 96 pixels to either side.
    const Vector2 centre{540.0f, 960.0f};

    // The creature sits at the origin and the cell two units to its right, so a ray through the
    // centre misses the cell. The popup spans 340 to 740 by 760 to 1160, which covers the creature
    // completely once it is active.
    BoardWithPopup() {
        creature = ui.scene.CreateGameObject("Creature");
        creature->AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f})->SetSortingOrder(5);
        creature->AddComponent<Recorder>(&journal);
        cell = ui.scene.CreateGameObject("Cell");
        cell->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        cell->AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f})->SetSortingOrder(1);
        popup = UiTestScene::Panel(*ui.canvasObject, "Popup", 340.0f, 760.0f, 400.0f, 400.0f);
        popup->AddComponent<Recorder>(&journal);
        popup->SetActive(false);
    }
};

TEST_F(BoardWithPopup, PopupOverTheWorldObjectTakesTheTap) {
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Creature:down", "Creature:up", "Creature:click"}));

    journal.clear();
    popup->SetActive(true);
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Popup:down", "Popup:up", "Popup:click"}));
    // The raycast still reports the creature behind the popup; only the first hit receives the
    // tap.
    const auto hits = ui.events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object(), popup);
    EXPECT_EQ(hits[1].Object(), creature);
}

TEST_F(BoardWithPopup, CanvasGroupThatBlocksNoRaycastsLetsTheTapThrough) {
    popup->SetActive(true);
    auto* group = ui.canvasObject->AddComponent<CanvasGroup>();
    // The group sits on the canvas object yet affects the popup below it, which stays visible to
    // the scene but no longer stops the ray.
    group->SetBlocksRaycasts(false);
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Creature:down", "Creature:up", "Creature:click"}));

    // A group that ignores its parents takes input again.
    journal.clear();
    popup->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal.front(), "Popup:down");
}

TEST_F(BoardWithPopup, GraphicThatIsNoRaycastTargetIsIgnored) {
    popup->SetActive(true);
    // The popup stays active and keeps its handlers. Only its image leaves the raycast, which is
    // enough for the creature to be hit.
    popup->GetComponent<Image>()->SetRaycastTarget(false);
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal.front(), "Creature:down");
}

// All three panels and the creature lie under the centre, so the order of the hits shows the
// sorting alone.
TEST_F(BoardWithPopup, HigherCanvasSortOrderAndLaterSiblingsAreOnTop) {
    popup->SetActive(true);
    GameObject* front = UiTestScene::MakeCanvas(ui.scene, "FrontCanvas", 10);
    GameObject* tip = UiTestScene::Panel(*front, "Tip", 500.0f, 900.0f, 100.0f, 100.0f);
    GameObject* badge = UiTestScene::Panel(*ui.canvasObject, "Badge", 500.0f, 900.0f, 100.0f, 100.0f);
    auto hits = ui.events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].Object(), tip);     // sort order 10
    EXPECT_EQ(hits[1].Object(), badge);   // later sibling on the sort-order-0 canvas
    EXPECT_EQ(hits[2].Object(), popup);
    EXPECT_EQ(hits[3].Object(), creature);

    front->GetComponent<Canvas>()->SetSortingOrder(-5);
    hits = ui.events->RaycastAll(centre);
    EXPECT_EQ(hits[0].Object(), badge);
    // Order -5 puts the tip behind the panels of the order-0 canvas. The creature's 5 doesn't lift
    // it above the tip, because overlay canvases come before world objects whatever their numbers.
    EXPECT_EQ(hits[2].Object(), tip);
}

TEST_F(BoardWithPopup, WorldObjectsSortBySortingOrderThenHierarchy) {
    // A dragged creature (order 10) over another one (order 5) and over its cell (order 1).
    GameObject* dragged = ui.scene.CreateGameObject("Dragged");
    auto* renderer = dragged->AddComponent<SpriteRenderer>();
    // The order is set on the renderer only; the collider added next is given none of its own.
    renderer->SetSortingOrder(10);
    dragged->AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
    // Moves the cell from two units away to the centre, so that three colliders overlap there.
    cell->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto hits = ui.events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object(), dragged);  // order from its sprite renderer
    EXPECT_EQ(hits[1].Object(), creature);
    EXPECT_EQ(hits[2].Object(), cell);

    renderer->SetSortingOrder(5);  // same order as the creature: the later object is drawn on top
    hits = ui.events->RaycastAll(centre);
    EXPECT_EQ(hits[0].Object(), dragged);
    EXPECT_EQ(hits[1].Object(), creature);
}

// Hits must follow the current state of objects, colliders and canvases and not what was found in
// an earlier raycast, so each switch is followed by a new one.
TEST_F(BoardWithPopup, SwitchedOffAndOnAgainObjectsAreHitAgainAndEqualCanvasesStackInHierarchyOrder) {
    creature->SetActive(false);
    // The popup is inactive at this point, so without the creature nothing is left under the
    // centre.
    EXPECT_TRUE(ui.events->RaycastAll(centre).empty());
    creature->SetActive(true);
    creature->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(ui.events->RaycastAll(centre).empty());
    creature->GetComponent<BoxCollider2D>()->SetEnabled(true);
    ASSERT_EQ(ui.events->RaycastAll(centre).size(), 1u);

    // Two canvases of sort order 0: the later one in the hierarchy is drawn, and hit, on top.
    popup->SetActive(true);
    GameObject* second = UiTestScene::MakeCanvas(ui.scene, "Second", 0);
    GameObject* card = UiTestScene::Panel(*second, "Card", 500.0f, 900.0f, 100.0f, 100.0f);
    EXPECT_EQ(ui.events->RaycastAll(centre).front().Object(), card);
    // Becoming the first sibling puts this canvas before the other in the hierarchy, and the equal
    // sort orders leave that position to decide.
    second->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(ui.events->RaycastAll(centre).front().Object(), popup);
    // Disabling the canvas component takes its panels out of the raycast although the popup object
    // itself stays active.
    ui.canvas->SetEnabled(false);
    EXPECT_EQ(ui.events->RaycastAll(centre).front().Object(), card);
}

TEST_F(BoardWithPopup, WorldCanvasesSortWithWorldObjectsByTheirOrder) {
    // A front world-space canvas (order 1000) and a back one (order -10) around the creature (order 5).
    const auto worldCanvas = [&](const std::string& name, int order) {
        GameObject* object = ui.scene.CreateGameObject<RectTransform>(name);
        auto& rect = static_cast<RectTransform&>(object->GetTransform());
        rect.SetSizeDelta({4.0f, 4.0f});  // world units around the origin
        object->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, order);
        GameObject* panel = object->CreateChild<RectTransform>(name + " Panel");
        static_cast<RectTransform&>(panel->GetTransform()).StretchToParent();
        panel->AddComponent<Image>();
        // Hits name the object with the image, so the tests need the panel and not the canvas
        // around it.
        return panel;
    };
    GameObject* back = worldCanvas("Back", -10);
    GameObject* front = worldCanvas("Front", 1000);
    // All three lie at the origin, so the orders 1000, 5 and -10 alone decide, across canvas
    // panels and colliders alike.
    auto hits = ui.events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object(), front);
    EXPECT_EQ(hits[1].Object(), creature);
    EXPECT_EQ(hits[2].Object(), back);
    // Any overlay canvas is above the whole world pass.
    popup->SetActive(true);
    // The popup's canvas has order 0 and still comes before the world canvas of order 1000.
    EXPECT_EQ(ui.events->RaycastAll(centre).front().Object(), popup);
    // 3.2 units to the right is beyond the 4-unit panels and the cell (1.5 .. 2.5).
    EXPECT_TRUE(ui.events->RaycastAll({540.0f + 3.2f * 192.0f, 960.0f}).empty());
}

// The event system lives in the active scene, yet its raycasts must also find what has been moved
// to the persistent scene.
TEST(EventSystemScenes, ObjectsKeptAcrossLoadsBlockTapsOnTheActiveScene) {
    SceneManager manager;
    std::vector<std::string> journal;
    manager.RegisterScene(0, "Main", [&](Scene& scene) {
        UiTestScene::MakeCamera(scene);
        scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* creature = scene.CreateGameObject("Creature");
        creature->AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
        creature->AddComponent<Recorder>(&journal);
    });
    manager.LoadScene(0);
    manager.Tick(0.016f);
    Scene* main = manager.ActiveScene();
    ASSERT_NE(main, nullptr);
    EventSystem* events = EventSystem::FindIn(*main);
    testing::PointerDriver pointer(*events);
    pointer.Tap({540.0f, 960.0f});
    // Down, up and click show that the creature is reachable before the curtain exists.
    EXPECT_EQ(journal.size(), 3u);

    // A loading screen in the persistent scene covers everything.
    GameObject* loading = UiTestScene::MakeCanvas(*main, "Loading", 1300);
    UiTestScene::Panel(*loading, "Curtain", 0.0f, 0.0f, 1080.0f, 1920.0f);
    // The canvas is made in the active scene and then moved, as a loading screen kept across a
    // load would be.
    manager.DontDestroyOnLoad(loading);
    journal.clear();
    pointer.Tap({540.0f, 960.0f});
    // The curtain has no handler of its own. The tap ends there all the same and isn't passed on
    // to the creature behind it.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(events->RaycastAll({540.0f, 960.0f}).front().Object()->Name(), "Curtain");
}

TEST_F(BoardWithPopup, NestedCanvasWithOverrideSortingUsesItsOwnOrder) {
    popup->SetActive(true);
    GameObject* higher = UiTestScene::MakeCanvas(ui.scene, "Higher", 10);
    GameObject* mid = UiTestScene::Panel(*higher, "Mid", 500.0f, 900.0f, 100.0f, 100.0f);
    // Under the sort-order-0 canvas, but drawn at 50 on its own.
    GameObject* badgeCanvas = UiTestScene::Panel(*ui.canvasObject, "BadgeCanvas", 0.0f, 0.0f, 1080.0f, 1920.0f, false);
    // The 50 given here has no effect yet: until overriding is switched on, the nested canvas
    // sorts with its parent.
    auto* nested = badgeCanvas->AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 50);
    GameObject* badge = UiTestScene::Panel(*badgeCanvas, "Badge", 500.0f, 900.0f, 100.0f, 100.0f);
    auto hits = ui.events->RaycastAll(centre);
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object(), mid);  // without override the badge shares its parent's order 0
    EXPECT_EQ(hits[1].Object(), badge);
    // Now 50 counts against the 10 of the other canvas, so badge and mid change places, and the
    // popup at order 0 stays behind both.
    nested->SetOverrideSorting(true);
    hits = ui.events->RaycastAll(centre);
    EXPECT_EQ(hits[0].Object(), badge);
    EXPECT_EQ(hits[1].Object(), mid);
    EXPECT_EQ(hits[2].Object(), popup);
}

// The viewport ends at y = 500 while the row spans 400 to 700. At 450 the point lies in both and
// hits; at 650 it lies in the row but outside the mask, so nothing is hit.
TEST_F(BoardWithPopup, MaskClipsHitsOutsideItsRectangle) {
    GameObject* viewport = UiTestScene::Panel(*ui.canvasObject, "Viewport", 0.0f, 0.0f, 1080.0f, 500.0f, false);
    viewport->AddComponent<RectMask2D>();
    GameObject* row = UiTestScene::Panel(*viewport, "Row", 0.0f, 400.0f, 1080.0f, 300.0f);
    EXPECT_EQ(ui.events->RaycastAll(UiTestScene::Screen(540.0f, 450.0f)).front().Object(), row);
    // The part of the row scrolled out of the viewport cannot be tapped.
    EXPECT_TRUE(ui.events->RaycastAll(UiTestScene::Screen(540.0f, 650.0f)).empty());
}

struct GestureCase {
    const char* name;
    // Needs at least one point, since the test reads the first and the last one without a check.
    std::vector<Vector2> path;  // down at the first point, moves, up at the last
    std::vector<std::string> expected;
};

// The board is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Gestures : public BoardWithPopup, public ::testing::WithParamInterface<GestureCase> {};

// A shift of 5 by 4 pixels stays a tap, while 20 pixels start a drag. The move that passes the
// threshold gives both begin and drag, and a later move gives another drag. At release, up comes
// before end and no click follows. Releasing away from the pressed object, even without a move,
// also gives no click.
TEST_P(Gestures, TapVersusDrag) {
    const GestureCase& c = GetParam();
    ui.pointer.Down(c.path.front());
    // Only the points between the first and the last become moves. That is why the drag cases list
    // their end point twice: once as a move to it and once for the release.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) ui.pointer.Move(c.path[i]);
    ui.pointer.Up(c.path.back());
    EXPECT_EQ(journal, c.expected);
}

// The cell is at screen x = 540 + 2 * 192 = 924.
INSTANTIATE_TEST_SUITE_P(
    Paths, Gestures,
    ::testing::Values(
        GestureCase{"StillTap", {{540, 960}, {540, 960}}, {"Creature:down", "Creature:up", "Creature:click"}},
        GestureCase{"JitterBelowThresholdIsStillATap",
                    {{540, 960}, {545, 964}, {543, 962}},
                    {"Creature:down", "Creature:up", "Creature:click"}},
        GestureCase{"DragPastThreshold",
                    {{540, 960}, {560, 960}, {600, 960}, {600, 960}},
                    {"Creature:down", "Creature:begin", "Creature:drag", "Creature:drag", "Creature:up",
                     "Creature:end@Creature"}},
        GestureCase{"DropOnTheCell",
                    {{540, 960}, {700, 960}, {924, 960}, {924, 960}},
                    {"Creature:down", "Creature:begin", "Creature:drag", "Creature:drag", "Creature:up",
                     "Creature:end@Cell"}},
        GestureCase{"ReleasedElsewhereWithoutMovesIsNoClick",
                    {{540, 960}, {540, 300}},
                    {"Creature:down", "Creature:up"}},
        GestureCase{"PressOnNothing", {{50, 50}, {50, 50}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Up and end arrive as in a normal release, so handlers can tidy up their drag state, and
// afterwards no pointer counts as pressed.
TEST_F(BoardWithPopup, CancelEndsTheDragWithoutAClick) {
    ui.pointer.Down(centre);
    ui.pointer.Move({600.0f, 960.0f});
    ui.pointer.Cancel({600.0f, 960.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"Creature:down", "Creature:begin", "Creature:drag", "Creature:up",
                                                 "Creature:end@Creature"}));
    EXPECT_FALSE(ui.events->AnyPointerPressed());
}

// The label is what the ray hits, but it has no handler, so the search goes up its parents and
// finds the window.
TEST_F(BoardWithPopup, HandlerOnAnAncestorReceivesEventsOfItsChildren) {
    GameObject* window = UiTestScene::Panel(*ui.canvasObject, "Window", 0.0f, 0.0f, 1080.0f, 1920.0f, false);
    window->AddComponent<Recorder>(&journal);
    UiTestScene::Panel(*window, "Label", 500.0f, 900.0f, 100.0f, 100.0f);
    ui.pointer.Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Window:down", "Window:up", "Window:click"}));
}

TEST_F(BoardWithPopup, ObjectDestroyedByItsOwnDownHandlerEndsTheGestureQuietly) {
    class Vanishing : public Component, public IPointerDownHandler {
    public:
        // The component is destroyed while its own method runs, so nothing after this call may
        // touch its members.
        void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(GetGameObject()); }
    };
    GameObject* button = UiTestScene::Panel(*ui.canvasObject, "Vanishing", 500.0f, 900.0f, 100.0f, 100.0f);
    button->AddComponent<Vanishing>();
    ui.pointer.Down(centre);
    // Far enough to begin a drag if the gesture still had a target. The creature is under the
    // point of the press too, but the empty journal shows that it doesn't take over.
    ui.pointer.Move({700.0f, 960.0f});
    ui.pointer.Up({700.0f, 960.0f});
    EXPECT_TRUE(journal.empty());
}

TEST_F(BoardWithPopup, PointerInputIsAnnouncedBeforeDispatch) {
    int seen = 0;
    auto subscription = ui.events->OnPointerInput.Subscribe([&](const PointerInput&) { ++seen; });
    ui.pointer.Tap(centre);
    // A tap consists of two inputs, down and up. The click is derived from them and isn't
    // announced on its own.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(ui.events->CurrentPointerPosition(), centre);
}

}  // namespace
}  // namespace engine
