#pragma once
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Texture;
class TextRasterizer;

// What the scopes around an object (canvas, canvas group, mask) decide for
// everything drawn inside them.
struct RenderState {
    RenderPass pass = RenderPass::World;
    int layer = 0;                  // default layer of draws that name none
    // Set by SetLayer: inside a canvas everything draws in the canvas's layer,
    // in hierarchy order, whatever sorting order a renderable names.
    bool layerFixed = false;
    std::optional<PixelRect> clip;  // output pixels; nullopt: no clipping
    float alpha = 1.0f;             // multiplies every vertex alpha
    Affine2D toScreen;              // from the space renderables draw in to output pixels
};

// Texture sub-rectangle in [0, 1] coordinates, v down (as image rows).
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// Handed to every Renderable and RenderScope while a frame is collected.
// Renderables give positions in the current space (world units under the
// camera, canvas units inside a canvas); the context maps them to output
// pixels, applies the scope's alpha and clip, and files the draw under its
// layer.
class RenderContext {
public:
    RenderContext(DrawList& list, PixelSize screen, Affine2D worldToScreen, TextRasterizer* text = nullptr,
                  const Camera* camera = nullptr);

    const RenderState& State() const { return _stack.back(); }
    // Scopes: PushState copies the current state; the setters change the copy;
    // PopState returns to the state before the matching PushState.
    void PushState();
    void PopState();
    void SetPass(RenderPass pass) { _stack.back().pass = pass; }
    void SetLayer(int layer) {
        _stack.back().layer = layer;
        _stack.back().layerFixed = true;
    }
    void MultiplyAlpha(float alpha) { _stack.back().alpha *= alpha; }
    void SetTransform(const Affine2D& toScreen) { _stack.back().toScreen = toScreen; }
    // Narrows the clip to its intersection with `rect` (output pixels).
    void IntersectClip(const PixelRect& rect);
    int Depth() const { return static_cast<int>(_stack.size()); }

    PixelSize ScreenSize() const { return _screen; }
    const Affine2D& WorldToScreen() const { return _worldToScreen; }
    const Camera* WorldCamera() const { return _camera; }
    TextRasterizer* Text() const { return _text; }
    DrawList& List() { return _list; }

    // Two triangles 0-1-2 and 0-2-3; positions in the current space. `layer`
    // is a world renderable's sorting order; it counts only outside canvases.
    // (A particle effect or a sprite placed in a window draws with the window.)
    void DrawQuad(const Texture* texture, const std::array<RenderVertex, 4>& corners,
                  BlendMode blend = BlendMode::Normal, std::optional<int> layer = std::nullopt);
    // An axis-aligned rectangle of the current space with one colour.
    void DrawRect(const Texture* texture, float x0, float y0, float x1, float y1, UvRect uv, Color32 color,
                  BlendMode blend = BlendMode::Normal, std::optional<int> layer = std::nullopt);
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       BlendMode blend = BlendMode::Normal, std::optional<int> layer = std::nullopt);
    // The same with positions in a local space that `toSpace` maps into the
    // current one: each vertex goes through both maps in one pass, straight
    // into the list, instead of being copied in between.
    void DrawQuad(const Texture* texture, const std::array<RenderVertex, 4>& corners, const Affine2D& toSpace,
                  BlendMode blend = BlendMode::Normal, std::optional<int> layer = std::nullopt);
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const Affine2D& toSpace, BlendMode blend = BlendMode::Normal,
                       std::optional<int> layer = std::nullopt);

    // Geometry already in output pixels: moved by `State().toScreen` and faded
    // by `State().alpha` by a renderable that keeps it between frames while
    // those (and its own inputs) stay; `visible` is whether any vertex shows.
    void DrawScreenTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                             std::span<const int> indices, bool visible, BlendMode blend = BlendMode::Normal,
                             std::optional<int> layer = std::nullopt);
    // Whether the current state draws at all.
    bool Drawing() const;

private:
    int LayerFor(std::optional<int> layer) const {
        const RenderState& state = _stack.back();
        return state.layerFixed ? state.layer : layer.value_or(state.layer);
    }
    void Quad(const Texture* texture, const std::array<RenderVertex, 4>& corners, const Affine2D* toSpace,
              BlendMode blend, std::optional<int> layer);
    void Triangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                   const Affine2D* toSpace, BlendMode blend, std::optional<int> layer);

    DrawList& _list;
    PixelSize _screen;
    Affine2D _worldToScreen;
    TextRasterizer* _text;
    const Camera* _camera;
    std::vector<RenderState> _stack;
};

}  // namespace engine
