#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

// Glyphs rasterized once each (per font, pixel size and outline) and packed
// into a few fixed pages, so a counter is drawn as quads cut from them.
//
// The pages keep no pixels once the backend holds them: a glyph added later,
// or a backend that lost its copy, has the page's glyphs drawn again through
// `Redraw`. The budget is fixed: when every page is full, Add refuses and the
// atlas starts over at the next frame (never during one, while a draw list
// still points into the pages).
class GlyphAtlas {
public:
    struct Key {
        std::uint64_t font = 0;
        int pixelSize = 0;
        int outline = 0;  // the outline face's glyph; 0 the plain glyph
        char32_t codepoint = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // Where a glyph sits and what its owner measured for it. A blank glyph
    // (a space) has no page.
    struct Glyph {
        const Texture* page = nullptr;
        PixelRect rect;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int left = 0;     // of the pixels, from the pen
        int top = 0;      // of the pixels, from the line's top
        int advance = 0;  // of the pen
        int minx = 0;     // the box its line's measure counts, from the pen
        int maxx = 0;
    };
    // The glyph's pixels again, exactly as first added; none when it can no longer be drawn.
    using Redraw = std::function<std::optional<PixelImage>(const Key&)>;

    static constexpr int Gap = 1;  // transparent pixels between glyphs, so filtering takes nothing from a neighbour

    explicit GlyphAtlas(Redraw redraw, int pageSize = 512, int maxPages = 4);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph* Find(const Key& key) const;
    // Packs white pixels with alpha (empty for a blank glyph) and keeps the
    // owner's measures with them. Null when no page has room (the atlas is
    // then reset by the next BeginFrame) or the glyph is larger than a page.
    const Glyph* Add(const Key& key, const PixelImage& pixels, const Glyph& measures);
    // Hands what Add wrote to the pages' textures; call before the frame is drawn.
    void Flush();
    // Between frames: starts over when a glyph was refused for want of room.
    void BeginFrame();
    // Drops every glyph and page (a world's fonts went, or the budget ran out).
    void Reset();

    // Changes whenever glyphs move or pages go: runs laid out before are stale.
    // Unique for the run, so an atlas made where a gone one lived takes none of its runs.
    std::uint64_t Generation() const { return _generation; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    int PageSize() const { return _pageSize; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }
    // Glyphs rasterized since the start, redraws of pages included.
    long long GlyphsDrawn() const { return _glyphsDrawn; }
    // Page pixels handed to the pages' textures since the start (each goes to the backend once).
    long long BytesFlushed() const { return _bytesFlushed; }
    std::size_t BudgetBytes() const { return static_cast<std::size_t>(_maxPages) * _pageSize * _pageSize * 4; }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        PixelImage work;  // pixels being added to, until the next Flush
        bool dirty = false;
        int x = 0, y = 0, rowHeight = 0;
        std::vector<Key> keys;
    };

    bool Place(Page& page, int w, int h, PixelRect& out) const;
    PixelImage& Writable(Page& page);
    std::optional<PixelImage> DrawPage(const Page& page);
    static void Blit(const PixelImage& glyph, PixelImage& page, int x, int y);

    Redraw _redraw;
    int _pageSize;
    int _maxPages;
    std::vector<std::unique_ptr<Page>> _pages;
    std::map<Key, Glyph> _glyphs;
    static std::uint64_t NextGeneration();

    std::uint64_t _generation = NextGeneration();
    bool _full = false;
    long long _glyphsDrawn = 0;
    long long _bytesFlushed = 0;
};

}  // namespace engine
