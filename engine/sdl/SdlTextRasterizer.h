#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL_ttf. Whole strings are rasterized and kept in an LRU
// cache bounded by pixel memory, so a label that does not change costs one
// rasterization; the cache is trimmed between frames, never while a frame
// still draws what it returned. Counters that change every frame are laid out
// from a glyph atlas instead (LayoutGlyphs), one quad per glyph.
class SdlTextRasterizer final : public TextRasterizer {
public:
    // Larger strings are refused: renderers do not take textures past 4096 pixels everywhere.
    static constexpr int MaxTextPixels = 4096;

    // The budget counts the backend's copies (the pixels leave memory once
    // uploaded); labels that change every frame belong in a glyph atlas, not here.
    explicit SdlTextRasterizer(std::size_t cacheBudgetBytes = 8u * 1024u * 1024u);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // False when SDL_ttf could not start: text measures roughly and draws nothing.
    bool IsAvailable() const { return _available; }

    TextLayout Measure(const Font& font, std::string_view text, const TextStyle& style) override;
    std::shared_ptr<const RasterizedText> Rasterize(const Font& font, std::string_view text,
                                                    const TextStyle& style) override;
    bool LayoutGlyphs(const Font& font, std::string_view text, const TextStyle& style, GlyphRun& run) override;
    bool MeasureGlyphs(const Font& font, std::string_view text, const TextStyle& style, TextLayout& layout) override;
    bool IsCurrent(const GlyphRun& run) const override;
    void BeginFrame() override;

    std::size_t CachedBytes() const { return _cachedBytes; }
    int FaceCount() const { return static_cast<int>(_faces.size()); }
    int CachedEntries() const { return static_cast<int>(_lru.size()); }
    int RasterizeCount() const { return _rasterizeCount; }
    std::size_t CacheBudget() const { return _budget; }
    // Pixel bytes of the strings rasterized since the start (each goes to the backend once).
    long long RasterizedBytes() const { return _rasterizedBytes; }
    const GlyphAtlas& Glyphs() const { return _atlas; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // TTF reads from them lazily
    };
    struct Entry {
        std::string key;
        std::shared_ptr<const RasterizedText> text;
        std::size_t bytes = 0;
        std::uint64_t placedFrame = 0;  // the frame of its place in the LRU order
    };

    static constexpr std::uint64_t GoneFontCheckFrames = 120;

    TTF_Font* FaceFor(const Font& font, int pixelSize, int outline);
    void DropGoneFonts();
    TextLayout Layout(TTF_Font* face, std::string_view text, const TextStyle& style);
    // The glyph of `key` from the atlas, rasterized and added on first use; null when it cannot be.
    const GlyphAtlas::Glyph* AtlasGlyph(const GlyphAtlas::Key& key);
    // White pixels with alpha cut to the glyph's ink (empty for a blank one);
    // `measures` receives where they sit. None when the atlas cannot reproduce it.
    std::optional<PixelImage> DrawGlyph(const GlyphAtlas::Key& key, GlyphAtlas::Glyph* measures);
    // A counter's string as codepoints, or false when it needs the whole-string path.
    static bool Codepoints(std::string_view text, std::u32string& out);
    // Pens of one line as SDL_ttf places them, and the box it measures.
    struct Line {
        int width = 0;
        int xstart = 0;  // from the box's left to the pen's origin
    };
    // Whether SDL_ttf kerns the face's pairs when it lays out a line (measured once per face).
    bool ShaperKerns(TTF_Font* face);
    bool PlaceLine(TTF_Font* face, const std::u32string& codepoints, std::vector<int>& pens, Line& line);

    bool _available = false;
    std::size_t _budget;
    std::size_t _cachedBytes = 0;
    int _rasterizeCount = 0;
    std::map<std::tuple<std::uint64_t, int, int>, Face> _faces;
    std::list<Entry> _lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    std::set<std::string> _tooLarge;
    long long _rasterizedBytes = 0;
    GlyphAtlas _atlas;
    std::set<GlyphAtlas::Key> _refusedGlyphs;
    std::map<TTF_Font*, bool> _shaperKerns;  // glyphs the atlas cannot reproduce: their strings take the whole path
    // Reused from call to call: a counter laid out every frame allocates nothing.
    std::u32string _codepoints;
    std::vector<int> _pens, _outlinePens;
};

}  // namespace engine
