/*
 * Turns the quads of a run into triangles in output space, gathering neighbouring quads of one
 * page into a single draw. Raster rows count down from the top while the target space has y up, so
 * positions are flipped before toOutput maps them.
 */
#include "engine/render/GlyphRun.h"

#include "engine/render/RenderContext.h"

namespace engine {

void GlyphRun::Draw(RenderContext& context, float x0, float y0, float unitsPerPixel, const Affine2D& toOutput,
                    Color32 fill, Color32 outline, std::optional<int> layer) const {
    const float top = y0 + static_cast<float>(height) * unitsPerPixel;
    _vertices.clear();
    _indices.clear();
    const Texture* page = nullptr;
    const auto flush = [&] {
        if (!_vertices.empty()) context.DrawTriangles(page, _vertices, _indices, BlendMode::Normal, layer);
        _vertices.clear();
        _indices.clear();
    };
    for (const Quad& q : quads) {
        // Quads are not sorted by page, so their order, outlines first, holds even if that costs
        // more draws. The first flush finds nothing and draws nothing.
        if (q.page != page) {
            flush();
            page = q.page;
        }
        const float left = x0 + q.x * unitsPerPixel, right = left + q.w * unitsPerPixel;
        const float upper = top - q.y * unitsPerPixel, lower = upper - q.h * unitsPerPixel;
        const Color32 color = q.outline ? outline : fill;
        // Bottom-left, bottom-right, top-right, top-left, as every quad of the draw list.
        const RenderVertex corners[4] = {
            {left, lower, color, q.u0, q.v1},
            {right, lower, color, q.u1, q.v1},
            {right, upper, color, q.u1, q.v0},
            {left, upper, color, q.u0, q.v0},
        };
        // Indices count from the start of the batch: its second quad has base 4 and adds 4, 5, 6,
        // 4, 6, 7.
        const int base = static_cast<int>(_vertices.size());
        for (const RenderVertex& v : corners) {
            _vertices.push_back({toOutput.MapX(v.x, v.y), toOutput.MapY(v.x, v.y), v.color, v.u, v.v});
        }
        for (int index : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + index);
    }
    flush();
}

}  // namespace engine
