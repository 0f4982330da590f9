/*
 * Exercises the scene-facing helpers: what lies under the pointer, which camera serves a canvas,
 * object paths, pooled list rows and the pop-in tween. The fixture sets up a tagged camera, a
 * creature with a collider in the world, and an overlay canvas on which a test can open a window.
 * Pointer tests depend on the last tapped position, which stays in force while objects appear and
 * disappear. List and tween tests advance the scene themselves, because destruction and animation
 * take effect only when it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/testing/PointerDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/VelkStaticHelpers.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A board creature under an overlay canvas that can hold a window.
struct SceneWithWindow : ::testing::Test {
    engine::Scene scene{"Main"};
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>(5.0f);
    engine::EventSystem* events = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = scene.CreateGameObject<RectTransform>("Canvas");
    engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
    GameObject* creature = scene.CreateGameObject("Creature");
    engine::testing::PointerDriver pointer{*events};

    SceneWithWindow() {
        // No camera is ever assigned to the canvas, so the camera test relies on this tagged one
        // being found.
        cameraObject->SetTag("MainCamera");
        // Moves the camera back along z, so that the creature, left at its default position, is
        // not at the camera's own position.
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        creature->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.0f, 1.0f});
    }

    GameObject* Window() {
        GameObject* window = canvasObject->CreateChild<RectTransform>("Window");
        // The cast holds because the object was created with a RectTransform. Stretching makes the
        // window cover the whole canvas, the creature's screen position included.
        static_cast<RectTransform&>(window->GetTransform()).StretchToParent();
        window->AddComponent<engine::Image>();
        return window;
    }
};

TEST_F(SceneWithWindow, CursorOverObjectOnlyWhenNothingCoversIt) {
    // The middle of the 1080 x 1920 canvas, where the creature appears. The checks below reuse
    // this position without a new tap.
    pointer.Tap({540.0f, 960.0f});
    EXPECT_TRUE(VelkStaticHelpers::IsCursorOverObjectOnly(*creature));
    GameObject* window = Window();
    EXPECT_FALSE(VelkStaticHelpers::IsCursorOverObjectOnly(*creature));  // a window above takes the tap
    EXPECT_TRUE(VelkStaticHelpers::IsCursorOverObjectOnly(*window));
    pointer.Tap({40.0f, 40.0f});
    window->SetActive(false);
    // The window is inactive by now, so only the pointer's new place in the corner can make this
    // false.
    EXPECT_FALSE(VelkStaticHelpers::IsCursorOverObjectOnly(*creature));  // the pointer moved off it
}

TEST_F(SceneWithWindow, CameraFromCanvasByRenderMode) {
    engine::LogCapture capture;
    EXPECT_EQ(VelkStaticHelpers::GetCameraFromCanvas(nullptr), nullptr);
    // A null canvas is tolerated: the helper logs this error and returns null.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Can't find parent canvas."));
    EXPECT_EQ(VelkStaticHelpers::GetCameraFromCanvas(canvas), nullptr);  // overlay
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(VelkStaticHelpers::GetCameraFromCanvas(canvas), camera);
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(VelkStaticHelpers::GetCameraFromCanvas(canvas), camera);
}

TEST_F(SceneWithWindow, PathNamesTheChainFromTheRoot) {
    GameObject* window = Window();
    GameObject* item = window->CreateChild<RectTransform>("Item");
    EXPECT_EQ(VelkStaticHelpers::GetPath(item->GetTransform()), "/Canvas/Window/Item");
    EXPECT_EQ(VelkStaticHelpers::GetPath(canvasObject->GetTransform()), "/Canvas");
}

TEST_F(SceneWithWindow, ListViewReusesRowsByNameAndKeepsTheTemplate) {
    GameObject* list = Window();
    int injected = 0;
    // The template is registered as Row0, which is exactly the name the helper builds from "Row"
    // and index 0.
    engine::ViewTemplate::Create(list->GetTransform(), "Row0", [this](engine::Transform& parent, const std::string& name) {
        return scene.CreateGameObject<RectTransform>(name, &parent);
    });
    const auto inject = [&](GameObject&) { ++injected; };
    GameObject* row0 = VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(list->GetTransform(), "Row", 0, inject);
    EXPECT_EQ(row0->Name(), "Row0");
    GameObject* row1 = VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(list->GetTransform(), "Row", 1, inject);
    EXPECT_EQ(VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(list->GetTransform(), "Row", 1, inject), row1);
    // Three requests, one injection: Row0 was already there as the template, Row1 was created and
    // injected, and the third call found Row1 by name.
    EXPECT_EQ(injected, 1);
    // Zero rows are in use, so both are surplus. Row1 is destroyed, while Row0 is only
    // deactivated, because later rows need the template.
    VelkStaticHelpers::CleanUnusedChildsOfViewList(list->GetTransform(), 0, false);
    // Destruction is deferred to this phase. Counting the children before it could still include
    // Row1.
    scene.RunPhase(engine::Scene::Phase::Destroy);
    ASSERT_EQ(list->GetTransform().ChildCount(), 1);
    EXPECT_FALSE(row0->ActiveSelf());
}

TEST_F(SceneWithWindow, PopInShrinksThenGrowsBackToTheRememberedScale) {
    GameObject* a = Window();
    GameObject* b = Window();
    // A scale other than 1 shows that the tween returns to the element's own scale and not to a
    // fixed one.
    a->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto sequence = engine::Tweens::NewSequence(*canvasObject);
    VelkStaticHelpers::AddPopInElementToSequence(0.5f, sequence, a->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(0.5f, sequence, b->GetTransform());
    // Adding the element shrinks it at once to a tenth of its scale, before any tick: 2.0 becomes
    // 0.2, and 1.0 becomes 0.1 below.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 0.2f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 0.1f);
    scene.Tick(0.25f);
    // Joined: both grow at once; the back ease overshoots before settling.
    EXPECT_GT(a->GetTransform().LocalScale().x, 0.2f);
    EXPECT_GT(b->GetTransform().LocalScale().x, 0.1f);
    // Ten more steps bring the total to 0.75 s, past the 0.5 s duration, so both elements have
    // settled.
    for (int i = 0; i < 10; ++i) scene.Tick(0.05f);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().y, 1.0f);
    // Joined tweens share the same 0.5 s. Appending the second one would have given 1.0 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

}  // namespace
}  // namespace game
