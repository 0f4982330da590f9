#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Scene;

// Orthographic camera looking down -z at the plane of its object's position.
// World units have y up; screen points are pixels of the logical surface
// with the origin at the top-left and y down, the same as pointer positions.
// The orthographic size is half the visible height in world units.
class Camera : public Component {
public:
    Camera() = default;
    explicit Camera(float orthographicSize) : _orthographicSize(orthographicSize) {}

    float OrthographicSize() const { return _orthographicSize; }
    // Sizes <= 0 are ignored: they would flip or collapse the view.
    void SetOrthographicSize(float size);

    // The output the camera draws to; the renderer keeps it current, tests set it.
    PixelSize ScreenSize() const { return _screen; }
    void SetScreenSize(PixelSize size);
    float Aspect() const;  // width / height

    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // z passes through unchanged.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Affine2D WorldToScreenMatrix() const;

    // The first enabled camera on an active object of the scene, preferring
    // one whose object is tagged "MainCamera"; null when there is none.
    static Camera* FindMain(const Scene& scene);

private:
    Vector3 Center() const;

    float _orthographicSize = 5.0f;
    PixelSize _screen{1080, 1920};
    Color _background{0.1f, 0.12f, 0.18f, 1.0f};
};

}  // namespace engine
