#pragma once
#include <memory>
#include <string>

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
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0.0f ? size : _fontSize; }
    Anchor Alignment() const { return _alignment; }
    void SetAlignment(Anchor alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool enabled, float minSize = 10.0f, float maxSize = 0.0f);
    float OutlineWidth() const { return _outlineWidth; }
    Color OutlineColor() const { return _outlineColor; }
    // Width in canvas units; 0 removes the outline.
    void SetOutline(float width, Color color = Color::Black()) {
        _outlineWidth = width;
        _outlineColor = color;
    }

    // The font size used for the current text and rectangle (best fit applied).
    float ResolvedFontSize(TextRasterizer& rasterizer, float pixelsPerUnit) const;

    void Render(RenderContext& context) override;

private:
    TextStyle StyleFor(float fontSize, float pixelsPerUnit, float wrapWidthUnits) const;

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
};

}  // namespace engine
