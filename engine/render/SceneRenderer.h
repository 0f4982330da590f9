#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class GameObject;
class RenderContext;
class Scene;
class SceneManager;
class TextRasterizer;

// Draws scenes: walks active objects depth-first in sibling order, opens the
// RenderScope of each enabled scoping component around its subtree, calls
// every enabled Renderable, then sorts the collected draws and sends them to
// the backend. World space is mapped through the main camera of the first
// scene that has one (a default camera of size 5 at the origin otherwise).
class SceneRenderer {
public:
    explicit SceneRenderer(RenderBackend* backend = nullptr, TextRasterizer* text = nullptr);

    void SetBackend(RenderBackend* backend) { _backend = backend; }
    void SetTextRasterizer(TextRasterizer* text) { _text = text; }
    RenderBackend* Backend() const { return _backend; }
    TextRasterizer* Text() const { return _text; }
    // Used when no camera exists.
    void SetClearColor(Color color) { _clearColor = color; }

    // Fills the draw list only (tests inspect it; benchmarks time it).
    void Collect(const std::vector<Scene*>& scenes);
    // Collect, clear the output with the camera's background, flush. Does
    // not present. Returns the backend draw calls made.
    int Render(const std::vector<Scene*>& scenes);
    int Render(Scene& scene);
    int Render(SceneManager& manager);

    const DrawList& List() const { return _list; }
    Camera* LastCamera() const { return _camera; }

private:
    void Visit(GameObject& object, RenderContext& context);
    PixelSize Output() const;

    RenderBackend* _backend;
    TextRasterizer* _text;
    DrawList _list;
    Camera* _camera = nullptr;
    Color _clearColor{0.1f, 0.12f, 0.18f, 1.0f};
};

}  // namespace engine
