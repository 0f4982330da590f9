#pragma once
#include <memory>
#include <string>

#include "engine/render/GlyphRunCache.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

// A string laid out in its rectangle: font, size in canvas units, colour,
// alignment (nine anchor positions), wrapping at the rectangle's width,
// best fit (the largest size between the limits that fits the rectangle) and
// an outline. Rasterized at the pixel size it covers on screen.
class Text : public Graphic {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    Text() { SetRaycastTarget(false); }
    Text(std::shared_ptr<Font> font, std::string text, float fontSize = 40.0f)
        : _font(std::move(font)), _text(std::move(text)), _fontSize(fontSize) {
        SetRaycastTarget(false);
    }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) {
        _font = std::move(font);
        _fit.valid = false;
    }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) {
        _fontSize = size > 0.0f ? size : _fontSize;
        _fit.valid = false;
    }
    Anchor Alignment() const { return _alignment; }
    void SetAlignment(Anchor alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) {
        _wrap = wrap;
        _fit.valid = false;
    }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) {
        _lineSpacing = spacing;
        _fit.valid = false;
    }
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool enabled, float minSize = 10.0f, float maxSize = 0.0f);
    float OutlineWidth() const { return _outlineWidth; }
    Color OutlineColor() const { return _outlineColor; }
    // Width in canvas units; 0 removes the outline.
    void SetOutline(float width, Color color = Color::Black()) {
        _outlineWidth = width;
        _outlineColor = color;
        _fit.valid = false;
    }

    // A counter (money, income, a countdown) changes its string every frame:
    // it is drawn from the rasterizer's glyph atlas, one quad per glyph,
    // instead of rasterizing and uploading every new string. Strings the atlas
    // cannot draw (several lines, other scripts) still take the whole path.
    bool IsCounter() const { return _counter; }
    void SetCounter(bool counter) { _counter = counter; }

    // The font size used for the current text and rectangle (best fit applied).
    // Measured once per text, rectangle and scale, then remembered.
    float ResolvedFontSize(TextRasterizer& rasterizer, float pixelsPerUnit) const;

    void Render(RenderContext& context) override;

private:
    TextStyle StyleFor(float fontSize, float pixelsPerUnit, float wrapWidthUnits) const;
    TextLayout MeasureFor(TextRasterizer& rasterizer, const TextStyle& style) const;

    std::shared_ptr<Font> _font;
    std::string _text;
    float _fontSize = 40.0f;
    Anchor _alignment = Anchor::MiddleCenter;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _minSize = 10.0f;
    float _maxSize = 0.0f;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
    bool _counter = false;
    GlyphRunCache _glyphs;

    // The best fit last resolved and what it was resolved for.
    struct Fit {
        bool valid = false;
        std::string text;
        float width = 0, height = 0, pixelsPerUnit = 0;
        const TextRasterizer* rasterizer = nullptr;
        float size = 0;
    };
    mutable Fit _fit;
    // The raster last drawn and what it was made of; the rasterizer's cache
    // owns it, so a text that did not change skips even the cache's lookup.
    struct LastRaster {
        std::weak_ptr<const RasterizedText> raster;
        std::string text;
        TextStyle style;
        const Font* font = nullptr;
        const TextRasterizer* rasterizer = nullptr;
    };
    LastRaster _last;
};

}  // namespace engine
