#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderContext;
class Texture;

// A one-line string as quads cut from glyph atlas pages, placed where the
// whole-string raster would have its pixels: a counter that changes every
// frame then costs no rasterizing and no upload. Positions are raster pixels
// from the top-left of the box the whole-string raster would cover.
struct GlyphRun {
    struct Quad {
        const Texture* page = nullptr;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        bool outline = false;
    };

    std::vector<Quad> quads;  // every outline first, so no glyph's rim covers its neighbour
    int width = 0;            // of the whole-string raster, outline included
    int height = 0;
    // The atlas state the pages belong to: a reset atlas makes the run stale.
    const void* atlas = nullptr;
    std::uint64_t generation = 0;

    // Draws the box with its bottom-left corner at (x0, y0) of `toOutput`'s
    // space, `unitsPerPixel` of that space to a raster pixel (y up).
    // The quads of a page go as one triangle list: one draw item, not one a glyph.
    void Draw(RenderContext& context, float x0, float y0, float unitsPerPixel, const Affine2D& toOutput, Color32 fill,
              Color32 outline, std::optional<int> layer = std::nullopt) const;

private:
    mutable std::vector<RenderVertex> _vertices;  // reused from frame to frame
    mutable std::vector<int> _indices;
};

}  // namespace engine
