#include "engine/sdl/SdlTextRasterizer.h"

#include <charconv>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextWrap.h"

namespace engine {

SdlTextRasterizer::SdlTextRasterizer(std::size_t cacheBudgetBytes) : _budget(cacheBudgetBytes) {
    _available = TTF_Init() == 0;
    if (!_available) Log::Error(fmt::format("Text rendering unavailable: {}", TTF_GetError()));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    _index.clear();
    _lru.clear();
    for (auto& [key, face] : _faces) {
        if (face.font) TTF_CloseFont(face.font);
    }
    _faces.clear();
    if (_available) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::FaceFor(const Font& font, int pixelSize, int outline) {
    if (!_available || !font.Bytes() || font.Bytes()->empty()) return nullptr;
    const auto key = std::make_tuple(font.Id(), pixelSize, outline);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second.font;
    Face face;
    face.bytes = font.Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!face.font) {
        Log::Error(fmt::format("Font {} could not be opened at size {}.", font.Name(), pixelSize));
    } else if (outline > 0) {
        TTF_SetFontOutline(face.font, outline);
    }
    // Remember failures too, so a broken font is reported once.
    _faces[key] = face;
    return face.font;
}

TextLayout SdlTextRasterizer::Layout(TTF_Font* face, std::string_view text, const TextStyle& style) {
    auto measure = [&](std::string_view s) -> float {
        if (s.empty()) return 0.0f;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face, std::string(s).c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    TextLayout layout;
    layout.lines = TextWrap::Lines(text, style.wrap ? style.wrapWidth : 0.0f, measure);
    for (const auto& line : layout.lines) {
        layout.lineWidths.push_back(measure(line));
        layout.width = std::max(layout.width, layout.lineWidths.back());
    }
    const float height = static_cast<float>(TTF_FontHeight(face));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(face)) * style.lineSpacing;
    const int n = static_cast<int>(layout.lines.size());
    layout.height = n == 0 ? 0.0f : height + (n - 1) * layout.lineHeight;
    return layout;
}

TextLayout SdlTextRasterizer::Measure(const Font& font, std::string_view text, const TextStyle& style) {
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    if (TTF_Font* face = FaceFor(font, size, 0)) return Layout(face, text, style);
    // Without a usable font: half an em per byte keeps layouts sensible.
    TextLayout rough;
    rough.lines = {std::string(text)};
    rough.width = style.pixelSize * 0.5f * static_cast<float>(text.size());
    rough.lineWidths = {rough.width};
    rough.lineHeight = style.pixelSize * 1.2f;
    rough.height = rough.lineHeight;
    return rough;
}

namespace {

// Copies the alpha of a rendered white line into `image` at (x, y), keeping the larger alpha.
void BlendLine(SDL_Surface* rendered, PixelImage& image, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height) continue;
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width) continue;
            std::uint8_t* dst = image.rgba.data() + (static_cast<std::size_t>(ty) * image.width + tx) * 4;
            dst[3] = std::max(dst[3], src[col * 4 + 3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

PixelImage WhiteImage(int w, int h) {
    PixelImage image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    }
    return image;
}

}  // namespace

std::shared_ptr<const RasterizedText> SdlTextRasterizer::Rasterize(const Font& font, std::string_view text,
                                                                   const TextStyle& style) {
    if (text.empty()) return nullptr;
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const int outline = std::max(0, style.outlinePixels);
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", font.Id(), size, style.wrap ? style.wrapWidth : 0.0f,
                                        static_cast<int>(style.alignment), style.lineSpacing, outline, text);
    if (auto it = _index.find(key); it != _index.end()) {
        const auto& cached = it->second->text;
        // Its pixels went after the upload; a backend that lost its copy needs it rasterized again.
        if (cached->fill->CanDraw() && (!cached->outline || cached->outline->CanDraw())) {
            _lru.splice(_lru.begin(), _lru, it->second);
            MarkUsed(*cached);
            it->second->placedFrame = _frame;
            return cached;
        }
        _cachedBytes -= it->second->bytes;
        _lru.erase(it->second);
        _index.erase(it);
    }
    TTF_Font* face = FaceFor(font, size, 0);
    if (!face) return nullptr;
    TTF_Font* outlineFace = outline > 0 ? FaceFor(font, size, outline) : nullptr;

