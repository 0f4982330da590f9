#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/IRaycaster.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScope.h"

namespace engine {

class Camera;
class RectTransform;

// Root of a UI tree. A screen canvas lays its rectangle over the whole
// screen: its space is screen pixels with y up, scaled by the CanvasScaler on
// its object. ScreenSpaceOverlay draws over the world; ScreenSpaceCamera draws
// in the world pass at its sort order (between world objects). A WorldSpace
// canvas lives in world units under the camera and keeps the rectangle it is
// given. A nested canvas draws with its parent unless it overrides sorting.
// The canvas is also the raycaster of its graphics.
class Canvas : public Component, public RenderScope, public IRaycaster {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() = default;
    explicit Canvas(RenderMode mode, int sortingOrder = 0) : _mode(mode), _sortingOrder(sortingOrder) {}

    RenderMode GetRenderMode() const { return _mode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // The camera a screen-camera canvas was given (null: the main camera).
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    bool IsRootCanvas() const;
    // The canvas whose sort order and space this one draws in.
    const Canvas& RootCanvas() const;
    int EffectiveSortingOrder() const;
    bool IsScreenSpace() const { return _mode != RenderMode::WorldSpace; }
    // Canvas units to screen pixels (1 for world canvases).
    float ScaleFactor() const { return _scaleFactor; }
    PixelSize ScreenSize() const { return _screen; }
    // Fits a root screen canvas to the screen; the renderer and the event system call it.
    void SetScreenSize(PixelSize screen);
    void RefreshLayout();

    // Screen point (pixels, y down) to this canvas tree's space; nullopt-like false when it cannot.
    bool ScreenToCanvasSpace(Vector2 screenPoint, const Camera* worldCamera, Vector2& out) const;
    // Canvas space to screen pixels (y down).
    Vector2 CanvasToScreen(Vector2 canvasPoint, const Camera* worldCamera) const;

    void PushScope(RenderContext& context) override;
    void PopScope(RenderContext& context) override;
    void Raycast(Vector2 screenPoint, PixelSize screen, const Camera* worldCamera,
                 std::vector<RaycastResult>& out) override;

    // The nearest canvas of an object (itself or an ancestor), or null.
    static Canvas* Of(const GameObject* object);

    // Rank among canvases of the same sort order (hierarchy order); the event system sets it before raycasting.
    void SetRaycastOrder(int order) override { _raycastOrder = order; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Affine2D ScreenTransform(const Camera* worldCamera) const;

    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Ref<Camera> _worldCamera;
    float _scaleFactor = 1.0f;
    PixelSize _screen{1080, 1920};
    int _raycastOrder = 0;
};

}  // namespace engine
