/*
 * Collects named sprites and turns them into PNG pages with a JSON index. Add only checks and
 * stores; all the layout happens in Build, which sorts indices, packs them page by page, then
 * draws the sprites and writes their entries in the order they were added. Placements are stored
 * by sprite index, which ties the two orders together. Build changes no member, so it can be
 * called again after more sprites are added.
 */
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
    // Build relies on this check: it opens new pages until a sprite fits, and would never stop for
    // one larger than an empty page. With 2048 pixel pages the longest side allowed is 2046.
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
        // Tallest first. Add refuses repeated names, so no two sprites compare equal and the order
        // is fixed although std::sort is not stable.
        if (sa.image.Height() != sb.image.Height()) return sa.image.Height() > sb.image.Height();
        return sa.name < sb.name;
    });

    struct Placement {
        int page, x, y;
    };
    // Skyline packing, bottom-left rule: each sprite goes where its top edge is lowest,
    // so short sprites fill the gaps beside tall ones.
    struct Segment {
        int x, y, w;
    };
    std::vector<Placement> placed(_sprites.size());
    std::vector<std::pair<int, int>> pageExtents;  // used width, used height per page
    // The skyline is the lower edge of what the page holds so far, with y growing downwards. Its
    // segments run from left to right and cover the full page width without gaps.
    std::vector<Segment> skyline{{0, 0, _pageSize}};
    int page = 0;
    pageExtents.push_back({0, 0});
    auto fit = [&](size_t at, int w, int h) {  // top y when placed at segment `at`, or -1
        if (skyline[at].x + w > _pageSize) return -1;
        int y = 0, left = w;
        // The sprite rests on the lowest-reaching segment it spans. Over segments 30 wide at y 20
        // and 80 wide at y 0, a sprite 60 wide gets y 20.
        for (size_t i = at; left > 0; ++i) {
            if (i >= skyline.size()) return -1;
            y = std::max(y, skyline[i].y);
            left -= skyline[i].w;
        }
        return y + h <= _pageSize ? y : -1;
    };
    for (size_t index : order) {
        const auto& s = _sprites[index];
        const int w = s.image.Width() + kPadding, h = s.image.Height() + kPadding;
        int bestY = -1;
        size_t best = 0;
        for (;;) {
            for (size_t i = 0; i < skyline.size(); ++i) {
                const int y = fit(i, w, h);
                // The strict comparison keeps the leftmost of equally good places.
                if (y >= 0 && (bestY < 0 || y < bestY)) {
                    bestY = y;
                    best = i;
                }
            }
            if (bestY >= 0) break;
            // Earlier pages are not tried again, so page numbers only rise along the sorted order.
            ++page;
            pageExtents.push_back({0, 0});
            skyline = {{0, 0, _pageSize}};
        }
        const int x = skyline[best].x;
        placed[index] = {page, x, bestY};
        pageExtents[page].first = std::max(pageExtents[page].first, x + w);
        pageExtents[page].second = std::max(pageExtents[page].second, bestY + h);
        // Raise the skyline under the new sprite, trimming the segments it covers.
        std::vector<Segment> next;
        // x is the start of a segment, so just one segment passes the seg.x <= x test and the new
        // top is added once. A padded 100 by 50 sprite on an empty 2048 page leaves {0, 50, 100}
        // and {100, 0, 1948}.
        for (size_t i = 0; i < skyline.size(); ++i) {
            const Segment seg = skyline[i];
            const int segEnd = seg.x + seg.w;
            if (segEnd <= x || seg.x >= x + w) {
                next.push_back(seg);
                continue;
            }
            if (seg.x < x) next.push_back({seg.x, seg.y, x - seg.x});
            if (seg.x <= x) next.push_back({x, bestY + h, w});
            if (segEnd > x + w) next.push_back({x + w, seg.y, segEnd - (x + w)});
        }
        // Merge neighbours of equal height.
        skyline.clear();
        for (const auto& seg : next) {
            if (!skyline.empty() && skyline.back().y == seg.y && skyline.back().x + skyline.back().w == seg.x) skyline.back().w += seg.w;
            else skyline.push_back(seg);
        }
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
            // The inner scope destroys the context once the sprite is painted, before the page is
            // encoded.
            Context cr(pages[where.page]);
            cairo_set_source_surface(cr, s.image.Surface(), where.x, where.y);
            cairo_paint(cr);
        }
        nlohmann::ordered_json entry;
        entry["name"] = s.name;
        entry["page"] = where.page;
        entry["x"] = where.x;
        entry["y"] = where.y;
        // The size without padding, so the region ends at the sprite's own edge.
        entry["w"] = s.image.Width();
        entry["h"] = s.image.Height();
        entry["pivotX"] = s.pivotX;
        entry["pivotY"] = s.pivotY;
        entry["ppu"] = s.ppu;
        entry["border"] = s.border;
        sprites.push_back(std::move(entry));
    }
    index["sprites"] = std::move(sprites);
    // The names come from the index itself, so the page files and the paths listed there cannot
    // differ.
    for (size_t p = 0; p < pages.size(); ++p) files[index["pages"][p].get<std::string>()] = pages[p].EncodePng();
    files[IndexPath()] = index.dump(1);
    return files;
}

}  // namespace tools
