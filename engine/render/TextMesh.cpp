/*
 * Draws a string at the pixel size it covers on screen, then scales the result back to local
 * units. Counters try the glyph atlas first; other texts, and counters the atlas can't lay out,
 * use a whole-string raster, reusing the last one while text, style, font and rasterizer are
 * unchanged.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/Font.h"
#include "engine/render/RasterQuad.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void TextMesh::Render(RenderContext& context) {
    TextRasterizer* rasterizer = context.Text();
    if (!rasterizer || !_font || _text.empty() || !GetTransform() || _fontSize <= 0.0f) return;
    const Affine2D local = LocalToWorld(*GetTransform());
    // Output pixels per local unit along y: picks the raster size.
    const float pixelsPerUnit = (context.State().toScreen * local).ScaleY();
    if (pixelsPerUnit <= 0.0f) return;
    TextStyle style;
    // Whole pixel sizes let small zoom changes share a raster. At font size 0.5 and 90.6 pixels
    // per unit, 45.3 rounds to 45 and scale becomes 90, so dividing by scale restores exactly 0.5
    // units.
    style.pixelSize = std::max(1.0f, std::round(_fontSize * pixelsPerUnit));
    const float scale = style.pixelSize / _fontSize;  // pixels per unit after rounding
    style.alignment = _alignment;
    style.wrap = _wrapWidth > 0.0f;
    style.wrapWidth = _wrapWidth * scale;
    // A positive width gets at least one pixel, so thin outlines don't vanish when zoomed out.
    style.outlinePixels = _outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale))) : 0;
    // Relies on the enumerators running row by row from the top left: MiddleRight is 5, giving fx
    // = 1 and fy = 0.5.
    const int anchor = static_cast<int>(_anchor);
    const float fx = (anchor % 3) * 0.5f;         // 0 left, 0.5 centre, 1 right
    const float fy = 1.0f - (anchor / 3) * 0.5f;  // 1 top, 0.5 middle, 0 bottom
    // Multiplying the alphas makes the outline fade together with the text.
    const Color32 outlineColor = ToColor32(_outlineColor.WithAlpha(_outlineColor.a * _color.a));
    if (_counter) {
        if (const GlyphRun* run = _glyphs.Layout(*rasterizer, *_font, _text, style)) {
            const float w = run->width / scale, h = run->height / scale;
            run->Draw(context, -fx * w, -fy * h, 1.0f / scale, local, ToColor32(_color), outlineColor, _sortingOrder);
            return;
        }
    }
    std::shared_ptr<const RasterizedText> raster;
    if (_last.rasterizer == rasterizer && _last.font == _font.get() && _last.style == style && _last.text == _text) {
        raster = _last.raster.lock();
        // The cache may have dropped the raster, or its texture may have nothing left to draw
        // from; either way it is made anew below.
        if (raster && (!raster->fill || !raster->fill->CanDraw())) raster.reset();
        if (raster) rasterizer->MarkUsed(*raster);
    }
    if (!raster) {
        raster = rasterizer->Rasterize(*_font, _text, style);
        // Only a weak reference is kept, so a null result is simply asked for again on the next
        // draw.
        _last = {raster, _text, style, _font.get(), rasterizer};
    }
    if (!raster || !raster->fill) return;

    const float w = raster->width / scale, h = raster->height / scale;
    const float x0 = -fx * w, y0 = -fy * h;
    auto draw = [&](const Texture* texture, Color32 color) {
        context.DrawQuad(texture, RasterQuad::Build(x0, y0, w, h, color, local), BlendMode::Normal, _sortingOrder);
    };
    // The outline goes first to lie beneath the glyphs. Both textures have the same size, so one
    // rectangle fits both.
    if (raster->outline) draw(raster->outline.get(), outlineColor);
    draw(raster->fill.get(), ToColor32(_color));
}

}  // namespace engine
