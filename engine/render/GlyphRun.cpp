#include "engine/render/GlyphRun.h"

#include "engine/render/RenderContext.h"

namespace engine {

void GlyphRun::Draw(RenderContext& context, float x0, float y0, float unitsPerPixel, const Affine2D& toOutput,
                    Color32 fill, Color32 outline, std::optional<int> layer) const {
    const float top = y0 + static_cast<float>(height) * unitsPerPixel;
    for (const Quad& q : quads) {
        const float left = x0 + q.x * unitsPerPixel, right = left + q.w * unitsPerPixel;
        const float upper = top - q.y * unitsPerPixel, lower = upper - q.h * unitsPerPixel;
        const Color32 color = q.outline ? outline : fill;
        std::array<RenderVertex, 4> corners{{
            {left, lower, color, q.u0, q.v1},
            {right, lower, color, q.u1, q.v1},
            {right, upper, color, q.u1, q.v0},
            {left, upper, color, q.u0, q.v0},
        }};
        for (auto& v : corners) {
            const float x = v.x, y = v.y;
            v.x = toOutput.MapX(x, y);
            v.y = toOutput.MapY(x, y);
        }
        context.DrawQuad(q.page, corners, BlendMode::Normal, layer);
    }
}

}  // namespace engine
