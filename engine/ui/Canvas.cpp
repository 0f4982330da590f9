/*
 * Fits root canvases to the screen, sets the drawing state for their subtrees and collects the
 * graphics under a pointer. Drawing and raycasting both hand a root screen canvas the current
 * screen size first, which leads to RefreshLayout, so scale and rectangle are settled before
 * points are converted. Space and camera come from the root canvas, while the sort order comes
 * from the nearest canvas that overrides sorting, or else from the root. PushScope and PopScope
 * must be paired, because each push saves one context state.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/RaycastRegistry.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Edges inclusive, like RectTransform::ContainsWorldPoint.
bool Contains(const Rect& r, Vector2 p) { return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax(); }
}  // namespace

// Disabled canvases are passed over, so their children belong to the next enabled one above. The
// search includes the object itself; callers that want a parent canvas pass the object's parent.
Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

// Looks only at ancestors, so this canvas's own enabled flag plays no part. A canvas without an
// object counts as a root.
bool Canvas::IsRootCanvas() const {
    const GameObject* object = GetGameObject();
    return !object || !Of(object->Parent());
}

// Each step searches from the parent of the canvas just found, so the loop moves strictly upwards
// and ends at a canvas with none above it.
const Canvas& Canvas::RootCanvas() const {
    const Canvas* canvas = this;
    while (const GameObject* object = canvas->GetGameObject()) {
        const Canvas* parent = Of(object->Parent());
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

// Recurses up to the first canvas with its own say. With a root at order 3, a nested canvas
// holding order 7 yields 3, or 7 once it overrides sorting.
int Canvas::EffectiveSortingOrder() const {
    if (IsRootCanvas() || _overrideSorting) return _sortingOrder;
    const GameObject* object = GetGameObject();
    const Canvas* parent = Of(object->Parent());
    return parent ? parent->EffectiveSortingOrder() : _sortingOrder;
}

void Canvas::Awake() { RefreshLayout(); }

void Canvas::OnEnable() {
    if (Scene* scene = GetScene()) scene->GetSystem<RaycastRegistry>().AddRaycaster(this);
}

void Canvas::OnDisable() {
    if (Scene* scene = GetScene()) scene->GetSystem<RaycastRegistry>().RemoveRaycaster(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    _mode = mode;
    RefreshLayout();
}

void Canvas::SetScreenSize(PixelSize screen) {
    // An empty size keeps the last good one, so the canvas doesn't collapse to nothing.
    if (screen.width <= 0 || screen.height <= 0) return;
    _screen = screen;
    RefreshLayout();
}

void Canvas::RefreshLayout() {
    // Nested and world canvases keep the rectangle they were given; only the scale factor is
    // reset.
    if (!IsRootCanvas() || !IsScreenSpace()) {
        _scaleFactor = 1.0f;
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    const auto* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->ScaleFactorFor(_screen) : 1.0f;
    // Written as a negated comparison so that NaN is caught as well as zero and negatives; the
    // sizes below are divided by this value.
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
    // Size times scale must cover the screen exactly: for 540x960 at scale 0.5 the size is
    // 1080x1920, centred at (270, 480).
    rect->SetLocalRotation(0.0f);
    rect->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rect->SetAnchors({}, {});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
}

// The screen case flips y: at height 1920, canvas y 0 maps to 1920 and y 1920 maps to 0. The scale
// factor is absent here because the root's rectangle already carries it as its local scale.
Affine2D Canvas::ScreenTransform(const Camera* worldCamera) const {
    const Canvas& root = RootCanvas();
    if (root.IsScreenSpace()) {
        return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(root._screen.height)};
    }
    // The root's own camera wins over the one passed in.
    const Camera* camera = root._worldCamera.Get() ? root._worldCamera.Get() : worldCamera;
    return camera ? camera->WorldToScreenMatrix() : Affine2D{};
}

bool Canvas::ScreenToCanvasSpace(Vector2 screenPoint, const Camera* worldCamera, Vector2& out) const {
    const Canvas& root = RootCanvas();
    // A world canvas without a camera has no mapping to the screen; `out` is then left untouched.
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
    // Pushed even when nothing below changes the state, so that PopScope has a state to restore in
    // every case.
    context.PushState();
    if (IsRootCanvas()) {
        // Must come before ScreenTransform, which reads the stored screen height.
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
    // The point is carried down in each object's local space, one level at a
    // time, instead of inverting the whole chain for every graphic.
    std::function<void(GameObject&, Vector2, bool)> visit = [&](GameObject& object, Vector2 inParent, bool blocked) {
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
        const Transform& transform = object.GetTransform();
        const Vector3 position = transform.LocalPosition();
        const Vector3 scale = transform.LocalScale();
        // Undoes the object's transform in reverse order: position, then rotation, then scale.
        // With position 10 and scale 2, a parent-space x of 14 becomes 4, then 2.
        Vector2 local{inParent.x - position.x, inParent.y - position.y};
        if (const float degrees = transform.LocalRotation(); degrees != 0.0f) {
            const float r = -degrees * 3.14159265358979f / 180.0f;
            const float c = std::cos(r), sn = std::sin(r);
            local = {local.x * c - local.y * sn, local.x * sn + local.y * c};
        }
        if (scale.x == 0.0f || scale.y == 0.0f) return;  // collapsed: nothing in it can be hit
        local = {local.x / scale.x, local.y / scale.y};

        bool groupsBlock = blocked;
        const int count = object.ComponentCount();
        // Graphics are set aside until all components are seen, since a group or mask later in the
        // list still affects them. The fixed array avoids an allocation per object; a fifth
        // graphic onwards is found by the second pass below.
        Graphic* graphics[4];
        int graphicCount = 0;
        bool moreGraphics = false;
        for (int i = 0; i < count; ++i) {
            Component* c = object.GetComponentAt(i);
            if (!c) continue;
            // Graphics are by far the most common component here: test for them first.
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                if (graphicCount < 4) graphics[graphicCount++] = graphic; else moreGraphics = true;
                continue;
            }
            if (!c->Enabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // The order matters: ignoring the parents clears what was inherited, then the
                // group's own setting applies, so a group with both ignoreParentGroups on and
                // blocksRaycasts off still refuses hits.
                if (group->IgnoreParentGroups()) groupsBlock = false;
                if (!group->BlocksRaycasts()) groupsBlock = true;
            } else if (dynamic_cast<RectMask2D*>(c)) {
                const auto* rect = dynamic_cast<const RectTransform*>(&transform);
                // Clipped away with its whole subtree.
                if (rect && !Contains(rect->GetRect(), local)) return;
            } else if (&object != GetGameObject()) {
                if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested->_overrideSorting) return;  // raycasts itself
            }
        }
        const auto test = [&](Graphic* graphic) {
            // Counted before the filters, so a visited graphic that is missed or takes no raycasts
            // still uses up a number and depth follows the walk order.
            ++depth;
            if (groupsBlock || !graphic->Enabled() || !graphic->RaycastTarget()) return;
            if (!graphic->HitTestLocal(local)) return;
            RaycastResult hit;
            hit.gameObject = &object;
            hit.overlay = overlay;
            hit.layer = layer;
            hit.ui = true;
            hit.order = _raycastOrder;
            hit.depth = depth;
            hit.worldPosition = {point.x, point.y, 0.0f};
            out.push_back(hit);
        };
        for (int i = 0; i < graphicCount; ++i) test(graphics[i]);
        if (moreGraphics) {
            int seen = 0;
            for (int i = 0; i < count; ++i) {
                if (auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i)); graphic && ++seen > 4) test(graphic);
            }
        }
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (Transform* child = transform.GetChild(i)) visit(*child->GetGameObject(), local, groupsBlock);
        }
    };
    // The canvas object's own parent space.
    Vector2 start = point;
    // The point is in the tree's space, but visit expects the space of the object's parent and
    // undoes the object's own transform itself.
    if (const Transform* parent = GetTransform()->Parent()) {
        const Vector3 p = parent->InverseTransformPoint({point.x, point.y, 0.0f});
        start = {p.x, p.y};
    }
    visit(*GetGameObject(), start, blockedAbove);
}

}  // namespace engine
