#pragma once
#include <map>
#include <tuple>

#include "engine/render/TextRasterizer.h"

namespace engine {

// Text without a font library, for tests and headless layout: every
// character is `advance` em wide and lines are 1.2 em high; rasterizing
// produces solid blocks of that size so that draws can be checked.
class MonospaceTextRasterizer final : public TextRasterizer {
public:
    explicit MonospaceTextRasterizer(float advance = 0.5f) : _advance(advance) {}

    TextLayout Measure(const Font& font, std::string_view text, const TextStyle& style) override;
    std::shared_ptr<const RasterizedText> Rasterize(const Font& font, std::string_view text,
                                                    const TextStyle& style) override;
    int RasterizeCount() const { return _rasterized; }

private:
    float _advance;
    int _rasterized = 0;
    std::map<std::tuple<std::string, float, float, int>, std::shared_ptr<const RasterizedText>> _cache;
};

}  // namespace engine
