/*
 * Creates the camera, the event system and the overlay canvases a scene is built on. Nothing here
 * looks for an existing object, so a second call makes a second one.
 */
#include "game/common/SceneBasics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Camera* SceneBasics::AddMainCamera(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag("MainCamera");
    // In front of every sprite layer, looking down the z axis.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>(ViewHalfHeight);
    camera->SetBackgroundColor(Sky);
    return camera;
}

engine::EventSystem* SceneBasics::AddEventSystem(engine::Scene& scene) {
    return scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
}

engine::GameObject* SceneBasics::AddScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    // Created with a RectTransform because UiLayout::RectOf casts an object's transform to one
    // without a check.
    engine::GameObject* object = scene.CreateGameObject<engine::RectTransform>(name);
    // The 0 matches width alone: a 540 pixel wide screen scales by 0.5, so a 940 unit window takes
    // 470 pixels.
    object->AddComponent<engine::CanvasScaler>(engine::CanvasScaler::DefaultReferenceResolution, 0.0f);
    object->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay, sortingOrder);
    return object;
}

}  // namespace game
