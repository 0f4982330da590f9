/*
 * Maps between world units and screen pixels for an orthographic camera and finds the camera a
 * scene draws with. Both point conversions go through WorldToScreenMatrix, which is rebuilt from
 * the current size, screen and object position at each call, so the two directions agree and
 * nothing needs refreshing after a change.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    if (size > 0.0f) _orthographicSize = size;
}

void Camera::SetScreenSize(PixelSize size) {
    if (size.width > 0 && size.height > 0) _screen = size;
}

float Camera::Aspect() const { return static_cast<float>(_screen.width) / static_cast<float>(_screen.height); }

float Camera::PixelsPerUnit() const { return static_cast<float>(_screen.height) / (2.0f * _orthographicSize); }

Vector3 Camera::Center() const {
    const Transform* t = GetTransform();
    return t ? t->Position() : Vector3{};
}

Affine2D Camera::WorldToScreenMatrix() const {
    // With a 1080x1920 screen and size 5, ppu is 1920 / 10 = 192. Seen from the origin, world (1,
    // 1) lands at (540 + 192, 960 - 192) = (732, 768).
    const float ppu = PixelsPerUnit();
    const Vector3 c = Center();
    // x: centre of the screen plus offset; y: flipped, the screen grows downwards.
    return {ppu, 0.0f, 0.0f, -ppu, _screen.width * 0.5f - c.x * ppu, _screen.height * 0.5f + c.y * ppu};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Affine2D m = WorldToScreenMatrix();
    return {m.MapX(world.x, world.y), m.MapY(world.x, world.y), world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Affine2D m = WorldToScreenMatrix().Inverse();
    return {m.MapX(screen.x, screen.y), m.MapY(screen.x, screen.y), screen.z};
}

Camera* Camera::FindMain(const Scene& scene) {
    // Asked every frame by the renderer and the event system: walk the scene only when it changed.
    Scene::ComponentMemo& memo = scene.MainCameraMemo();
    // A null result is remembered too, so a scene without a camera is not walked again until its
    // version changes.
    if (memo.version == scene.StructureVersion()) return static_cast<Camera*>(memo.value.Get());
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    scene.VisitActive([&](GameObject& object) {
        // Returning does not end the visit, so objects after a tagged match are passed over here.
        if (tagged) return;
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (!camera->Enabled()) continue;
            if (!first) first = camera;
            if (object.CompareTag("MainCamera")) {
                tagged = camera;
                return;
            }
        }
    });
    Camera* found = tagged ? tagged : first;
    memo.value = found;
    memo.version = scene.StructureVersion();
    return found;
}

}  // namespace engine
