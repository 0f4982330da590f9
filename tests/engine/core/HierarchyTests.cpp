/*
 * Tests the object tree: world and local transform values, reparenting, sibling order, lookup by
 * path or component type, change notifications and the order in which a renderer visits objects.
 * Each test builds a small Scene, edits it through GameObject and Transform, and reads the result
 * back from the tree or from a list that hooks and callbacks fill. Much of it rests on one rule:
 * an object counts as active only while its ancestors are active too, and that decides which hooks
 * run and what searches and rendering see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "TestComponents.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Compares with a tolerance because rotations go through floating-point maths; each failure prints
// the whole vector, not just the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.ChildCount(); ++i) names.push_back(t.GetChild(i)->Name());
    return names;
}

// One parent and child setup. The rotation is in degrees, and expectedWorld leaves out the
// grandparent, whose offset the test adds itself.
struct WorldCase {
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

class WorldPosition : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldPosition, FollowsTheParentChainBothWays) {
    const auto& c = GetParam();
    Scene scene;
    auto* grand = scene.CreateGameObject("G");
    // The offset on the grandparent makes the chain three deep, so a world position that looked
    // only at the direct parent would be 1 short in x.
    grand->GetTransform().SetLocalPosition({1, 0, 0});
    auto* parent = grand->CreateChild("P");
    parent->GetTransform().SetLocalPosition(c.parentPosition);
    parent->GetTransform().SetLocalRotation(c.parentRotation);
    parent->GetTransform().SetLocalScale(c.parentScale);
    auto* child = parent->CreateChild("C");
    child->GetTransform().SetLocalPosition(c.childLocal);

    // Scale applies first, then rotation, then translation. For ScaleThenRotate, (1, 1, 2) scales
    // to (2, 3, 2), turns by 180 degrees to (-2, -3, 2) and moves by (1, 1, 0) to (-1, -2, 2); the
    // grandparent then makes it (0, -2, 2).
    ExpectNear(child->GetTransform().Position(), c.expectedWorld + Vector3{1, 0, 0});
    // Setting the same world position back must give the local position again.
    child->GetTransform().SetPosition(child->GetTransform().Position());
    ExpectNear(child->GetTransform().LocalPosition(), c.childLocal);
}

INSTANTIATE_TEST_SUITE_P(Chains, WorldPosition,
                         ::testing::Values(WorldCase{"Translate", {2, 3, 0}, 0, {1, 1, 1}, {1, 1, 5}, {3, 4, 5}},
                                           WorldCase{"Rotate90", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                                           WorldCase{"ScaleThenRotate", {1, 1, 0}, 180, {2, 3, 1}, {1, 1, 2},
                                                     {-1, -2, 2}},
                                           WorldCase{"ScaleZ", {0, 0, 1}, 0, {1, 1, 2}, {0, 0, 1}, {0, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hierarchy, SetParentKeepsWorldValuesOrLocalValues) {
    Scene scene;
    auto* a = scene.CreateGameObject("A");
    a->GetTransform().SetLocalPosition({10, 0, 0});
    a->GetTransform().SetLocalRotation(90);
    a->GetTransform().SetLocalScale({2, 2, 1});
    auto* b = scene.CreateGameObject("B");
    b->GetTransform().SetLocalPosition({10, 4, 0});
    b->GetTransform().SetLocalRotation(30);

    // Passing true keeps the world values, so new local ones must be worked out. The offset from A
    // is (0, 4, 0); undoing A's 90 degree turn gives (4, 0, 0), and dividing by its scale of 2
    // gives a local position of (2, 0, 0). The local scale becomes 0.5 in x and y, which is why
    // LossyScale still reads 1.
    b->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(b->GetTransform().Position(), {10, 4, 0});
    EXPECT_NEAR(b->GetTransform().Rotation(), 30, 1e-4f);
    ExpectNear(b->GetTransform().LossyScale(), {1, 1, 1});
    // B is no longer a root once it has a parent, which leaves only A.
    EXPECT_EQ(scene.RootCount(), 1);

    // Passing false keeps the local values instead, so B jumps from (10, 4, 0) to about (2, 0, 0).
    // Without a parent, local and world position are the same.
    b->GetTransform().SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), b->GetTransform().LocalPosition());
    EXPECT_EQ(scene.RootCount(), 2);
    // An object that becomes a root again joins at the end of the root list, behind A.
    EXPECT_EQ(scene.GetRoot(1), b);
}

TEST(Hierarchy, RefusesCycles) {
    LogCapture capture;
    Scene scene;
    auto* a = scene.CreateGameObject("A");
    auto* b = a->CreateChild("B");
    // Moving A under its own child, or under itself, would cut the pair off from the root and make
    // walks endless. Each attempt is refused with one logged error and leaves the tree as it was.
    a->GetTransform().SetParent(&b->GetTransform());
    a->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST(Hierarchy, SiblingOrderOperations) {
    Scene scene;
    auto* root = scene.CreateGameObject("Root");
    for (const char* n : {"a", "b", "c", "d"}) root->CreateChild(n);
    Transform& t = root->GetTransform();
    Transform* b = t.Find("b");
    b->SetAsLastSibling();
    EXPECT_THAT(ChildNames(t), ElementsAre("a", "c", "d", "b"));
    // The index is the final position after the move: b leaves the end and lands at 1, pushing c
    // and d back by one.
    b->SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(t), ElementsAre("a", "b", "c", "d"));
    t.Find("d")->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(t), ElementsAre("d", "a", "b", "c"));
    // An index past the end is clamped, so 99 puts a last among the four children.
    t.Find("a")->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(t), ElementsAre("d", "b", "c", "a"));
    EXPECT_EQ(t.Find("c")->GetSiblingIndex(), 2);
}

TEST(Hierarchy, FindByPath) {
    Scene scene;
    auto* canvas = scene.CreateGameObject("Canvas");
    auto* panel = canvas->CreateChild("Panel");
    auto* item = panel->CreateChild("Item");
    // Being inactive does not hide an object from a path lookup, as the first check below shows.
    item->SetActive(false);
    EXPECT_EQ(scene.Find("Canvas/Panel/Item"), item);
    EXPECT_EQ(scene.Find("/Canvas/Panel"), panel);
    EXPECT_EQ(canvas->GetTransform().Find("Panel/Item"), &item->GetTransform());
    // Every level has to be named: Item is a grandchild of Canvas, not a child. Likewise, the
    // first name must be a root, so "Panel" alone finds nothing.
    EXPECT_EQ(scene.Find("Canvas/Item"), nullptr);
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    EXPECT_EQ(canvas->GetTransform().Find(""), &canvas->GetTransform());
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDisables) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* hidden = scene.CreateGameObject("Hidden");
    hidden->SetActive(false);
    auto* mover = scene.CreateGameObject("Mover");
    mover->AddComponent<Recorder>(journal, "m");
    mover->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(mover->ActiveInHierarchy());
    // The object's own flag is untouched; only the effective state follows the parent. That is why
    // leaving the parent is enough to enable it again.
    EXPECT_TRUE(mover->ActiveSelf());
    mover->GetTransform().SetParent(nullptr);
    // Coming back runs OnEnable a second time but not Awake, which happens once in a component's
    // life.
    EXPECT_THAT(journal.lines, ElementsAre("m.Awake", "m.OnEnable", "m.OnDisable", "m.OnEnable"));
}

// Writes each hierarchy notification to a shared log as the object's name plus the kind of change.
class HierarchyWatcher : public Component {
public:
    explicit HierarchyWatcher(std::vector<std::string>& log) : _log(log) {}

protected:
    void OnTransformParentChanged() override { _log.push_back(Name() + " parent"); }
    void OnTransformChildrenChanged() override { _log.push_back(Name() + " children"); }

private:
    // Held by reference, so the log has to outlive the component; the test declares it before the
    // scene.
    std::vector<std::string>& _log;
};

TEST(Hierarchy, ParentAndChildrenChangesAreAnnounced) {
    std::vector<std::string> log;
    Scene scene;
    auto* list = scene.CreateGameObject("List");
    list->AddComponent<HierarchyWatcher>(log);
    auto* other = scene.CreateGameObject("Other");
    other->AddComponent<HierarchyWatcher>(log);
    auto* row = list->CreateChild("Row");
    row->AddComponent<HierarchyWatcher>(log);
    auto* cell = row->CreateChild("Cell");
    cell->AddComponent<HierarchyWatcher>(log);
    list->CreateChild("Row2")->GetTransform().SetAsFirstSibling();
    // Drops whatever the setup logged, so that the next check sees only the effects of the
    // reparenting.
    log.clear();

    // The moved object hears first, then its descendants, then the old parent and finally the new
    // one. Cell is told although its direct parent is still Row, because its chain of ancestors
    // changed.
    row->GetTransform().SetParent(&other->GetTransform());
    EXPECT_THAT(log, ElementsAre("Row parent", "Cell parent", "List children", "Other children"));
    log.clear();
    list->GetTransform().Find("Row2")->SetAsLastSibling();  // the only child: no change
    // Destroying Row tells the parent that lost a child; Row and Cell themselves report nothing.
    scene.DestroyImmediate(row);
    EXPECT_THAT(log, ElementsAre("Other children"));
}

TEST(ComponentLookup, ChildrenSearchRespectsActivityAndOrder) {
    Scene scene;
    auto* root = scene.CreateGameObject("Root");
    auto* first = root->CreateChild("First");
    auto* inactive = root->CreateChild("Inactive");
    auto* deep = first->CreateChild("Deep");
    inactive->AddComponent<Marker>(1);
    deep->AddComponent<Marker>(2);
    inactive->SetActive(false);
    root->AddComponent<Host>();

    // Without the flag, inactive objects are passed over, which leaves the marker on Deep.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 2);  // depth-first: First/Deep before Inactive
    std::vector<int> ids;
    for (auto* m : root->GetComponentsInChildren<Marker>(true)) ids.push_back(m->id);
    EXPECT_THAT(ids, ElementsAre(2, 1));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    // The starting object is held to the same rule: the marker sits on it, yet the search finds
    // nothing because the object is inactive.
    EXPECT_EQ(inactive->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(deep->GetComponentInParent<Host>(), nullptr);
    EXPECT_EQ(deep->GetComponent<Transform>(), &deep->GetTransform());
    // Plain GetComponent looks at the object itself only, so markers further down do not count.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
}

TEST(ComponentLookup, WholeSceneSearch) {
    Scene scene;
    scene.CreateGameObject("A")->AddComponent<Marker>(1);
    auto* hidden = scene.CreateGameObject("B");
    hidden->CreateChild("C")->AddComponent<Marker>(2);
    // Switching off B also hides the marker on its child C, so a search without the flag returns 2
    // of the 3.
    hidden->SetActive(false);
    scene.CreateGameObject("D")->AddComponent<Marker>(3);
    std::vector<int> ids;
    for (auto* m : scene.FindObjectsOfType<Marker>(true)) ids.push_back(m->id);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(scene.FindObjectOfType<Host>(), nullptr);
}

// The UI's rect transform is a Transform subclass chosen at creation.
class WideTransform : public Transform {
public:
    float width = 100.0f;
};

TEST(ComponentLookup, ObjectsCanBeCreatedWithATransformSubclass) {
    Scene scene;
    auto* root = scene.CreateGameObject<WideTransform>("Ui");
    auto* child = root->CreateChild<WideTransform>("Button");
    auto* plain = root->CreateChild("Plain");
    // An assertion, since the next line reads through the same kind of lookup and would
    // dereference null if it failed.
    ASSERT_NE(root->GetComponent<WideTransform>(), nullptr);
    EXPECT_EQ(child->GetComponent<WideTransform>()->width, 100.0f);
    // The transform type is chosen per object; a child does not take it over from its parent.
    EXPECT_EQ(plain->GetComponent<WideTransform>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<WideTransform>().size(), 2u);
}

TEST(Render, VisitsActiveObjectsInDrawOrder) {
    Scene scene;
    auto* a = scene.CreateGameObject("a");
    a->CreateChild("a1");
    a->CreateChild("a2")->SetActive(false);
    // This object is not switched off itself; it must be left out because its parent a2 is.
    a->GetTransform().Find("a2")->GetGameObject()->CreateChild("hidden");
    scene.CreateGameObject("b")->CreateChild("b1");
    a->GetTransform().Find("a1")->SetAsLastSibling();
    std::vector<std::string> order;
    // The renderer runs inside Tick and writes through a reference, so the list must still exist
    // whenever the scene ticks.
    scene.SetRenderer([&](Scene& s) { s.VisitActive([&](GameObject& o) { order.push_back(o.Name()); }); });
    scene.Tick(0.016f);
    EXPECT_THAT(order, ElementsAre("a", "a1", "b", "b1"));
}

}  // namespace
}  // namespace engine::test
