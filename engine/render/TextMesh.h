#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/GlyphRunCache.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class Font;

// Text placed in the world (floating income numbers). Sizes are world units;
// the text is rasterized at the size it covers on screen so it stays crisp.
class TextMesh : public Renderable {
public:
    enum class Anchor { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

    TextMesh() = default;
    TextMesh(std::shared_ptr<Font> font, std::string text, float fontSize = 0.5f)
        : _font(std::move(font)), _text(std::move(text)), _fontSize(fontSize) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    // Em height in world units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Anchor GetAnchor() const { return _anchor; }
    void SetAnchor(Anchor anchor) { _anchor = anchor; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // World units; 0 keeps lines unbroken.
    float WrapWidth() const { return _wrapWidth; }
    void SetWrapWidth(float width) { _wrapWidth = width; }
    // Outline thickness in world units; 0 for none.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(float width, Color color) {
        _outlineWidth = width;
        _outlineColor = color;
    }
    Color OutlineColor() const { return _outlineColor; }
    // A counter (the floating income) is drawn from the rasterizer's glyph
    // atlas instead of rasterizing every new string; see engine::Text.
    bool IsCounter() const { return _counter; }
    void SetCounter(bool counter) { _counter = counter; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    void Render(RenderContext& context) override;

private:
    std::shared_ptr<Font> _font;
    std::string _text;
    float _fontSize = 0.5f;
    Color _color = Color::White();
    Anchor _anchor = Anchor::MiddleCenter;
    TextAlignment _alignment = TextAlignment::Center;
    float _wrapWidth = 0.0f;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
    int _sortingOrder = 0;
    bool _counter = false;
    GlyphRunCache _glyphs;
    // The raster last drawn and what it was made of (the rasterizer's cache
    // owns it): an unchanged text skips the cache's lookup.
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
