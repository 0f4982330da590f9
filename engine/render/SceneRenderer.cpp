/*
 * Walks scenes into a draw list and flushes that list to the backend. Collect picks the camera,
 * builds the world-to-screen mapping and visits each root object; Visit recurses through the
 * children with one shared RenderContext, whose state stack the scopes push and pop. Render runs
 * Collect first because the camera found there also decides the clear colour.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderScope.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

SceneRenderer::SceneRenderer(RenderBackend* backend, TextRasterizer* text) : _backend(backend), _text(text) {}

// The fallback size lets Collect run without a backend.
PixelSize SceneRenderer::Output() const { return _backend ? _backend->OutputSize() : PixelSize{1080, 1920}; }

void SceneRenderer::Collect(const std::vector<Scene*>& scenes) {
    _list.Clear();
    _camera = nullptr;
    for (Scene* scene : scenes) {
        // The assignment inside the condition leaves _camera null when no scene has a camera,
        // which the code below and Render both test.
        if (scene && (_camera = Camera::FindMain(*scene))) break;
    }
    const PixelSize output = Output();
    Affine2D worldToScreen;
    if (_camera) {
        // The camera gets the output size before its matrix is read, so the mapping fits this
        // output.
        _camera->SetScreenSize(output);
        worldToScreen = _camera->WorldToScreenMatrix();
    } else {
        Camera fallback;
        fallback.SetScreenSize(output);
        worldToScreen = fallback.WorldToScreenMatrix();
    }
    if (_text) _text->BeginFrame();
    RenderContext context(_list, output, worldToScreen, _text, _camera);
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects()) Visit(*root, context);
    }
}

void SceneRenderer::Visit(GameObject& object, RenderContext& context) {
    // Returning before any scope opens skips the whole subtree, children included.
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    const int count = object.ComponentCount();
    // Remembers exactly which scopes were opened, so a component disabled during the walk still
    // gets its PopScope.
    std::vector<RenderScope*> scopes;
    for (int i = 0; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component || !component->Enabled()) continue;
        if (auto* scope = dynamic_cast<RenderScope*>(component)) {
            scope->PushScope(context);
            scopes.push_back(scope);
        }
    }
    // A second pass, so that a scope also covers renderables that come before it on the same
    // object.
    for (int i = 0; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component || !component->Enabled()) continue;
        if (auto* renderable = dynamic_cast<Renderable*>(component)) renderable->Render(context);
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Transform* child = transform.GetChild(i)) {
            if (GameObject* childObject = child->GetGameObject()) Visit(*childObject, context);
        }
    }
    // Closed in reverse order, so each scope pops the state it pushed itself.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) (*it)->PopScope(context);
}

int SceneRenderer::Render(const std::vector<Scene*>& scenes) {
    Collect(scenes);
    // Without a backend the collected list stays available through List().
    if (!_backend) return 0;
    _backend->Clear(ToColor32(_camera ? _camera->BackgroundColor() : _clearColor));
    return _list.Flush(*_backend);
}

int SceneRenderer::Render(Scene& scene) { return Render(std::vector<Scene*>{&scene}); }

int SceneRenderer::Render(SceneManager& manager) { return Render(manager.LoadedScenes()); }

}  // namespace engine
