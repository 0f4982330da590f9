/*
 * Builds the demo's widget window in a bare scene with a camera and an event system, then works it
 * through simulated taps, drags and typed text. The constructor sets up the scene, the driver
 * feeds pointer input to the event system, and Frames ticks the scene so that opening, closing and
 * scrolling can play out before the results are read. The single test runs as one chain: the
 * window must open first, and the closing tap comes last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/demo/DemoWidgets.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/testing/PointerDriver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using namespace engine;

// The showcase's widget window driven by pointer input only, as a player would.
struct WidgetsWindow : ::testing::Test {
    // Declared first, so it is destroyed last: the raw pointers and the driver below refer to
    // objects that live in it.
    Scene scene{"Demo"};
    EventSystem* events = nullptr;
    GameObject* window = nullptr;
    std::unique_ptr<engine::testing::PointerDriver> pointer;

    WidgetsWindow() {
        GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>(9.6f);
        DemoWidgets::Build(scene, {});
        events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        pointer = std::make_unique<engine::testing::PointerDriver>(*events);
        // The window starts inactive, and Find still returns it.
        window = scene.Find("Widgets Canvas/Widgets Window");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }
    std::string TextOf(const char* path) {
        GameObject* object = scene.Find(path);
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->GetText() : "<none>";
    }
};

TEST_F(WidgetsWindow, OpensFromItsButtonAndEveryWidgetAnswersTaps) {
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->ActiveSelf());
    ASSERT_TRUE(pointer->TapPath(scene, "Widgets Canvas/Widgets Button"));
    Frames(30);
    ASSERT_TRUE(window->ActiveSelf());

    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Plus");
    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Plus");
    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Minus");
    // Two taps up and one down leave 1, so the disabled button must add nothing.
    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Disabled");
    EXPECT_EQ(TextOf("Widgets Canvas/Widgets Window/Text"), "Widgets");
    GameObject* count = nullptr;
    for (int i = 0; i < window->GetTransform().ChildCount(); ++i) {
        GameObject* child = window->GetTransform().GetChild(i)->GetGameObject();
        // rfind with position 0 only matches at the start, which makes this a prefix test.
        if (auto* t = child->GetComponent<Text>(); t && t->GetText().rfind("Taps:", 0) == 0) count = child;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<Text>()->GetText(), "Taps: 1");

    auto* field = scene.Find("Widgets Canvas/Widgets Window/Amount")->GetComponent<InputField>();
    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Amount");
    // The letter is dropped, leaving "12".
    events->ProcessText("12a");
    events->ProcessKey(TextKey::Enter);
    EXPECT_EQ(field->GetText(), "12");

    auto* scroll = scene.Find("Widgets Canvas/Widgets Window/List")->GetComponent<ScrollRect>();
    Frames(2);
    const auto at = engine::testing::PointerDriver::ScreenCenterOf(*scene.Find("Widgets Canvas/Widgets Window/List"));
    ASSERT_TRUE(at.has_value());
    pointer->Drag(*at, {at->x, at->y - 300.0f});
    Frames(60);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, 100.0f);

    pointer->TapPath(scene, "Widgets Canvas/Widgets Window/Close");
    Frames(30);
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
}  // namespace app
