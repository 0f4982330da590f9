#include "tools/contentc/AtlasBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tools {
namespace {
constexpr int kPadding = 2;  // keeps bilinear filtering from bleeding neighbours in
}

void AtlasBuilder::Add(AtlasSprite sprite) {
    if (Has(sprite.name)) throw std::invalid_argument("duplicate sprite " + sprite.name + " in " + _tag);
    if (sprite.image.Width() + kPadding > _pageSize || sprite.image.Height() + kPadding > _pageSize)
        throw std::invalid_argument("sprite too large for a page: " + sprite.name);
    _sprites.push_back(std::move(sprite));
}

bool AtlasBuilder::Has(const std::string& name) const {
    return std::any_of(_sprites.begin(), _sprites.end(), [&](const AtlasSprite& s) { return s.name == name; });
}

std::map<std::string, std::string> AtlasBuilder::Build() const {
    std::vector<size_t> order(_sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Names break ties so the layout never depends on insertion details.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& sa = _sprites[a];
        const auto& sb = _sprites[b];
        if (sa.image.Height() != sb.image.Height()) return sa.image.Height() > sb.image.Height();
        return sa.name < sb.name;
    });

    struct Placement {
        int page, x, y;
    };
    std::vector<Placement> placed(_sprites.size());
    std::vector<std::pair<int, int>> pageExtents;  // used width, used height per page
    int page = 0, x = 0, y = 0, shelfHeight = 0;
    pageExtents.push_back({0, 0});
    for (size_t index : order) {
        const auto& s = _sprites[index];
        const int w = s.image.Width() + kPadding, h = s.image.Height() + kPadding;
        if (x + w > _pageSize) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        if (y + h > _pageSize) {
            ++page;
            x = y = shelfHeight = 0;
            pageExtents.push_back({0, 0});
        }
        placed[index] = {page, x, y};
        pageExtents[page].first = std::max(pageExtents[page].first, x + w);
        pageExtents[page].second = std::max(pageExtents[page].second, y + h);
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }

    std::map<std::string, std::string> files;
    nlohmann::ordered_json index;
    index["pages"] = nlohmann::ordered_json::array();
    std::vector<Bitmap> pages;
    for (size_t p = 0; p < pageExtents.size(); ++p) {
        // Pages are cut to what they hold; a power-of-two size buys nothing on the targets.
        pages.emplace_back(std::max(1, pageExtents[p].first), std::max(1, pageExtents[p].second));
        index["pages"].push_back("atlases/" + _tag + "_" + std::to_string(p) + ".png");
    }
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (size_t i = 0; i < _sprites.size(); ++i) {
        const auto& s = _sprites[i];
        const auto& where = placed[i];
        {
            Context cr(pages[where.page]);
            cairo_set_source_surface(cr, s.image.Surface(), where.x, where.y);
            cairo_paint(cr);
        }
        nlohmann::ordered_json entry;
        entry["name"] = s.name;
        entry["page"] = where.page;
        entry["x"] = where.x;
        entry["y"] = where.y;
        entry["w"] = s.image.Width();
        entry["h"] = s.image.Height();
        entry["pivotX"] = s.pivotX;
        entry["pivotY"] = s.pivotY;
        entry["ppu"] = s.ppu;
        entry["border"] = s.border;
        sprites.push_back(std::move(entry));
    }
    index["sprites"] = std::move(sprites);
    for (size_t p = 0; p < pages.size(); ++p) files[index["pages"][p].get<std::string>()] = pages[p].EncodePng();
    files[IndexPath()] = index.dump(1);
    return files;
}

}  // namespace tools
