#pragma once
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Plays taps and drags through the real EventSystem, the way a finger would:
// the pointer goes to the object's centre on screen, so whatever covers the
// object receives the input instead (that is the point of using it in tests).
class PointerDriver {
public:
    explicit PointerDriver(EventSystem& events, int pointerId = 0) : _events(events), _pointerId(pointerId) {}

    // Screen point (pixels, y down) of the centre of a UI rectangle or a collider; nullopt when it has neither.
    static std::optional<Vector2> ScreenCenterOf(const GameObject& object) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) {
            if (const Canvas* canvas = Canvas::Of(&object)) {
                const auto corners = rect->GetWorldCorners();
                const Vector2 center{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
                const Camera* camera = object.GetScene() ? Camera::FindMain(*object.GetScene()) : nullptr;
                return canvas->CanvasToScreen(center, camera);
            }
        }
        if (const auto* collider = object.GetComponent<BoxCollider2D>()) {
            const Camera* camera = object.GetScene() ? Camera::FindMain(*object.GetScene()) : nullptr;
            if (!camera) return std::nullopt;
            const Vector2 c = collider->WorldCenter();
            const Vector3 screen = camera->WorldToScreenPoint({c.x, c.y, 0.0f});
            return Vector2{screen.x, screen.y};
        }
        return std::nullopt;
    }

    void Down(Vector2 at) { Send(PointerPhase::Down, at); }
    void Move(Vector2 to) { Send(PointerPhase::Move, to); }
    void Up(Vector2 at) { Send(PointerPhase::Up, at); }
    void Cancel(Vector2 at) { Send(PointerPhase::Cancel, at); }

    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
    // Down at `from`, `steps` moves along the line, up at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    // False when the object has no place on screen.
    bool TapObject(const GameObject& object) {
        const auto at = ScreenCenterOf(object);
        if (!at) return false;
        Tap(*at);
        return true;
    }
    bool DragObject(const GameObject& object, Vector2 to, int steps = 8) {
        const auto at = ScreenCenterOf(object);
        if (!at) return false;
        Drag(*at, to, steps);
        return true;
    }
    // "Root/Child/Grandchild" as Scene::Find reads it.
    bool TapPath(const Scene& scene, std::string_view path) {
        const GameObject* object = scene.Find(path);
        return object && TapObject(*object);
    }
    bool DragPath(const Scene& scene, std::string_view path, Vector2 to, int steps = 8) {
        const GameObject* object = scene.Find(path);
        return object && DragObject(*object, to, steps);
    }

private:
    void Send(PointerPhase phase, Vector2 at) { _events.Process(PointerInput{_pointerId, phase, at}); }

    EventSystem& _events;
    int _pointerId;
};

}  // namespace engine::testing
