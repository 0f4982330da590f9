/*
 * Packs glyphs into pages row by row and keeps their places and texture coordinates by key. Add
 * draws into a page's working image, and Flush moves that image to the texture; a later Add to the
 * page gets the pixels back from the texture or redraws them from the page's keys. Only the newest
 * page takes glyphs. A frame runs BeginFrame, its Adds, Flush, then drawing.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// White everywhere, clear: filtering at a glyph's edge blends towards white, not black.
PixelImage ClearWhitePage(int size) {
    PixelImage image(size, size);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    return image;
}

}  // namespace

std::uint64_t GlyphAtlas::NextGeneration() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

GlyphAtlas::GlyphAtlas(Redraw redraw, int pageSize, int maxPages)
    : _redraw(std::move(redraw)), _pageSize(std::max(16, pageSize)), _maxPages(std::max(1, maxPages)) {}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Key& key) const {
    const auto it = _glyphs.find(key);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Moves the page's cursor as it goes. On a 512 page, a 20 wide glyph at x = 500 does not fit, so
// it starts a new row below the tallest glyph of the old one plus Gap.
bool GlyphAtlas::Place(Page& page, int w, int h, PixelRect& out) const {
    // Shelves: glyphs of one strike are about as high, so rows waste little.
    if (page.x + w > _pageSize) {
        page.y += page.rowHeight + Gap;
        page.x = 0;
        page.rowHeight = 0;
    }
    if (page.y + h > _pageSize) return false;
    out = {page.x, page.y, w, h};
    page.x += w + Gap;
    page.rowHeight = std::max(page.rowHeight, h);
    return true;
}

void GlyphAtlas::Blit(const PixelImage& glyph, PixelImage& page, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(glyph.width) * 4;
    for (int row = 0; row < glyph.height; ++row) {
        std::memcpy(page.rgba.data() + (static_cast<std::size_t>(y + row) * page.width + x) * 4,
                    glyph.rgba.data() + row * rowBytes, rowBytes);
    }
}

std::optional<PixelImage> GlyphAtlas::DrawPage(const Page& page) {
    PixelImage image = ClearWhitePage(_pageSize);
    for (const Key& key : page.keys) {
        const Glyph& glyph = _glyphs.at(key);
        std::optional<PixelImage> pixels = _redraw ? _redraw(key) : std::nullopt;
        ++_glyphsDrawn;
        // A glyph that cannot be redrawn stays blank. One of another size is skipped too, since it
        // could run over its neighbours or past the page.
        if (!pixels || pixels->width != glyph.rect.w || pixels->height != glyph.rect.h) continue;
        Blit(*pixels, image, glyph.rect.x, glyph.rect.y);
    }
    return image;
}

PixelImage& GlyphAtlas::Writable(Page& page) {
    if (page.work.IsValid()) return page.work;
    if (page.texture->HasPixelsInMemory()) {
        page.work = page.texture->Image();
    } else {
        // Already with the backend and gone from memory: draw its glyphs again.
        page.work = *DrawPage(page);
    }
    return page.work;
}

const GlyphAtlas::Glyph* GlyphAtlas::Add(const Key& key, const PixelImage& pixels, const Glyph& measures) {
    if (const Glyph* known = Find(key)) return known;
    Glyph glyph = measures;
    glyph.page = nullptr;
    glyph.rect = {};
    // A blank glyph is stored without a page, so Find knows it next time and it takes no room.
    if (!pixels.IsValid()) return &(_glyphs[key] = glyph);
    if (pixels.width > _pageSize || pixels.height > _pageSize) return nullptr;
    Page* page = _pages.empty() ? nullptr : _pages.back().get();
    PixelRect rect;
    if (!page || !Place(*page, pixels.width, pixels.height, rect)) {
        if (static_cast<int>(_pages.size()) >= _maxPages) {
            if (!_full) Log::Info("Glyph atlas is full; it starts over at the next frame.");
            _full = true;
            return nullptr;
        }
        auto fresh = std::make_unique<Page>();
        fresh->texture = Texture::Create(ClearWhitePage(_pageSize), "glyph atlas");
        Page* raw = fresh.get();
        // The callback holds the page's address, which stays the same while _pages grows because
        // each Page is allocated on its own.
        fresh->texture->ReleasePixelsAfterUpload([this, raw] { return DrawPage(*raw); });
        _pages.push_back(std::move(fresh));
        page = raw;
        if (!Place(*page, pixels.width, pixels.height, rect)) return nullptr;
    }
    // Writable may redraw the page from its keys, so the new key joins them only afterwards:
    // DrawPage looks every key up with at(), which throws for a glyph not stored yet.
    Blit(pixels, Writable(*page), rect.x, rect.y);
    page->dirty = true;
    page->keys.push_back(key);
    ++_glyphsDrawn;
    const float size = static_cast<float>(_pageSize);
    glyph.page = page->texture.get();
    glyph.rect = rect;
    // Pixels become fractions of the page: x = 128 and w = 32 on a 512 page give u0 = 0.25 and u1
    // = 0.3125.
    glyph.u0 = rect.x / size;
    glyph.v0 = rect.y / size;
    glyph.u1 = (rect.x + rect.w) / size;
    glyph.v1 = (rect.y + rect.h) / size;
    return &(_glyphs[key] = glyph);
}

void GlyphAtlas::Flush() {
    for (auto& page : _pages) {
        if (!page->dirty) continue;
        page->dirty = false;
        // Counted before the move takes the pixels away. The empty image assigned below makes the
        // next Writable fetch or redraw the page.
        _bytesFlushed += static_cast<long long>(page->work.rgba.size());
        page->texture->SetPixels(std::move(page->work));
        page->work = PixelImage{};
    }
}

void GlyphAtlas::BeginFrame() {
    if (_full) Reset();
}

// Every pointer from Find or Add dangles after this; the new generation number tells holders of
// laid out runs.
void GlyphAtlas::Reset() {
    _pages.clear();
    _glyphs.clear();
    _full = false;
    _generation = NextGeneration();
}

}  // namespace engine
