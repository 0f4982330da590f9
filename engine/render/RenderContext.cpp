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

// The vector may reallocate here, so a reference taken earlier from State() must not be used
// afterwards.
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
    // The intersection is taken on edges: a clip with x 0, w 100 and a rect with x 80, w 50 give
    // x0 80, x1 100, so w 20. Disjoint rectangles would give a negative size; it becomes 0, and
    // DrawTriangles then drops the draw.
    const PixelRect& c = *state.clip;
    const int x0 = std::max(c.x, rect.x), y0 = std::max(c.y, rect.y);
    const int x1 = std::min(c.x + c.w, rect.x + rect.w), y1 = std::min(c.y + c.h, rect.y + rect.h);
    state.clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// Moves vertices to output pixels (through `local` first, when given, one
// map after the other: joined into one the maps would round differently and
// shift edges by a pixel) and fades them by the scope's alpha; answers
// whether any of them shows.
bool MapVertices(const RenderVertex* in, std::size_t count, RenderVertex* out, const Affine2D* local, const Affine2D& m,
                 float alpha) {
    const bool faded = alpha < 1.0f;
    unsigned visible = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RenderVertex& v = in[i];
        RenderVertex& o = out[i];
        float x = v.x, y = v.y;
        if (local) {
            x = local->MapX(v.x, v.y);
            y = local->MapY(v.x, v.y);
        }
        o.x = m.MapX(x, y);
        o.y = m.MapY(x, y);
        o.color = v.color;
        if (faded)
            o.color.a = static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v.color.a * alpha) + 0.5));
        o.u = v.u;
        o.v = v.v;
        visible |= o.color.a;
    }
    return visible != 0;
}

}  // namespace

bool RenderContext::Drawing() const {
    const RenderState& state = _stack.back();
    if (state.alpha <= 0.0f) return false;
    return !(state.clip && (state.clip->w <= 0 || state.clip->h <= 0));
}

void RenderContext::DrawQuad(const Texture* texture, const std::array<RenderVertex, 4>& corners, BlendMode blend,
                             std::optional<int> layer) {
    if (Drawing()) Quad(texture, corners, nullptr, blend, layer);
}

void RenderContext::DrawQuad(const Texture* texture, const std::array<RenderVertex, 4>& corners,
                             const Affine2D& toSpace, BlendMode blend, std::optional<int> layer) {
    if (Drawing()) Quad(texture, corners, &toSpace, blend, layer);
}

void RenderContext::Quad(const Texture* texture, const std::array<RenderVertex, 4>& corners, const Affine2D* toSpace,
                         BlendMode blend, std::optional<int> layer) {
    const RenderState& state = _stack.back();
    // The four corners side by side, so that each step of a map is one
    // vector operation for all of them (the same operations in the same order
    // as one vertex at a time: the same results).
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = corners[i].x;
        y[i] = corners[i].y;
    }
    const auto apply = [&](const Affine2D& m) {
        float mx[4], my[4];
        for (int i = 0; i < 4; ++i) {
            mx[i] = m.a * x[i] + m.c * y[i] + m.tx;
            my[i] = m.b * x[i] + m.d * y[i] + m.ty;
        }
        for (int i = 0; i < 4; ++i) {
            x[i] = mx[i];
            y[i] = my[i];
        }
    };
    if (toSpace) apply(*toSpace);
    apply(state.toScreen);
    std::array<RenderVertex, 4> out = corners;
    const float alpha = std::min(state.alpha, 1.0f);
    unsigned visible = 0;
    for (int i = 0; i < 4; ++i) {
        out[i].x = x[i];
        out[i].y = y[i];
        if (alpha < 1.0f) {
            out[i].color.a =
                static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(corners[i].color.a * alpha) + 0.5));
        }
        visible |= out[i].color.a;
    }
    if (visible == 0) return;
    _list.AddQuad(state.pass, LayerFor(layer), texture, blend, state.clip, out);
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
    if (Drawing()) Triangles(texture, vertices, indices, nullptr, blend, layer);
}

void RenderContext::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices, const Affine2D& toSpace, BlendMode blend,
                                  std::optional<int> layer) {
    if (Drawing()) Triangles(texture, vertices, indices, &toSpace, blend, layer);
}

void RenderContext::DrawScreenTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                        std::span<const int> indices, bool visible, BlendMode blend,
                                        std::optional<int> layer) {
    if (!visible || vertices.empty() || indices.empty() || !Drawing()) return;
    const RenderState& state = _stack.back();
    _list.Add(state.pass, LayerFor(layer), texture, blend, state.clip, vertices, indices);
}

void RenderContext::Triangles(const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, const Affine2D* toSpace, BlendMode blend,
                              std::optional<int> layer) {
    if (vertices.empty() || indices.empty()) return;
    const RenderState& state = _stack.back();
    // Mapped straight into the list: no copy in between.
    RenderVertex* out = _list.ReserveVertices(vertices.size());
    if (!MapVertices(vertices.data(), vertices.size(), out, toSpace, state.toScreen, std::min(state.alpha, 1.0f))) {
        _list.DropReserved(vertices.size());
        return;
    }
    _list.AddReserved(state.pass, LayerFor(layer), texture, blend, state.clip, vertices.size(), indices);
}

}  // namespace engine