    auto result = std::make_shared<RasterizedText>();
    result->layout = Layout(face, text, style);
    result->outlinePixels = outlineFace ? outline : 0;
    const int pad = result->outlinePixels;
    result->width = static_cast<int>(std::ceil(result->layout.width)) + 2 * pad;
    result->height = static_cast<int>(std::ceil(result->layout.height)) + 2 * pad;
    if (result->width <= 0 || result->height <= 0) return nullptr;
    if (result->width > MaxTextPixels || result->height > MaxTextPixels) {
        // No renderer takes a texture that large; say so once per string.
        if (_tooLarge.insert(key).second) {
            Log::Warning(fmt::format("Text of {}x{} pixels is too large to draw: \"{}\"", result->width, result->height,
                                     text.substr(0, 40)));
        }
        return nullptr;
    }

    PixelImage fill = WhiteImage(result->width, result->height);
    PixelImage outlineImage = outlineFace ? WhiteImage(result->width, result->height) : PixelImage{};
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < result->layout.lines.size(); ++i) {
        const std::string& line = result->layout.lines[i];
        if (line.empty()) continue;
        const float slack = result->layout.width - result->layout.lineWidths[i];
        const float align = style.alignment == TextAlignment::Left ? 0.0f
                            : style.alignment == TextAlignment::Center ? slack * 0.5f
                                                                        : slack;
        const int x = pad + static_cast<int>(std::lround(align));
        const int y = pad + static_cast<int>(std::lround(i * result->layout.lineHeight));
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(face, line.c_str(), white)) {
            BlendLine(s, fill, x, y);
            SDL_FreeSurface(s);
        }
        if (outlineFace) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFace, line.c_str(), white)) {
                BlendLine(s, outlineImage, x - outline, y - outline);
                SDL_FreeSurface(s);
            }
        }
    }
    result->fill = Texture::Create(std::move(fill), "text");
    result->fill->ReleasePixelsAfterUpload();
    if (outlineFace) {
        result->outline = Texture::Create(std::move(outlineImage), "text outline");
        result->outline->ReleasePixelsAfterUpload();
    }
    ++_rasterizeCount;
    MarkUsed(*result);

    Entry entry;
    entry.key = key;
    entry.text = result;
    entry.placedFrame = _frame;
    entry.bytes = static_cast<std::size_t>(result->width) * result->height * 4 * (outlineFace ? 2 : 1);
    _cachedBytes += entry.bytes;
    _lru.push_front(std::move(entry));
    _index[key] = _lru.begin();
    return result;
}

// A font that nobody but this cache holds any more (the world that brought it
// was left) takes its faces and its strings with it.
void SdlTextRasterizer::DropGoneFonts() {
    std::map<const void*, long> heldHere;
    for (const auto& [key, face] : _faces)
        if (face.bytes) ++heldHere[face.bytes.get()];
    std::set<std::uint64_t> gone;
    for (const auto& [key, face] : _faces)
        if (face.bytes && face.bytes.use_count() == heldHere[face.bytes.get()]) gone.insert(std::get<0>(key));
    if (gone.empty()) return;
    for (auto it = _faces.begin(); it != _faces.end();) {
        if (!gone.contains(std::get<0>(it->first))) {
            ++it;
            continue;
        }
        if (it->second.font) TTF_CloseFont(it->second.font);
        it = _faces.erase(it);
    }
    const auto ofGoneFont = [&gone](const std::string& key) {
        std::uint64_t id = 0;
        const auto end = std::from_chars(key.data(), key.data() + key.size(), id).ptr;
        return end != key.data() + key.size() && *end == '|' && gone.contains(id);
    };
    for (auto it = _lru.begin(); it != _lru.end();) {
        if (!ofGoneFont(it->key)) {
            ++it;
            continue;
        }
        _cachedBytes -= it->bytes;
        _index.erase(it->key);
        it = _lru.erase(it);
    }
    std::erase_if(_tooLarge, ofGoneFont);
}

void SdlTextRasterizer::BeginFrame() {
    TextRasterizer::BeginFrame();
    // Fonts go only with a world: looking every few seconds is soon enough.
    if (_frame % GoneFontCheckFrames == 0) DropGoneFonts();
    // Strings of the last frame have been drawn: the least recently used can
    // go. One drawn again by a caller that kept it (MarkUsed) is as recent
    // as that use: it moves up once instead.
    while (_cachedBytes > _budget && _lru.size() > 1) {
        Entry& last = _lru.back();
        if (last.text->lastUsedFrame > last.placedFrame) {
            last.placedFrame = last.text->lastUsedFrame;
            _lru.splice(_lru.begin(), _lru, std::prev(_lru.end()));
            continue;
        }
        _cachedBytes -= last.bytes;
        _index.erase(last.key);
        _lru.pop_back();
    }
}

}  // namespace engine
