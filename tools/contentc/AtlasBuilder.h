#pragma once

#include "tools/contentc/Bitmap.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tools {

struct AtlasSprite {
    std::string name;
    Bitmap image;
    double pivotX = 0.5;  // fraction of the region, origin bottom-left
    double pivotY = 0.5;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    double ppu = 100;
};

// Packs sprites into pages (shelves, tallest first) and writes the atlas index.
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string tag, int pageSize = 2048) : _tag(std::move(tag)), _pageSize(pageSize) {}

    void Add(AtlasSprite sprite);
    bool Has(const std::string& name) const;
    size_t Count() const { return _sprites.size(); }
    const std::vector<AtlasSprite>& Sprites() const { return _sprites; }

    // Files of the atlas keyed by archive path: the index and its PNG pages.
    std::map<std::string, std::string> Build() const;
    std::string IndexPath() const { return "atlases/" + _tag + ".json"; }

private:
    std::string _tag;
    int _pageSize;
    std::vector<AtlasSprite> _sprites;
};

}  // namespace tools
