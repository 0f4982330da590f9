/*
 * Lays out text as if every code point were equally wide and produces solid white textures of the
 * resulting size. Rasterize takes its layout from Measure, adds room for the outline and keeps the
 * result in a cache, so asking again with the same key returns the same object.
 */
#include "engine/render/MonospaceTextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextWrap.h"

namespace engine {

namespace {

// Steps from lead byte to lead byte. A sequence cut off at the end still counts as one, since the
// index merely passes the size.
int CodepointCount(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += TextWrap::Utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

}  // namespace

TextLayout MonospaceTextRasterizer::Measure(const Font&, std::string_view text, const TextStyle& style) {
    const float charWidth = style.pixelSize * _advance;
    auto measure = [&](std::string_view s) { return CodepointCount(s) * charWidth; };
    TextLayout layout;
    layout.lines = TextWrap::Lines(text, style.wrap ? style.wrapWidth : 0.0f, measure);
    layout.lineHeight = std::ceil(style.pixelSize * 6.0f / 5.0f);  // 1.2 em without float noise
    for (const auto& line : layout.lines) {
        layout.lineWidths.push_back(measure(line));
        layout.width = std::max(layout.width, layout.lineWidths.back());
    }
    const int n = static_cast<int>(layout.lines.size());
    // The first line takes its full height and each further one adds lineHeight * lineSpacing.
    // Three lines at 20 pixels with spacing 1.5 give 24 * (1 + 2 * 1.5) = 96.
    layout.height = n == 0 ? 0.0f : layout.lineHeight * (1.0f + (n - 1) * style.lineSpacing);
    return layout;
}

std::shared_ptr<const RasterizedText> MonospaceTextRasterizer::Rasterize(const Font& font, std::string_view text,
                                                                         const TextStyle& style) {
    if (text.empty()) return nullptr;
    // The wrap width counts as 0 when wrapping is off, so styles that differ only in an unused
    // width share one entry.
    auto key = std::make_tuple(std::string(text), style.pixelSize, style.wrap ? style.wrapWidth : 0.0f,
                               style.outlinePixels);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto result = std::make_shared<RasterizedText>();
    result->layout = Measure(font, text, style);
    result->outlinePixels = style.outlinePixels;
    // The outline needs its margin on both sides: a 40 pixel layout with outline 2 becomes 44
    // wide.
    result->width = static_cast<int>(std::ceil(result->layout.width)) + 2 * style.outlinePixels;
    result->height = static_cast<int>(std::ceil(result->layout.height)) + 2 * style.outlinePixels;
    if (result->width <= 0 || result->height <= 0) return nullptr;
    PixelImage fill(result->width, result->height);
    fill.Fill({255, 255, 255, 255});
    result->fill = Texture::Create(fill, "text");
    if (style.outlinePixels > 0) result->outline = Texture::Create(std::move(fill), "text outline");
    // Reached only when a new result was built, so cache hits and null results leave the count
    // unchanged.
    ++_rasterized;
    _cache[key] = result;
    return result;
}

}  // namespace engine
