#pragma once
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Camera;
class EventSystem;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The pieces every scene of the game stands on, made in one place so that
// the scenes, the board built alone and the tests share one view and one sky:
//
//     SceneBasics::AddMainCamera(scene);     // "Main Camera", tagged MainCamera
//     SceneBasics::AddEventSystem(scene);    // "EventSystem": taps go through it
//     SceneBasics::AddScreenCanvas(scene, "PopupCanvas", GlobalConstants::RenderingLayers::PopupCanvas);
//
// The camera looks at the 10.8 x 19.2 unit portrait view centred on the
// origin; screen canvases scale from the 1080 x 1920 reference by width.
class SceneBasics {
public:
    static constexpr float ViewHalfHeight = 9.6f;
    // Shown where no background covers the view, and by the loading screen before any art.
    static constexpr engine::Color Sky{0.36f, 0.62f, 0.93f, 1.0f};

    static engine::Camera* AddMainCamera(engine::Scene& scene);
    static engine::EventSystem* AddEventSystem(engine::Scene& scene);
    static engine::GameObject* AddScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
};

}  // namespace game
