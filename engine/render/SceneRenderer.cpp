/*
 * Turns a list of scenes into backend draw calls. Collect picks a camera, then replays a recorded
 * step list for each scene, with the scopes and renderables filing their draws into the shared
 * draw list through one RenderContext. ProgramOf keeps those step lists between frames and has
 * Record walk the hierarchy again once the scene's version moves. Render runs Collect first, then
 * clears the backend and flushes the list to it.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <iterator>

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

// The fixed size lets Collect run without a backend.
PixelSize SceneRenderer::Output() const { return _backend ? _backend->OutputSize() : PixelSize{1080, 1920}; }

void SceneRenderer::Collect(const std::vector<Scene*>& scenes) {
    _list.Clear();
    _camera = nullptr;
    for (Scene* scene : scenes) {
        // A scene without a main camera leaves null here, so the search goes on and ends with null
        // when no scene has one.
        if (scene && (_camera = Camera::FindMain(*scene))) break;
    }
    const PixelSize output = Output();
    Affine2D worldToScreen;
    if (_camera) {
        _camera->SetScreenSize(output);
        worldToScreen = _camera->WorldToScreenMatrix();
    } else {
        // Supplies only the matrix: _camera stays null, so the context reports no world camera and
        // Render uses _clearColor.
        Camera fallback;
        fallback.SetScreenSize(output);
        worldToScreen = fallback.WorldToScreenMatrix();
    }
    if (_text) _text->BeginFrame();
    RenderContext context(_list, output, worldToScreen, _text, _camera);
    // Scenes no longer drawn give their programs up.
    std::erase_if(_programs, [&](const Program& p) {
        return std::find(scenes.begin(), scenes.end(), p.scene) == scenes.end();
    });
    for (Scene* scene : scenes) {
        if (!scene) continue;
        const std::vector<Step>& steps = ProgramOf(*scene);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            switch (step.kind) {
                case Step::Kind::Enter:
                    // The loop's ++i lands on end: with end 9, i becomes 8 and step 9 runs next.
                    // The object's Push and Pop steps are both skipped, so the scopes stay
                    // balanced.
                    if (!step.object->ActiveInHierarchy()) i = step.end - 1;
                    break;
                case Step::Kind::Push: step.scope->PushScope(context); break;
                case Step::Kind::Draw: step.renderable->Render(context); break;
                case Step::Kind::Pop: step.scope->PopScope(context); break;
            }
        }
    }
}

const std::vector<SceneRenderer::Step>& SceneRenderer::ProgramOf(Scene& scene) {
    auto it = std::find_if(_programs.begin(), _programs.end(), [&](const Program& p) { return p.scene == &scene; });
    if (it == _programs.end()) {
        // The inverted version can't equal the current one, so a new entry is always recorded just
        // below.
        _programs.push_back({&scene, ~scene.HierarchyVersion(), {}});
        it = std::prev(_programs.end());
    }
    if (it->version != scene.HierarchyVersion()) {
        it->steps.clear();
        for (GameObject* root : scene.GetRootGameObjects()) Record(*root, it->steps);
        it->version = scene.HierarchyVersion();
    }
    return it->steps;
}

void SceneRenderer::Record(GameObject& object, std::vector<Step>& steps) {
    // Destroying an object changes the hierarchy, so the walk is rebuilt without it.
    if (object.IsDestroyPending()) return;
    const std::size_t enter = steps.size();
    steps.push_back({Step::Kind::Enter, nullptr, nullptr, &object});
    const int count = object.ComponentCount();
    const std::size_t firstScope = steps.size();
    // Scopes get their own pass before the draws, so they enclose all the object's renderables
    // whatever the component order.
    for (int i = 0; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component || !component->Enabled()) continue;
        if (auto* scope = dynamic_cast<RenderScope*>(component)) steps.push_back({Step::Kind::Push, scope, nullptr});
    }
    const std::size_t scopeCount = steps.size() - firstScope;
    for (int i = 0; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component || !component->Enabled()) continue;
        if (auto* renderable = dynamic_cast<Renderable*>(component)) steps.push_back({Step::Kind::Draw, nullptr, renderable});
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Transform* child = transform.GetChild(i)) {
            if (GameObject* childObject = child->GetGameObject()) Record(*childObject, steps);
        }
    }
    // Closes scopes in reverse order. Two scopes and one renderable without children give Enter 0,
    // Push 1 and 2, Draw 3, Pop 4 (scope of 2), Pop 5 (scope of 1), and end 6.
    for (std::size_t k = scopeCount; k > 0; --k) steps.push_back({Step::Kind::Pop, steps[firstScope + k - 1].scope, nullptr});
    // Reached by index because the pushes since may have moved the vector's storage.
    steps[enter].end = static_cast<std::uint32_t>(steps.size());
}

int SceneRenderer::Render(const std::vector<Scene*>& scenes) {
    Collect(scenes);
    if (!_backend) return 0;
    // Must follow Collect, which chooses _camera for this frame.
    _backend->Clear(ToColor32(_camera ? _camera->BackgroundColor() : _clearColor));
    return _list.Flush(*_backend);
}

int SceneRenderer::Render(Scene& scene) { return Render(std::vector<Scene*>{&scene}); }

int SceneRenderer::Render(SceneManager& manager) { return Render(manager.LoadedScenes()); }

}  // namespace engine
