#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderContext::RenderContext(DrawList& list, PixelSize screen, Affine2D worldToScreen, TextRasterizer* text,
                             const Camera* camera)
    : _list(list), _screen(screen), _worldToScreen(worldToScreen), _text(text), _camera(camera) {
    RenderState root;
    root.toScreen = worldToScreen;
    _stack.push_back(root);
}

void RenderContext::PushState() { _stack.push_back(_stack.back()); }

void RenderContext::PopState() {
    // The root state stays: an unbalanced pop must not leave the context empty.
    if (_stack.size() > 1) _stack.pop_back();
}

void RenderContext::IntersectClip(const PixelRect& rect) {
    auto& state = _stack.back();
    if (!state.clip) {
        state.clip = PixelRect{rect.x, rect.y, std::max(0, rect.w), std::max(0, rect.h)};
        return;
    }
    const PixelRect& c = *state.clip;
    const int x0 = std::max(c.x, rect.x), y0 = std::max(c.y, rect.y);
    const int x1 = std::min(c.x + c.w, rect.x + rect.w), y1 = std::min(c.y + c.h, rect.y + rect.h);
    state.clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RenderContext::DrawQuad(const Texture* texture, const std::array<RenderVertex, 4>& corners, BlendMode blend,
                             std::optional<int> layer) {
    static constexpr int Quad[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, corners, Quad, blend, layer);
}

void RenderContext::DrawRect(const Texture* texture, float x0, float y0, float x1, float y1, UvRect uv,
                             Color32 color, BlendMode blend, std::optional<int> layer) {
    // Corner order follows the space's y up: bottom-left, bottom-right,
    // top-right, top-left; v is image rows so the top edge takes v0.
    const std::array<RenderVertex, 4> corners{{
        {x0, y0, color, uv.u0, uv.v1},
        {x1, y0, color, uv.u1, uv.v1},
        {x1, y1, color, uv.u1, uv.v0},
        {x0, y1, color, uv.u0, uv.v0},
    }};
    DrawQuad(texture, corners, blend, layer);
}

void RenderContext::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices, BlendMode blend, std::optional<int> layer) {
    const RenderState& state = _stack.back();
    if (vertices.empty() || indices.empty()) return;
    if (state.alpha <= 0.0f) return;
    if (state.clip && (state.clip->w <= 0 || state.clip->h <= 0)) return;

    _scratch.resize(vertices.size());
    const float alpha = std::min(state.alpha, 1.0f);
    const bool faded = alpha < 1.0f;
    const Affine2D& m = state.toScreen;
    bool anyVisible = false;
    RenderVertex* out = _scratch.data();
    for (const RenderVertex& v : vertices) {
        *out = v;
        out->x = m.MapX(v.x, v.y);
        out->y = m.MapY(v.x, v.y);
        if (faded) out->color.a = static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v.color.a * alpha) + 0.5));
        anyVisible |= out->color.a > 0;
        ++out;
    }
    if (!anyVisible) return;
    const int drawLayer = state.layerFixed ? state.layer : layer.value_or(state.layer);
    _list.Add(state.pass, drawLayer, texture, blend, state.clip, _scratch, indices);
}

}  // namespace engine
