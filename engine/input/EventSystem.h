#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"
#include "engine/input/RaycastResult.h"
#include "engine/input/TextKey.h"

namespace engine {

class Camera;
class Scene;

// Turns pointer input into handler calls. Each event raycasts every raycaster
// (canvases) and every BoxCollider2D of the loaded scenes under the pointer, sorts the
// hits in draw order and sends down/up/click and begin-drag/drag/end-drag to
// the first handler found on the topmost object or its ancestors.
// Also owns the keyboard focus: the selected object gets typed text.
class EventSystem : public Component {
public:
    // Pixels a pressed pointer must travel before a drag begins; shorter moves still end in a click.
    static constexpr float DefaultDragThreshold = 10.0f;

    // The first enabled EventSystem of the scene, or null.
    static EventSystem* FindIn(const Scene& scene);

    PixelSize ScreenSize() const { return _screen; }
    void SetScreenSize(PixelSize screen) { _screen = screen; }
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // Feeds one pointer change (from the platform layer or a test).
    void Process(const PointerInput& input);
    // A turn of the mouse wheel at a screen point: the topmost object under it
    // (or its nearest ancestor) with an IScrollHandler gets it. False when none took it.
    bool ProcessScroll(Vector2 screenPoint, Vector2 wheel);
    // Typed text and editing keys for the selected object.
    void ProcessText(std::string_view utf8);
    void ProcessKey(TextKey key);

    // Every object under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Where the last pointer event happened (the mouse hovers too).
    Vector2 CurrentPointerPosition() const { return _lastPosition; }
    bool IsPointerOverUi(Vector2 screenPoint) const;
    // True while some pointer is down.
    bool AnyPointerPressed() const;
    // The gesture state of a pointer, or null when it is unknown.
    const PointerEventData* PointerData(int pointerId) const;

    GameObject* SelectedGameObject() const { return _selected.Get(); }
    // Deselects the previous selection (its OnDeselect runs).
    void SetSelectedGameObject(GameObject* selected);
    // True while the selected object takes text: the platform layer starts its text input then.
    bool WantsTextInput() const;

    // Every processed pointer input, before it is dispatched (idle timers listen here).
    Event<const PointerInput&> OnPointerInput;

    // The object of `start` or its nearest ancestor with an enabled component of type T.
    template <class T>
    static GameObject* FindHandler(GameObject* start, T** handler = nullptr);

private:
    void PointerDown(PointerEventData& data);
    void PointerMove(PointerEventData& data);
    void PointerUp(PointerEventData& data, bool cancelled);
    void Refresh(PointerEventData& data, Vector2 position);

    const Camera* MainCamera() const;
    std::vector<Scene*> Scenes() const;

    PixelSize _screen{1080, 1920};
    mutable Ref<Camera> _camera;  // found once, again only when it is gone or off
    float _dragThreshold = DefaultDragThreshold;
    std::map<int, PointerEventData> _pointers;
    Vector2 _lastPosition{};
    Ref<GameObject> _selected;
};

template <class T>
GameObject* EventSystem::FindHandler(GameObject* start, T** handler) {
    for (GameObject* object = start; object; object = object->Parent()) {
        if (!object->ActiveInHierarchy()) continue;
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->GetComponentAt(i);
            if (!component || !component->Enabled()) continue;
            if (auto* typed = dynamic_cast<T*>(component)) {
                if (handler) *handler = typed;
                return object;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
