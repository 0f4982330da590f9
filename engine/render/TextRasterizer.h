#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlyphRun.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };

// How a string is laid out. Sizes are output pixels: callers that draw in
// other units scale by their pixels per unit first.
struct TextStyle {
    float pixelSize = 32.0f;      // em size
    bool wrap = false;            // break lines at spaces to fit wrapWidth
    float wrapWidth = 0.0f;       // pixels; wrap with a width <= 0 breaks nothing
    TextAlignment alignment = TextAlignment::Left;  // of lines within the text's box
    float lineSpacing = 1.0f;     // multiple of the font's line height
    int outlinePixels = 0;        // 0: no outline

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextLayout {
    std::vector<std::string> lines;  // after wrapping and explicit '\n'
    std::vector<float> lineWidths;
    float width = 0.0f;              // widest line
    float height = 0.0f;             // all lines
    float lineHeight = 0.0f;
};

// A string rasterized once: white glyphs (coloured by the vertex colour when
// drawn) and, when asked for, the white outline to draw beneath them. Both
// textures have the same size; the glyphs sit `outlinePixels` in from the edge.
struct RasterizedText {
    std::shared_ptr<Texture> fill;
    std::shared_ptr<Texture> outline;  // null without an outline
    int width = 0;
    int height = 0;
    int outlinePixels = 0;
    TextLayout layout;
    // The rasterizer's frame in which it was last drawn (see TextRasterizer::MarkUsed).
    mutable std::uint64_t lastUsedFrame = 0;
};

// Measures and rasterizes text. Results are cached by the implementation;
// a returned RasterizedText stays valid while the caller holds it.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual TextLayout Measure(const Font& font, std::string_view text, const TextStyle& style) = 0;
    // Null for empty text or a font that cannot be used.
    virtual std::shared_ptr<const RasterizedText> Rasterize(const Font& font, std::string_view text,
                                                            const TextStyle& style) = 0;
    // A counter (a text whose string changes every frame) laid out as quads
    // from a glyph atlas. False when this rasterizer has no atlas or the
    // string needs the whole-string path (several lines, a script that needs
    // shaping, a glyph the atlas cannot hold): draw it with Rasterize then.
    virtual bool LayoutGlyphs(const Font&, std::string_view, const TextStyle&, GlyphRun&) { return false; }
    // The one-line measure of a counter from its glyphs' metrics, without the
    // shaper; false where LayoutGlyphs would fall back.
    virtual bool MeasureGlyphs(const Font&, std::string_view, const TextStyle&, TextLayout&) { return false; }
    // False once the pages a run points into were reset or dropped.
    virtual bool IsCurrent(const GlyphRun&) const { return false; }
    // Called once per frame before drawing: the cache may drop entries unused for a while.
    virtual void BeginFrame() { ++_frame; }
    // A caller that kept a result and draws it again without asking says so
    // here, so the cache does not count it as unused.
    void MarkUsed(const RasterizedText& text) const { text.lastUsedFrame = _frame; }

protected:
    std::uint64_t _frame = 1;
};

}  // namespace engine
