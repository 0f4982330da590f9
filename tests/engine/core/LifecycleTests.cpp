/*
 * Pins down when component hooks run: on adding, enabling, ticking, destroying and scene teardown,
 * and also when a hook itself changes the scene. Recorders append "name.Hook" lines to a Journal,
 * and tests compare that list with the expected order; a "--" line, pushed by hand, separates
 * setup from the step under test. Recorder callbacks such as onUpdate run inside the hook, after
 * its line is written, which lets a test act in the middle of a frame. Further tests check that a
 * Ref reads empty once its object is gone and that an exception in one hook does not stop the
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "TestComponents.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One scenario: run drives the scene, and expected is the complete journal afterwards, separators
// included.
struct LifecycleCase {
    const char* name;
    std::function<void(Scene&, Journal&)> run;
    std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RunsHooksInOrder) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    GetParam().run(scene, journal);
    // The scene is still alive here, so its own teardown hooks are not part of the expected lines.
    EXPECT_THAT(journal.lines, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"AddedToActiveObject",
                      [](Scene& s, Journal& j) {
                          // Awake and OnEnable run within AddComponent, before the separator;
                          // Start waits for the first tick and is not repeated in the second.
                          s.CreateGameObject("A")->AddComponent<Recorder>(j, "a");
                          j.lines.push_back("--");
                          s.Tick(0.1f);
                          s.Tick(0.1f);
                      },
                      {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"AddedToInactiveObjectWaitsForActivation",
                      [](Scene& s, Journal& j) {
                          auto* go = s.CreateGameObject("A");
                          // The object is switched off before the component is added, which holds
                          // back even Awake. The first tick therefore adds nothing, and the hooks
                          // start with SetActive(true).
                          go->SetActive(false);
                          go->AddComponent<Recorder>(j, "a");
                          s.Tick(0.1f);
                          j.lines.push_back("--");
                          go->SetActive(true);
                          s.Tick(0.1f);
                      },
                      {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DisabledComponentAwakesButDoesNotStart",
                      [](Scene& s, Journal& j) {
                          auto* r = s.CreateGameObject("A")->AddComponent<Recorder>(j, "a");
                          // The component was enabled when added, so Awake and OnEnable have
                          // already run. Disabling it before the first tick puts off Start, which
                          // then comes in the first frame that finds it enabled.
                          r->SetEnabled(false);
                          s.Tick(0.1f);
                          j.lines.push_back("--");
                          r->SetEnabled(true);
                          s.Tick(0.1f);
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "a.Start", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"DeferredDestroyFinishesTheFrame",
                      [](Scene& s, Journal& j) {
                          auto* go = s.CreateGameObject("A");
                          auto* r = go->AddComponent<Recorder>(j, "a");
                          // Destroy only marks the object: LateUpdate still runs in this frame,
                          // and OnDisable and OnDestroy follow at its end. The second tick adds no
                          // lines.
                          r->onUpdate = [go] { Object::Destroy(go); };
                          s.Tick(0.1f);
                          s.Tick(0.1f);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable",
                       "a.OnDestroy"}},
        LifecycleCase{"DeactivationWalksParentThenChildren",
                      [](Scene& s, Journal& j) {
                          auto* parent = s.CreateGameObject("P");
                          parent->AddComponent<Recorder>(j, "p");
                          auto* child = parent->CreateChild("C");
                          child->AddComponent<Recorder>(j, "c");
                          auto* hidden = parent->CreateChild("H");
                          // H is off in its own right, so toggling the parent never activates it
                          // and no "h" line appears, not even Awake.
                          hidden->SetActive(false);
                          hidden->AddComponent<Recorder>(j, "h");
                          j.lines.push_back("--");
                          parent->SetActive(false);
                          // The parent's hooks come before the child's in both directions. Awake
                          // is not repeated for components that have had it.
                          parent->SetActive(true);
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.OnDisable", "c.OnDisable",
                       "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"NeverActivatedObjectDiesSilently",
                      [](Scene& s, Journal& j) {
                          auto* go = s.CreateGameObject("A");
                          go->SetActive(false);
                          go->AddComponent<Recorder>(j, "a");
                          // OnDisable and OnDestroy pair up with earlier hooks; a component that
                          // never awoke gets neither.
                          s.DestroyImmediate(go);
                      },
                      {}},
        LifecycleCase{"DestroyComponentOnly",
                      [](Scene& s, Journal& j) {
                          auto* go = s.CreateGameObject("A");
                          auto* a = go->AddComponent<Recorder>(j, "a");
                          go->AddComponent<Recorder>(j, "b");
                          s.Tick(0.1f);
                          j.lines.push_back("--");
                          // Only the component is destroyed. It still gets Update and LateUpdate
                          // in the coming tick, and b on the same object is not disabled.
                          Object::Destroy(a);
                          s.Tick(0.1f);
                      },
                      {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                       "b.Update", "a.LateUpdate", "b.LateUpdate", "--", "a.Update", "b.Update", "a.LateUpdate",
                       "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"SceneTeardownDisablesThenDestroys",
                      [](Scene&, Journal& j) {
                          // A local scene dies at the end of the lambda, so its teardown lines are
                          // in the journal before the test compares it. The outer scene would be
                          // torn down too late for that.
                          Scene inner;
                          inner.CreateGameObject("A")->AddComponent<Recorder>(j, "a");
                          j.lines.push_back("--");
                      },
                      {"a.Awake", "a.OnEnable", "--", "a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeferredDestroy, ObjectStaysUsableUntilTheEndOfTheFrame) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* victim = scene.CreateGameObject("Victim");
    victim->AddComponent<Recorder>(journal, "v");
    auto* killer = scene.CreateGameObject("Killer")->AddComponent<Recorder>(journal, "k");
    Ref<GameObject> victimRef(victim);
    // Starts as false, so the test also fails if the callback never runs.
    bool sawPending = false;
    killer->onUpdate = [&] {
        Object::Destroy(victim);
        // In the middle of the frame the object is marked but still there: the Ref reads it, and
        // Find returns it.
        sawPending = victimRef && victimRef->IsDestroyPending() && scene.Find("Victim") == victim;
    };
    scene.Tick(0.1f);
    EXPECT_TRUE(sawPending);
    // The removal is complete by the time Tick returns; the Ref is empty and only Killer is left
    // as a root.
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(scene.Find("Victim"), nullptr);
    EXPECT_EQ(scene.RootCount(), 1);
}

TEST(DeferredDestroy, ObjectsCreatedDuringUpdateStartNextFrame) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* spawner = scene.CreateGameObject("Spawner")->AddComponent<Recorder>(journal, "s");
    int spawned = 0;
    spawner->onUpdate = [&] {
        // The counter limits this to the first frame; without it the second tick would add another
        // object and more lines.
        if (spawned++ == 0) scene.CreateGameObject("New")->AddComponent<Recorder>(journal, "n");
    };
    scene.Tick(0.1f);
    journal.lines.push_back("--");
    scene.Tick(0.1f);
    // Awake and OnEnable of the new object run at once, inside the spawner's Update, but it gets
    // no LateUpdate in that frame. In the next one, Start runs before the first Update of anyone.
    EXPECT_THAT(journal.lines,
                ElementsAre("s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate",
                            "--", "n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"));
}

TEST(DeferredDestroy, ImmediateDestroyOfALaterSiblingSkipsItsUpdate) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* first = scene.CreateGameObject("First")->AddComponent<Recorder>(journal, "f");
    auto* second = scene.CreateGameObject("Second");
    second->AddComponent<Recorder>(journal, "s");
    auto* child = second->CreateChild("Child");
    child->AddComponent<Recorder>(journal, "c");
    // This tick gets Start out of the way, so that the lines after the clear come from the
    // destruction alone.
    scene.Tick(0.1f);
    journal.lines.clear();
    // Second and its child are still waiting for their Update when they vanish. Neither gets it:
    // OnDisable goes through the whole subtree first, then OnDestroy, and the frame moves on to
    // LateUpdate.
    first->onUpdate = [&] { scene.DestroyImmediate(second); };
    scene.Tick(0.1f);
    EXPECT_THAT(journal.lines,
                ElementsAre("f.Update", "s.OnDisable", "c.OnDisable", "s.OnDestroy", "c.OnDestroy", "f.LateUpdate"));
}

TEST(DeferredDestroy, ChangesDuringUpdateVisitEachComponentOnce) {
    Journal journal;
    Scene scene;
    auto* a = scene.CreateGameObject("A");
    auto* first = a->AddComponent<Recorder>(journal, "a1");
    auto* second = a->AddComponent<Recorder>(journal, "a2");
    auto* b = scene.CreateGameObject("B");
    b->AddComponent<Recorder>(journal, "b");
    auto* c = scene.CreateGameObject("C");
    c->AddComponent<Recorder>(journal, "c");
    scene.Tick(0.1f);
    journal.lines.clear();
    // Three changes hit the walk while it stands at a1. The running Update pass keeps its old
    // order and skips what is gone, giving a1, b, c. LateUpdate already follows the new tree,
    // where B is first and C sits below A, giving b, a1, c. No component is missed or visited
    // twice.
    first->onUpdate = [&] {
        scene.DestroyImmediate(second);                          // a later component of the same object
        c->GetTransform().SetParent(&a->GetTransform());         // a later root moves under an earlier one
        b->GetTransform().SetAsFirstSibling();                   // order changes under the walk
    };
    scene.Tick(0.1f);
    EXPECT_THAT(journal.lines, ElementsAre("a1.Update", "a2.OnDisable", "a2.OnDestroy", "b.Update", "c.Update",
                                           "b.LateUpdate", "a1.LateUpdate", "c.LateUpdate"));
}

TEST(Refs, ReadEmptyOnceTheObjectIsGone) {
    Scene scene;
    auto* root = scene.CreateGameObject("Root");
    auto* child = root->CreateChild("Child");
    auto* marker = child->AddComponent<Marker>(7);
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Marker> markerRef(marker);
    // A Ref to a component converts to a Ref to its base class, still compares equal and must
    // empty together with the original.
    Ref<Component> asComponent = markerRef;
    Ref<Transform> transformRef(&child->GetTransform());
    EXPECT_EQ(markerRef->id, 7);
    EXPECT_TRUE(asComponent == markerRef);

    // Destroying the root takes the subtree with it, so Refs to the child, its marker and even its
    // transform must empty too.
    scene.DestroyImmediate(root);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_FALSE(Ref<Marker>());
}

TEST(Refs, SurviveTheirSceneSafely) {
    // Declared outside the inner block so that it outlives the scene; the scene's destruction
    // alone has to empty it.
    Ref<GameObject> ref;
    {
        Scene scene;
        ref = scene.CreateGameObject("A");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

TEST(Hooks, ExceptionIsLoggedAndTheFrameGoesOn) {
    // Collects log output so that the test can look for the error instead of letting it pass
    // unseen.
    LogCapture capture;
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* bad = scene.CreateGameObject("Broken")->AddComponent<Recorder>(journal, "b");
    // Thrown from within Update, after "b.Update" is recorded. The log names the object, "Broken",
    // not the recorder.
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    scene.CreateGameObject("Fine")->AddComponent<Recorder>(journal, "f");
    scene.Tick(0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Exception in Broken: boom"));
    EXPECT_THAT(journal.lines, ::testing::Contains("f.Update"));
    // The exception ends just that one hook call: other objects still update, and the component
    // that threw still gets its LateUpdate.
    EXPECT_THAT(journal.lines, ::testing::Contains("b.LateUpdate"));
}

TEST(Hooks, ComponentDisabledDuringAwakeGetsNoOnEnable) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* go = scene.CreateGameObject("A");
    // Switched off so that onAwake can be set before Awake runs; on an active object AddComponent
    // would already have called it.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(journal, "a");
    r->onAwake = [r] { r->SetEnabled(false); };
    go->SetActive(true);
    scene.Tick(0.1f);
    // The enabled flag is looked at again after Awake, so OnEnable is skipped. OnDisable is
    // missing too, since the component was never enabled, and the tick brings neither Start nor
    // Update.
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake"));
}

TEST(Hooks, ReactivatingFromOnEnableOfAChildDoesNotDoubleCall) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* parent = scene.CreateGameObject("P");
    auto* child = parent->CreateChild("C");
    auto* sibling = parent->CreateChild("S");
    // Off while the recorders are attached, so that their first activation happens in one walk,
    // with the callback already in place.
    parent->SetActive(false);
    auto* c = child->AddComponent<Recorder>(journal, "c");
    sibling->AddComponent<Recorder>(journal, "s");
    // Switches the parent off again while its activation is still going through the children.
    c->onEnable = [parent] { parent->SetActive(false); };
    parent->SetActive(true);
    EXPECT_FALSE(sibling->ActiveInHierarchy());
    // The outer walk has to notice the change and stop: C gets one OnEnable and one matching
    // OnDisable, and S, which comes later, does not even awake.
    EXPECT_THAT(journal.lines, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));
}

}  // namespace
}  // namespace engine::test
