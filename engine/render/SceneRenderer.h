#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Renderable;
class RenderScope;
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
    // What a walk of one scene does, in order: enter an object, open a
    // scope, draw, close a scope. It changes only with the scene's hierarchy
    // (objects created or moved, components added or enabled), so it is kept
    // between frames instead of finding every renderable by casts each frame.
    // Inactive objects are in it too: entering one that is inactive jumps past
    // its subtree, so pooled objects coming and going keep the walk.
    struct Step {
        enum class Kind : std::uint8_t { Enter, Push, Draw, Pop } kind;
        RenderScope* scope = nullptr;
        Renderable* renderable = nullptr;
        GameObject* object = nullptr;
        std::uint32_t end = 0;  // Enter: the first step after the object's subtree
    };
    struct Program {
        const Scene* scene = nullptr;
        std::uint64_t version = 0;
        std::vector<Step> steps;
    };
    const std::vector<Step>& ProgramOf(Scene& scene);
    void Record(GameObject& object, std::vector<Step>& steps);
    PixelSize Output() const;

    RenderBackend* _backend;
    TextRasterizer* _text;
    DrawList _list;
    std::vector<Program> _programs;
    Camera* _camera = nullptr;
    Color _clearColor{0.1f, 0.12f, 0.18f, 1.0f};
};

}  // namespace engine
