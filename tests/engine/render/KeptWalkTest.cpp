/*
 * Draws a small scene, changes it and draws it again with the same SceneRenderer, comparing
 * texture names in draw order. World owns the scene, the renderer and the textures, and each
 * WalkCase supplies one change with the names expected after it. The last test reads the scene's
 * version counters instead of drawing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The renderer keeps each scene's walk from frame to frame and only checks
// each object's activity as it goes. Every case changes the scene between two
// collected frames; the second frame must draw what a fresh walk would.
struct World {
    Scene scene;
    RecordingRenderBackend backend;
    SceneRenderer renderer{&backend};
    std::vector<std::shared_ptr<Texture>> textures;
    // These initialisers run in declaration order and call Add, which uses scene and textures, so
    // both must be declared above them; b must likewise come before bChild.
    GameObject* a = Add("a");
    GameObject* b = Add("b");
    GameObject* bChild = Add("bChild", b);
    GameObject* c = Add("c");

    GameObject* Add(const char* name, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        PixelImage image(2, 2);
        image.Fill({255, 255, 255, 255});
        textures.push_back(Texture::Create(std::move(image), name));
        // Object, texture and sprite share one name, which lets Drawn() tell from a draw item's
        // texture which object it came from.
        object->AddComponent<SpriteRenderer>(Sprite::FromTexture(name, textures.back()));
        return object;
    }
    std::vector<std::string> Drawn() {
        renderer.Collect({&scene});
        std::vector<std::string> names;
        for (const DrawItem& item : renderer.List().Items()) names.push_back(item.texture->Name());
        return names;
    }
};

struct WalkCase {
    const char* name;
    std::function<void(World&)> change;
    std::vector<std::string> drawn;
};

class KeptWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(KeptWalk, FollowsTheSceneBetweenFrames) {
    World world;
    // This first frame is what gives the renderer a walk to keep; without it the second frame
    // would start fresh and prove nothing. It also fixes the order: a parent before its child, and
    // siblings in the order they were created.
    ASSERT_EQ(world.Drawn(), (std::vector<std::string>{"a", "b", "bChild", "c"}));
    GetParam().change(world);
    EXPECT_EQ(world.Drawn(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWalk,
    ::testing::Values(
        WalkCase{"Nothing", [](World&) {}, {"a", "b", "bChild", "c"}},
        WalkCase{"DeactivateLeaf", [](World& w) { w.a->SetActive(false); }, {"b", "bChild", "c"}},
        WalkCase{"DeactivateParentHidesItsSubtree", [](World& w) { w.b->SetActive(false); }, {"a", "c"}},
        WalkCase{"DeactivateChildOnly", [](World& w) { w.bChild->SetActive(false); }, {"a", "b", "c"}},
        WalkCase{"ReactivateAfterAFrameHidden",
                 [](World& w) {
                     w.b->SetActive(false);
                     // A frame drawn while b is hidden makes the renderer pass over the subtree
                     // once, so the next frame has to bring it back.
                     w.Drawn();
                     w.b->SetActive(true);
                 },
                 {"a", "b", "bChild", "c"}},
        // Inactive when the walk was built, active now.
        WalkCase{"NewObjectStartingInactiveThenShown",
                 [](World& w) {
                     GameObject* late = w.Add("late", w.c);
                     // Hidden before a frame has seen it, so the next Drawn() meets it inactive.
                     // As a child of c it comes last once shown.
                     late->SetActive(false);
                     w.Drawn();
                     late->SetActive(true);
                 },
                 {"a", "b", "bChild", "c", "late"}},
        WalkCase{"DisableRenderer",
                 [](World& w) { w.c->GetComponent<SpriteRenderer>()->SetEnabled(false); },
                 {"a", "b", "bChild"}},
        WalkCase{"DestroyImmediate", [](World& w) { w.scene.DestroyImmediate(w.b); }, {"a", "c"}},
        WalkCase{"DestroyDeferred", [](World& w) { Object::Destroy(w.a); }, {"b", "bChild", "c"}},
        WalkCase{"Reparent",
                 [](World& w) { w.a->GetTransform().SetParent(&w.bChild->GetTransform()); },
                 {"b", "bChild", "a", "c"}},
        WalkCase{"Reorder", [](World& w) { w.c->GetTransform().SetAsFirstSibling(); }, {"c", "a", "b", "bChild"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptWalk, ActivationAloneKeepsTheHierarchyVersion) {
    World world;
    const auto hierarchy = world.scene.HierarchyVersion();
    const auto structure = world.scene.StructureVersion();
    world.b->SetActive(false);
    // b ends as active as it began, so StructureVersion must count the changes rather than reflect
    // the resulting state.
    world.b->SetActive(true);
    EXPECT_EQ(world.scene.HierarchyVersion(), hierarchy);
    // The update order still follows activations.
    EXPECT_NE(world.scene.StructureVersion(), structure);
}

}  // namespace
}  // namespace engine
