/*
 * Draws a string into its rectangle through the rasterizer handed over by the render context.
 * Render derives screen pixels per canvas unit, ResolvedFontSize picks the font size, and StyleFor
 * turns both into a pixel-based style used for measuring and drawing alike. A counter tries glyph
 * quads first and otherwise falls through to a whole raster. Two memos, _fit and _last, spare
 * unchanged text the repeated measuring and rasterizing.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ColorConvert.h"
#include "engine/render/Font.h"
#include "engine/render/RasterQuad.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetBestFit(bool enabled, float minSize, float maxSize) {
    _bestFit = enabled;
    // The floor of 1 keeps the size positive, since StyleFor and the fitting loop divide by it.
    _minSize = std::max(1.0f, minSize);
    _maxSize = maxSize;
    _fit.valid = false;
}

// Rounds to a whole pixel size, then scales the other lengths by the rounded ratio so they stay in
// proportion. Size 40 at 1.33 pixels per unit gives 53 pixels and a scale of 1.325, so a 200 unit
// wrap becomes 265 pixels.
TextStyle Text::StyleFor(float fontSize, float pixelsPerUnit, float wrapWidthUnits) const {
    TextStyle style;
    style.pixelSize = std::max(1.0f, std::round(fontSize * pixelsPerUnit));
    const float scale = style.pixelSize / fontSize;
    const int column = static_cast<int>(_alignment) % 3;
    style.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    style.wrap = _wrap && wrapWidthUnits > 0.0f;
    style.wrapWidth = wrapWidthUnits * scale;
    style.lineSpacing = _lineSpacing;
    style.outlinePixels =
        _outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale))) : 0;
    return style;
}

TextLayout Text::MeasureFor(TextRasterizer& rasterizer, const TextStyle& style) const {
    // A counter's new string every frame would go through the shaper at each size tried.
    TextLayout layout;
    if (_counter && rasterizer.MeasureGlyphs(*_font, _text, style, layout)) return layout;
    return rasterizer.Measure(*_font, _text, style);
}

float Text::ResolvedFontSize(TextRasterizer& rasterizer, float pixelsPerUnit) const {
    if (!_bestFit || !_font || !GetRectTransform() || pixelsPerUnit <= 0.0f) return _fontSize;
    const Rect r = GetRectTransform()->GetRect();
    // Text and rectangle are compared here because their changes do not clear the valid flag.
    if (_fit.valid && _fit.rasterizer == &rasterizer && _fit.width == r.width && _fit.height == r.height &&
        _fit.pixelsPerUnit == pixelsPerUnit && _fit.text == _text) {
        return _fit.size;
    }
    // Sizes run 36, 32, 28 and so on. The minimum is accepted unmeasured, so text may still
    // overflow there.
    float size = _maxSize > 0.0f ? _maxSize : _fontSize;
    // Shrinks in whole steps: a handful of measurements, each cached by the rasterizer.
    while (size > _minSize) {
        const TextStyle style = StyleFor(size, pixelsPerUnit, r.width);
        const TextLayout layout = MeasureFor(rasterizer, style);
        const float scale = style.pixelSize / size;
        const float outline = 2.0f * static_cast<float>(style.outlinePixels);  // the outline widens the block
        // Back in canvas units, with half a unit of tolerance.
        if ((layout.width + outline) / scale <= r.width + 0.5f && (layout.height + outline) / scale <= r.height + 0.5f) {
            break;
        }
        size = std::max(_minSize, std::floor(size * 0.9f));
    }
    _fit = {true, _text, r.width, r.height, pixelsPerUnit, &rasterizer, size};
    return size;
}

void Text::Render(RenderContext& context) {
    TextRasterizer* rasterizer = context.Text();
    const RectTransform* rectTransform = GetRectTransform();
    if (!rasterizer || !_font || _text.empty() || !rectTransform || DrawColor().a <= 0.0f) return;
    const Affine2D local = LocalToWorld(*rectTransform);
    const float pixelsPerUnit = (context.State().toScreen * local).ScaleY();
    if (pixelsPerUnit <= 0.0f) return;
    const Rect r = rectTransform->GetRect();
    const float fontSize = ResolvedFontSize(*rasterizer, pixelsPerUnit);
    const TextStyle style = StyleFor(fontSize, pixelsPerUnit, r.width);
    const float scale = style.pixelSize / fontSize;
    const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    const Color color = DrawColor();
    // The outline fades along with the text's own alpha.
    const Color32 outlineColor = ToColor32(_outlineColor.WithAlpha(_outlineColor.a * color.a));
    // The box a raster of w by h canvas units takes in the rectangle, by the alignment.
    const auto origin = [&](float w, float h) {
        // With y up, row 0 takes the full spare height. MiddleRight (5) is column 2, row 1: an 80
        // by 20 block in a 200 by 50 rectangle is offset by 120 and 15.
        return Vector2{r.x + (r.width - w) * (column * 0.5f), r.y + (r.height - h) * (1.0f - row * 0.5f)};
    };
    if (_counter) {
        if (const GlyphRun* run = _glyphs.Layout(*rasterizer, *_font, _text, style)) {
            const Vector2 at = origin(run->width / scale, run->height / scale);
            run->Draw(context, at.x, at.y, 1.0f / scale, local, ToColor32(color), outlineColor);
            return;
        }
    }
    std::shared_ptr<const RasterizedText> raster;
    if (_last.rasterizer == rasterizer && _last.font == _font.get() && _last.style == style && _last.text == _text) {
        // The weak pointer comes back empty once the raster has been released, which leads to
        // rasterizing again.
        raster = _last.raster.lock();
        if (raster && (!raster->fill || !raster->fill->CanDraw())) raster.reset();
        // This path bypasses Rasterize, so the use is reported separately.
        if (raster) rasterizer->MarkUsed(*raster);
    }
    if (!raster) {
        raster = rasterizer->Rasterize(*_font, _text, style);
        _last = {raster, _text, style, _font.get(), rasterizer};
    }
    if (!raster || !raster->fill) return;

    const float w = raster->width / scale, h = raster->height / scale;
    const Vector2 at = origin(w, h);
    auto draw = [&](const Texture* texture, Color32 tint) {
        context.DrawQuad(texture, RasterQuad::Build(at.x, at.y, w, h, tint, local));
    };
    // Drawn first so that the fill lies on top.
    if (raster->outline) draw(raster->outline.get(), outlineColor);
    draw(raster->fill.get(), ToColor32(color));
}

}  // namespace engine
