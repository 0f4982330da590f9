#pragma once
#include <array>

#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// The corners of a whole upright raster (a rendered text, say) placed at
// x0, y0 with size w by h in draw space, mapped to output by `toOutput`. The
// raster's top row lands on the top edge.
class RasterQuad {
public:
    static std::array<RenderVertex, 4> Build(float x0, float y0, float w, float h, Color32 color,
                                             const Affine2D& toOutput) {
        std::array<RenderVertex, 4> quad{{
            {x0, y0, color, 0, 1},
            {x0 + w, y0, color, 1, 1},
            {x0 + w, y0 + h, color, 1, 0},
            {x0, y0 + h, color, 0, 0},
        }};
        for (auto& v : quad) {
            const float x = v.x, y = v.y;
            v.x = toOutput.MapX(x, y);
            v.y = toOutput.MapY(x, y);
        }
        return quad;
    }
};

}  // namespace engine
