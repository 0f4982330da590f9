#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerInput.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

// The state of one pointer during a gesture, handed to every handler.
// Positions are pixels of the logical surface, y down.
struct PointerEventData {
    int pointerId = PointerInput::MousePointerId;
    Vector2 position;
    Vector2 delta;  // since the previous event of this pointer
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;  // topmost object under `position`
    RaycastResult pointerPressRaycast;    // topmost object when the pointer went down
    Ref<GameObject> pointerPress;  // receiver of down/up (and click)
    Ref<GameObject> pointerDrag;   // receiver of the drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false;
    PixelSize screen{1080, 1920};
    const Camera* worldCamera = nullptr;  // main camera of the scene, may be null
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine
