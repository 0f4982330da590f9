#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL_ttf. Whole strings are rasterized and kept in an LRU
// cache bounded by pixel memory, so a label that does not change costs one
// rasterization; the cache is trimmed between frames, never while a frame
// still draws what it returned.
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
    void BeginFrame() override;

    std::size_t CachedBytes() const { return _cachedBytes; }
    int FaceCount() const { return static_cast<int>(_faces.size()); }
    int CachedEntries() const { return static_cast<int>(_lru.size()); }
    int RasterizeCount() const { return _rasterizeCount; }
    std::size_t CacheBudget() const { return _budget; }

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

    bool _available = false;
    std::size_t _budget;
    std::size_t _cachedBytes = 0;
    int _rasterizeCount = 0;
    std::map<std::tuple<std::uint64_t, int, int>, Face> _faces;
    std::list<Entry> _lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    std::set<std::string> _tooLarge;
};

}  // namespace engine
