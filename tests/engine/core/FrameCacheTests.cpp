/*
 * Checks that a frame's Update order follows edits made to the object tree since the frame before.
 * World builds a small fixed tree with one Recorder per object; the parameterised test ticks it
 * twice, applies the case's change and compares the names recorded in the following frame with the
 * expected list. Each case gets a World of its own, so changes cannot leak between cases. A
 * separate test watches the scene's version number, which has to hold still over plain frames and
 * moves and differ after a tag change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/engine/core/TestComponents.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;

// The scene caches its per-frame component walk between frames. Each case changes
// the structure between two frames; the next frame's Update order must show it, as
// if the list had been built afresh.
struct World {
    // Declared before the scene so that it is destroyed after it: Recorder hooks that run during
    // scene teardown still append here.
    Journal journal;
    Scene scene;
    // These initialisers run in declaration order, so the scene has to stand above them and b
    // above bChild.
    GameObject* a = scene.CreateGameObject("A");
    GameObject* b = scene.CreateGameObject("B");
    GameObject* bChild = b->CreateChild("BChild");
    GameObject* c = scene.CreateGameObject("C");
    World() {
        for (GameObject* o : {a, b, bChild, c}) o->AddComponent<Recorder>(journal, o->Name());
    }
    // Runs one frame and returns who got Update, in order. LateUpdate lines drop out because they
    // end in "eUpdate", without the dot; cutting the 7 characters of ".Update" turns
    // "BChild.Update" into "BChild".
    std::vector<std::string> NextFrameUpdates() {
        journal.lines.clear();
        scene.Tick(0.1f);
        std::vector<std::string> updates;
        for (const auto& line : journal.lines) {
            if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.size() - 7));
        }
        return updates;
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(World&)> change;
    std::vector<std::string> updates;
};

class ChangeBetweenFrames : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeBetweenFrames, ShowsInTheNextFrame) {
    World world;
    world.scene.Tick(0.1f);
    // A wrong baseline stops the test here, since the result of the change would then prove
    // nothing.
    ASSERT_THAT(world.NextFrameUpdates(), ::testing::ElementsAre("A", "B", "BChild", "C"));
    GetParam().change(world);
    EXPECT_EQ(world.NextFrameUpdates(), GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Structure, ChangeBetweenFrames,
    ::testing::Values(
        ChangeCase{"Nothing", [](World&) {}, {"A", "B", "BChild", "C"}},
        ChangeCase{"Deactivate", [](World& w) { w.b->SetActive(false); }, {"A", "C"}},
        ChangeCase{"Reactivate",
                   [](World& w) {
                       w.b->SetActive(false);
                       // A frame with B switched off has to pass in between; otherwise off and on
                       // would cancel out before a walk without B and BChild was ever taken.
                       w.scene.Tick(0.1f);
                       w.b->SetActive(true);
                   },
                   {"A", "B", "BChild", "C"}},
        ChangeCase{"DisableComponent",
                   [](World& w) { w.a->GetComponent<Recorder>()->SetEnabled(false); },
                   {"B", "BChild", "C"}},
        ChangeCase{"Reorder", [](World& w) { w.c->GetTransform().SetAsFirstSibling(); }, {"C", "A", "B", "BChild"}},
        ChangeCase{"Reparent",
                   [](World& w) { w.a->GetTransform().SetParent(&w.bChild->GetTransform()); },
                   {"B", "BChild", "A", "C"}},
        ChangeCase{"DestroyImmediate", [](World& w) { w.scene.DestroyImmediate(w.b); }, {"A", "C"}},
        ChangeCase{"DestroyDeferredThenFrame",
                   [](World& w) {
                       // Destroy waits for the end of a frame, so BChild still updates in this
                       // extra tick and is absent only from the measured one.
                       Object::Destroy(w.bChild);
                       w.scene.Tick(0.1f);
                   },
                   {"A", "B", "C"}},
        // New components start in the frame after they appear, then update in order.
        ChangeCase{"AddComponentThenFrame",
                   [](World& w) {
                       w.a->AddComponent<Recorder>(w.journal, "A2");
                       w.scene.Tick(0.1f);
                   },
                   {"A", "A2", "B", "BChild", "C"}},
        ChangeCase{"NewObjectThenFrame",
                   [](World& w) {
                       // BNew goes in after BChild, and both come before C because the walk is
                       // depth-first.
                       w.b->CreateChild("BNew")->AddComponent<Recorder>(w.journal, "BNew");
                       w.scene.Tick(0.1f);
                   },
                   {"A", "B", "BChild", "BNew", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameCache, StructureVersionMovesOnlyWithStructure) {
    World world;
    world.scene.Tick(0.1f);
    const auto steady = world.scene.StructureVersion();
    world.scene.Tick(0.1f);
    // A move changes neither who is visited nor the order, so it must not count as a structural
    // change.
    world.a->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    EXPECT_EQ(world.scene.StructureVersion(), steady);
    world.a->SetTag("Player");
    EXPECT_NE(world.scene.StructureVersion(), steady);
}

}  // namespace
}  // namespace engine
