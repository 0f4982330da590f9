#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Journals its OnDestroy and then runs an action: the hook under test.
class DestroyHook : public Component {
public:
    DestroyHook(std::vector<std::string>& journal, std::function<void()> action)
        : _journal(journal), _action(std::move(action)) {}

protected:
    void OnDestroy() override {
        _journal.push_back(GetGameObject()->Name());
        if (_action) _action();
    }

private:
    std::vector<std::string>& _journal;
    std::function<void()> _action;
};

// Root ─ Parent ─ { A, B, C }; A's OnDestroy does what the case says to Parent, B or C.
struct CascadeCase {
    const char* name;
    bool deferred;      // Object::Destroy (end of frame) instead of DestroyImmediate
    const char* victim;  // what A destroys from its OnDestroy
    const char* first;   // what the test destroys
    std::vector<std::string> destroyed;  // OnDestroy order
    std::vector<std::string> survivors;  // of Parent, A, B, C
};

class DestroyCascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(DestroyCascade, EveryObjectGoesOnceAndTheRestStays) {
    const CascadeCase& c = GetParam();
    std::vector<std::string> journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* parent = root->CreateChild("Parent");
    std::vector<Ref<GameObject>> objects{parent, parent->CreateChild("A"), parent->CreateChild("B"),
                                         parent->CreateChild("C")};
    auto byName = [&](const std::string& name) -> GameObject* {
        for (auto& ref : objects) {
            if (ref && ref->Name() == name) return ref.Get();
        }
        return nullptr;
    };
    auto destroy = [&](GameObject* target) {
        if (!target) return;
        if (c.deferred) {
            Object::Destroy(target);
        } else {
            scene.DestroyImmediate(target);
        }
    };
    for (auto& ref : objects) {
        const std::string name = ref->Name();
        std::function<void()> action;
        if (name == "A") action = [&, victim = std::string(c.victim)] { destroy(byName(victim)); };
        ref->AddComponent<DestroyHook>(journal, action);
    }

    destroy(byName(c.first));
    scene.Tick(1.0f / 60.0f);

    EXPECT_EQ(journal, c.destroyed);
    std::vector<std::string> alive;
    for (auto& ref : objects) {
        if (ref) alive.push_back(ref->Name());
    }
    EXPECT_EQ(alive, c.survivors);
    ASSERT_NE(scene.Find("Root"), nullptr);
    EXPECT_EQ(scene.Find("Root")->GetTransform().ChildCount(), alive.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyCascade,
    ::testing::Values(
        // The parent is already going when A asks for it again: nothing twice, nothing left.
        CascadeCase{"ImmediateParentFromChild", false, "Parent", "Parent", {"Parent", "A", "B", "C"}, {}},
        CascadeCase{"DeferredParentFromChild", true, "Parent", "Parent", {"Parent", "A", "B", "C"}, {}},
        // A child destroying its own parent takes the whole family with it.
        CascadeCase{"ImmediateChildDestroysItsParent", false, "Parent", "A", {"A", "Parent", "B", "C"}, {}},
        CascadeCase{"DeferredChildDestroysItsParent", true, "Parent", "A", {"A", "Parent", "B", "C"}, {}},
        // Siblings: a later sibling goes, an earlier one is unaffected.
        CascadeCase{"ImmediateLaterSibling", false, "C", "A", {"A", "C"}, {"Parent", "B"}},
        CascadeCase{"DeferredLaterSibling", true, "C", "A", {"A", "C"}, {"Parent", "B"}},
        CascadeCase{"ImmediateSelfAgain", false, "A", "A", {"A"}, {"Parent", "B", "C"}},
        CascadeCase{"DeferredSelfAgain", true, "A", "A", {"A"}, {"Parent", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DestroyCascadeRounds, ObjectsCreatedByOnDestroyGoInALaterRound) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject* first = scene.CreateGameObject("First");
    Ref<GameObject> spawned;
    first->AddComponent<DestroyHook>(journal, [&] {
        // A dying object leaves something behind that is itself destroyed at once (a pooled effect).
        spawned = scene.CreateGameObject("Spawned");
        spawned->AddComponent<DestroyHook>(journal, nullptr);
        Object::Destroy(spawned.Get());
    });
    Object::Destroy(first);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Spawned"}));
    EXPECT_FALSE(spawned);
    EXPECT_EQ(scene.RootCount(), 0);
}

}  // namespace
}  // namespace engine
