#include "engine/ui/Canvas.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* object = GetGameObject();
    return !object || !Of(object->Parent());
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* canvas = this;
    while (const GameObject* object = canvas->GetGameObject()) {
        const Canvas* parent = Of(object->Parent());
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

int Canvas::EffectiveSortingOrder() const {
    if (IsRootCanvas() || _overrideSorting) return _sortingOrder;
    const GameObject* object = GetGameObject();
    const Canvas* parent = Of(object->Parent());
    return parent ? parent->EffectiveSortingOrder() : _sortingOrder;
}

void Canvas::Awake() { RefreshLayout(); }

void Canvas::SetRenderMode(RenderMode mode) {
    _mode = mode;
    RefreshLayout();
}

void Canvas::SetScreenSize(PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0) return;
    _screen = screen;
    RefreshLayout();
}

void Canvas::RefreshLayout() {
    if (!IsRootCanvas() || !IsScreenSpace()) {
        _scaleFactor = 1.0f;
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    const auto* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->ScaleFactorFor(_screen) : 1.0f;
    if (!(_scaleFactor > 0.0f)) _scaleFactor = 1.0f;
    if (!rect) return;
    const float w = static_cast<float>(_screen.width), h = static_cast<float>(_screen.height);
    // Skip the work when nothing moved: the renderer calls this every frame.
    if (rect->AnchorMin() == Vector2{} && rect->AnchorMax() == Vector2{} && rect->Pivot() == Vector2{0.5f, 0.5f} &&
        rect->SizeDelta() == Vector2{w / _scaleFactor, h / _scaleFactor} &&
        rect->AnchoredPosition() == Vector2{w * 0.5f, h * 0.5f} &&
        rect->LocalScale() == Vector3{_scaleFactor, _scaleFactor, 1.0f} && rect->LocalRotation() == 0.0f) {
        return;
    }
    rect->SetLocalRotation(0.0f);
    rect->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rect->SetAnchors({}, {});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
}

Affine2D Canvas::ScreenTransform(const Camera* worldCamera) const {
    const Canvas& root = RootCanvas();
    if (root.IsScreenSpace()) {
        return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(root._screen.height)};
    }
    const Camera* camera = root._worldCamera.Get() ? root._worldCamera.Get() : worldCamera;
    return camera ? camera->WorldToScreenMatrix() : Affine2D{};
}

bool Canvas::ScreenToCanvasSpace(Vector2 screenPoint, const Camera* worldCamera, Vector2& out) const {
    const Canvas& root = RootCanvas();
    if (!root.IsScreenSpace() && !root._worldCamera.Get() && !worldCamera) return false;
    const Affine2D toCanvas = ScreenTransform(worldCamera).Inverse();
    out = {toCanvas.MapX(screenPoint.x, screenPoint.y), toCanvas.MapY(screenPoint.x, screenPoint.y)};
    return true;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint, const Camera* worldCamera) const {
    const Affine2D toScreen = ScreenTransform(worldCamera);
    return {toScreen.MapX(canvasPoint.x, canvasPoint.y), toScreen.MapY(canvasPoint.x, canvasPoint.y)};
}

void Canvas::PushScope(RenderContext& context) {
    context.PushState();
    if (IsRootCanvas()) {
        if (IsScreenSpace()) SetScreenSize(context.ScreenSize());
        context.SetPass(_mode == RenderMode::ScreenSpaceOverlay ? RenderPass::Overlay : RenderPass::World);
        context.SetLayer(_sortingOrder);
        context.SetTransform(ScreenTransform(context.WorldCamera()));
    } else if (_overrideSorting) {
        context.SetLayer(_sortingOrder);
    }
}

void Canvas::PopScope(RenderContext& context) { context.PopState(); }

void Canvas::Raycast(Vector2 screenPoint, PixelSize screen, const Camera* worldCamera,
                     std::vector<RaycastResult>& out) {
    // Nested canvases that share their parent's order are hit-tested as part of it.
    if (!IsRootCanvas() && !_overrideSorting) return;
    if (IsRootCanvas() && IsScreenSpace()) SetScreenSize(screen);
    Vector2 point;
    if (!ScreenToCanvasSpace(screenPoint, worldCamera, point)) return;
    const Canvas& root = RootCanvas();
    const bool overlay = root._mode == RenderMode::ScreenSpaceOverlay;
    const int layer = EffectiveSortingOrder();
    // Groups above the canvas object count too (a canvas nested in a faded window).
    const bool blockedAbove = !CanvasGroup::AllowsRaycasts(GetGameObject()->Parent());
    int depth = 0;
    std::function<void(GameObject&, bool)> visit = [&](GameObject& object, bool blocked) {
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
        if (&object != GetGameObject()) {
            if (auto* nested = object.GetComponent<Canvas>(); nested && nested->Enabled() && nested->_overrideSorting) {
                return;  // raycasts itself
            }
        }
        bool groupsBlock = blocked;
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (group->IgnoreParentGroups()) groupsBlock = false;
            if (!group->BlocksRaycasts()) groupsBlock = true;
        }
        for (RectMask2D* mask : object.GetComponents<RectMask2D>()) {
            if (mask->Enabled() && !mask->Contains(point)) return;  // clipped away with its whole subtree
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            ++depth;
            if (groupsBlock || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
            if (!graphic->HitTest(point)) continue;
            RaycastResult hit;
            hit.gameObject = &object;
            hit.overlay = overlay;
            hit.layer = layer;
            hit.ui = true;
            hit.depth = depth;
            hit.worldPosition = {point.x, point.y, 0.0f};
            out.push_back(hit);
        }
        Transform& transform = object.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (Transform* child = transform.GetChild(i)) visit(*child->GetGameObject(), groupsBlock);
        }
    };
    visit(*GetGameObject(), blockedAbove);
}

}  // namespace engine
