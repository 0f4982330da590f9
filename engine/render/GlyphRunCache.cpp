/*
 * Keeps one run and lays it out again when an input differs or the rasterizer no longer calls it
 * current.
 */
#include "engine/render/GlyphRunCache.h"

namespace engine {

const GlyphRun* GlyphRunCache::Layout(TextRasterizer& rasterizer, const Font& font, const std::string& text,
                                      const TextStyle& style) {
    if (_valid && _rasterizer == &rasterizer && _font == &font && _style == style && _text == text &&
        rasterizer.IsCurrent(_run)) {
        return &_run;
    }
    // A failed layout leaves _valid false, so the same string is tried again next call.
    _valid = rasterizer.LayoutGlyphs(font, text, style, _run);
    _rasterizer = &rasterizer;
    _font = &font;
    _style = style;
    _text = text;
    return _valid ? &_run : nullptr;
}

}  // namespace engine
