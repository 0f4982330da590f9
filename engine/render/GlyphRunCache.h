#pragma once
#include <string>

#include "engine/render/GlyphRun.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class Font;

// The glyph run a counter drew last and what it was laid out from: a frame
// whose string did not change reuses it, a new string is laid out into the
// same storage (no allocation once the longest string was seen).
class GlyphRunCache {
public:
    // Null when the string takes the whole-string path.
    const GlyphRun* Layout(TextRasterizer& rasterizer, const Font& font, const std::string& text,
                           const TextStyle& style);

private:
    GlyphRun _run;
    std::string _text;
    TextStyle _style;
    const Font* _font = nullptr;
    const TextRasterizer* _rasterizer = nullptr;
    bool _valid = false;
};

}  // namespace engine
