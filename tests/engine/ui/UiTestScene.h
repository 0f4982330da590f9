#pragma once
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/testing/PointerDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

// A scene with a main camera (size 5 at the origin: 192 pixels per unit on
// the 1080x1920 surface), an event system and one overlay canvas at the
// reference resolution, so canvas units are screen pixels with y up.
struct UiTestScene {
    Scene scene{"UiTest"};
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    testing::PointerDriver pointer;

    UiTestScene()
        : cameraObject(MakeCamera(scene)),
          camera(cameraObject->GetComponent<Camera>()),
          events(scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>()),
          canvasObject(MakeCanvas(scene, "Canvas", 0)),
          canvas(canvasObject->GetComponent<Canvas>()),
          pointer(*events) {}

    static GameObject* MakeCamera(Scene& scene) {
        GameObject* object = scene.CreateGameObject("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        object->AddComponent<Camera>(5.0f);
        return object;
    }

    static GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
        GameObject* object = scene.CreateGameObject<RectTransform>(name);
        object->AddComponent<CanvasScaler>();
        object->AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, sortingOrder);
        return object;
    }

    // A child rectangle with bottom-left corner (x, y) in canvas units of a full-screen parent.
    static GameObject* Panel(GameObject& parent, const std::string& name, float x, float y, float w, float h,
                             bool withImage = true) {
        GameObject* object = parent.CreateChild<RectTransform>(name);
        auto& rect = static_cast<RectTransform&>(object->GetTransform());
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({w, h});
        rect.SetAnchoredPosition({x, y});
        if (withImage) object->AddComponent<Image>();
        return object;
    }

    // Canvas units (y up) to screen pixels (y down) on this 1080x1920 canvas.
    static Vector2 Screen(float x, float y) { return {x, 1920.0f - y}; }
};

// The screen-pixel bounds of one recorded draw.
struct Box {
    float x0, y0, x1, y1;  // screen pixels, y down
};

inline Box BoundsOf(const DrawList& list, const DrawItem& item) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : list.VerticesOf(item)) {
        b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

}  // namespace engine::uitest
