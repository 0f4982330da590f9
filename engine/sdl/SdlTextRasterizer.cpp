/*
 * Turns text into drawable pixels with SDL_ttf, along two paths that share the faces opened by
 * FaceFor. Rasterize draws a whole string into a fill texture and, if asked, an outline texture,
 * and keeps both in a least-recently-used cache. LayoutGlyphs instead places single lines of Latin
 * text as quads that point into a shared glyph atlas, and returns false for text it can't place
 * exactly. Glyph drawing only looks faces up, so FaceFor has to run for a font, size and outline
 * before the atlas is asked for their glyphs. BeginFrame trims the string cache and lets go of
 * fonts nobody else holds, so cached strings are evicted between frames.
 */
#include "engine/sdl/SdlTextRasterizer.h"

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

// The callback lets the atlas have a glyph's pixels drawn again from its key alone; null measures
// means only the pixels are wanted. It captures `this`, so the rasterizer has to stay at one
// address while the atlas can call it.
SdlTextRasterizer::SdlTextRasterizer(std::size_t cacheBudgetBytes)
    : _budget(cacheBudgetBytes), _atlas([this](const GlyphAtlas::Key& key) { return DrawGlyph(key, nullptr); }) {
    // A failed start leaves a working object: FaceFor then returns null, Measure falls back to its
    // estimate and Rasterize returns null.
    _available = TTF_Init() == 0;
    if (!_available) Log::Error(fmt::format("Text rendering unavailable: {}", TTF_GetError()));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    _index.clear();
    _lru.clear();
    // The faces are closed by hand because the map holds plain TTF_Font pointers, and this has to
    // happen before TTF_Quit, which must not run while fonts are still open.
    for (auto& [key, face] : _faces) {
        if (face.font) TTF_CloseFont(face.font);
    }
    _faces.clear();
    if (_available) TTF_Quit();
}

// Returns a face owned by `_faces`, valid until DropGoneFonts or the destructor closes it; callers
// must not close it. The outline width is part of the key because it is a setting of the TTF_Font
// itself: the plain and outlined versions of a size are two separate faces.
TTF_Font* SdlTextRasterizer::FaceFor(const Font& font, int pixelSize, int outline) {
    if (!_available || !font.Bytes() || font.Bytes()->empty()) return nullptr;
    const auto key = std::make_tuple(font.Id(), pixelSize, outline);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second.font;
    Face face;
    // SDL_RWFromConstMem does not copy, and SDL_ttf keeps reading the data while the font is open,
    // so the face holds its own reference to the bytes. DropGoneFonts counts these references.
    face.bytes = font.Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    // The 1 hands the stream over to SDL_ttf, which closes it together with the font, so it is not
    // freed here.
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

// Splits and measures with the same face, so the line breaks agree with the widths stored. A line
// SDL_ttf can't measure counts as 0 wide. The sizes hold no room for an outline; Rasterize adds
// that itself.
TextLayout SdlTextRasterizer::Layout(TTF_Font* face, std::string_view text, const TextStyle& style) {
    auto measure = [&](std::string_view s) -> float {
        if (s.empty()) return 0.0f;
        int w = 0, h = 0;
        // SDL_ttf wants a terminated string, which a string_view does not promise, hence the copy.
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
    // Only the steps between lines use the line spacing; the first line counts with the full font
    // height. With a font height of 40, a line height of 44 and three lines this gives 40 + 2 * 44
    // = 128.
    layout.height = n == 0 ? 0.0f : height + (n - 1) * layout.lineHeight;
    return layout;
}

TextLayout SdlTextRasterizer::Measure(const Font& font, std::string_view text, const TextStyle& style) {
    // SDL_ttf opens fonts at whole sizes: 23.5 becomes 24, and anything that rounds below 1
    // becomes 1. The other methods round the same way, so they share one face and agree on sizes.
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    if (TTF_Font* face = FaceFor(font, size, 0)) return Layout(face, text, style);
    // Without a usable font: half an em per byte keeps layouts sensible.
    TextLayout rough;
    rough.lines = {std::string(text)};
    // Ten bytes at size 20 give a width of 100 and a height of 24. Bytes are counted, not
    // characters, so a two-byte letter counts twice, and the text stays one line even when
    // wrapping is asked for.
    rough.width = style.pixelSize * 0.5f * static_cast<float>(text.size());
    rough.lineWidths = {rough.width};
    rough.lineHeight = style.pixelSize * 1.2f;
    rough.height = rough.lineHeight;
    return rough;
}

namespace {

// Copies the alpha of a rendered white line into `image` at (x, y), keeping the larger alpha.
void BlendLine(SDL_Surface* rendered, PixelImage& image, int x, int y) {
    // The fixed format puts alpha in the fourth byte of each pixel on every platform, which the
    // copy below relies on. Rows are stepped by pitch, since a surface may pad them beyond four
    // bytes a pixel.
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
            // Taking the larger alpha keeps lines intact where their boxes overlap, as with a
            // small line spacing: the empty part of a later line does not wipe out the one above.
            // The colour bytes stay as WhiteImage set them.
            dst[3] = std::max(dst[3], src[col * 4 + 3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// Colour is white in every pixel, also where no glyph lands, so filtering at a glyph's edge mixes
// no darker colour in. Only the alpha is left for the caller to fill.
PixelImage WhiteImage(int w, int h) {
    PixelImage image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    }
    return image;
}

}  // namespace

// Returns null for empty text, a font that can't be opened, or a size of zero or above
// MaxTextPixels. The result is shared with the cache, so a caller that keeps it still has it after
// the cache evicts the entry.
std::shared_ptr<const RasterizedText> SdlTextRasterizer::Rasterize(const Font& font, std::string_view text,
                                                                   const TextStyle& style) {
    if (text.empty()) return nullptr;
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const int outline = std::max(0, style.outlinePixels);
    // The font id comes first because DropGoneFonts reads it back from the start of the key. The
    // text comes last, so a '|' inside it can't be taken for a separator. Unwrapped text uses 0 as
    // its width, so an unused wrapWidth does not make extra entries.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", font.Id(), size, style.wrap ? style.wrapWidth : 0.0f,
                                        static_cast<int>(style.alignment), style.lineSpacing, outline, text);
    if (auto it = _index.find(key); it != _index.end()) {
        const auto& cached = it->second->text;
        // Its pixels went after the upload; a backend that lost its copy needs it rasterized again.
        if (cached->fill->CanDraw() && (!cached->outline || cached->outline->CanDraw())) {
            // Splicing moves the list node without invalidating the iterator held in `_index`.
            _lru.splice(_lru.begin(), _lru, it->second);
            MarkUsed(*cached);
            it->second->placedFrame = _frame;
            return cached;
        }
        // Take the stale entry out of the list, the index and the byte count together; the string
        // is then drawn and entered afresh below.
        _cachedBytes -= it->second->bytes;
        _lru.erase(it->second);
        _index.erase(it);
    }
    TTF_Font* face = FaceFor(font, size, 0);
    if (!face) return nullptr;
    // If the outline face can't be opened the text is still drawn, without outline and without its
    // padding.
    TTF_Font* outlineFace = outline > 0 ? FaceFor(font, size, outline) : nullptr;

    auto result = std::make_shared<RasterizedText>();
    result->layout = Layout(face, text, style);
    result->outlinePixels = outlineFace ? outline : 0;
    const int pad = result->outlinePixels;
    // A layout 99.3 wide with an outline of 2 becomes 100 + 4 = 104 pixels.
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
                // The outline face draws `outline` pixels further out on each side, so its surface
                // starts that much earlier to centre on the fill. As `x` and `y` already include
                // the padding, a left-aligned first line lands at 0, 0.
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
    // Four bytes a pixel, doubled for the outline: 200x50 with an outline counts as 80000 bytes.
    // The count stays in the entry, so removing it subtracts exactly what was added.
    entry.bytes = static_cast<std::size_t>(result->width) * result->height * 4 * (outlineFace ? 2 : 1);
    _cachedBytes += entry.bytes;
    _rasterizedBytes += static_cast<long long>(entry.bytes);
    // The budget is not checked here: the cache may run over it during a frame, until BeginFrame
    // evicts.
    _lru.push_front(std::move(entry));
    _index[key] = _lru.begin();
    return result;
}

// Decodes UTF-8 and refuses the whole text at the first thing the glyph path can't place, when
// `out` may be half filled. For the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
// Line breaks fall below 0x20 and are refused, so accepted text is one line; empty text is refused
// too.
bool SdlTextRasterizer::Codepoints(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int n = TextWrap::Utf8Length(lead);
        // A sequence cut off by the end of the text is refused before its missing bytes would be
        // read.
        if (i + n > text.size()) return false;
        char32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (n == 1 && lead >= 0x80) return false;  // a stray continuation byte
        // Latin, its accents and signs only: other scripts (and emoji) need the shaper, and
        // combining marks from U+0300 on sit on the glyph before them.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp >= 0x300) return false;
        out.push_back(cp);
        i += n;
    }
    return !out.empty();
}

// Pens count from the line's origin, and `xstart` shifts them into the box. If the first glyph
// reaches 2 left of its pen, minx is -2 and xstart 2, so its leftmost pixel lands at 0. A false
// return leaves `pens` incomplete.
bool SdlTextRasterizer::PlaceLine(TTF_Font* face, const std::u32string& codepoints, std::vector<int>& pens,
                                  Line& line) {
    // As SDL_ttf lays a line out: integer pens, kerning between pairs, the box
    // spanning every glyph's pixels and the last pen.
    pens.clear();
    int x = 0, minx = 0, maxx = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const char32_t cp = codepoints[i];
        if (!TTF_GlyphIsProvided32(face, cp)) return false;
        int gMinX = 0, gMaxX = 0, gMinY = 0, gMaxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(face, cp, &gMinX, &gMaxX, &gMinY, &gMaxY, &advance) != 0) return false;
        if (i > 0 && ShaperKerns(face)) x += TTF_GetFontKerningSizeGlyphs32(face, codepoints[i - 1], cp);
        pens.push_back(x);
        minx = std::min(minx, x + gMinX);
        maxx = std::max(maxx, x + gMaxX);
        x += advance;
    }
    // Counting the last pen makes a trailing space widen the line, though it has no pixels.
    maxx = std::max(maxx, x);
    line.width = maxx - minx;
    line.xstart = -minx;
    return true;
}

// Works out once per face whether SDL_ttf's own line widths include table kerning, so PlaceLine
// matches them. The answer is stored by face pointer and has to go when the face is closed.
bool SdlTextRasterizer::ShaperKerns(TTF_Font* face) {
    if (const auto it = _shaperKerns.find(face); it != _shaperKerns.end()) return it->second;
    // SDL_ttf built with HarfBuzz shapes without the font's kerning table,
    // without it kerns from the table: ask its measure of pairs that kern.
    bool kerns = false;
    for (const char* pair : {"AV", "To", "Wa", "LT", "Te"}) {
        const char32_t a = static_cast<unsigned char>(pair[0]), b = static_cast<unsigned char>(pair[1]);
        const int kerning = TTF_GetFontKerningSizeGlyphs32(face, a, b);
        int advanceA = 0, advanceB = 0, w = 0, h = 0, minx = 0, maxx = 0, miny = 0, maxy = 0;
        // A pair the font does not kern, or can't measure, tells nothing, so the next one is
        // tried. If no pair helps, the face counts as not kerning.
        if (kerning == 0 || TTF_GlyphMetrics32(face, a, &minx, &maxx, &miny, &maxy, &advanceA) != 0 ||
            TTF_GlyphMetrics32(face, b, &minx, &maxx, &miny, &maxy, &advanceB) != 0 ||
            TTF_SizeUTF8(face, pair, &w, &h) != 0) {
            continue;
        }
        std::u32string both{a, b};
        std::vector<int> pens;
        Line unkerned;
        // PlaceLine calls back into this method, so the provisional answer also keeps the two from
        // calling each other without end.
        _shaperKerns[face] = false;  // the pair's pens without kerning
        PlaceLine(face, both, pens, unkerned);
        // If two glyphs that stay within their advances of 20 measure 38 together instead of 40,
        // SDL_ttf has applied the kerning. One usable pair settles it.
        kerns = w != unkerned.width;
        break;
    }
    _shaperKerns[face] = kerns;
    return kerns;
}

// Draws one glyph and crops it to its visible pixels. No value means it can't be used from the
// atlas; an empty image means a glyph with nothing to show, such as a space. It opens no face: the
// one in the key must already be in `_faces`.
std::optional<PixelImage> SdlTextRasterizer::DrawGlyph(const GlyphAtlas::Key& key, GlyphAtlas::Glyph* measures) {
    const auto it = _faces.find(std::make_tuple(key.font, key.pixelSize, key.outline));
    if (it == _faces.end() || !it->second.font) return std::nullopt;
    TTF_Font* face = it->second.font;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, key.codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, key.codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return std::nullopt;
    // A glyph reaching above the line's top moves a whole string's pixels down: not one for the atlas.
    // (An outline face draws its lines `outline` taller on each side.)
    if (rgba->h != TTF_FontHeight(face) + 2 * key.outline) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    SDL_LockSurface(rgba);
    const auto alphaAt = [rgba](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3];
    };
    // The bounds start inside out, so any visible pixel sets all four, and an x1 still at -1 means
    // the glyph is blank.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (!alphaAt(x, y)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    PixelImage image;
    if (x1 >= 0) {
        // Both bounds are inclusive, hence the + 1: columns 3 to 9 make a width of 7.
        image = WhiteImage(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                image.rgba[(static_cast<std::size_t>(y - y0) * image.width + (x - x0)) * 4 + 3] = alphaAt(x, y);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (measures) {
        // Alone, a glyph that reaches left of its pen is drawn that much to the right.
        const int xstart = std::max(0, -minx);
        // Stored relative to the pen: for a minx of -2 with ink from column 0 on, left is -2.
        // LayoutGlyphs adds it to the pen and the line's own xstart.
        measures->left = x1 >= 0 ? x0 - xstart : 0;
        measures->top = x1 >= 0 ? y0 : 0;
        measures->advance = advance;
        measures->minx = minx;
        measures->maxx = maxx;
    }
    return image;
}

// Draws a glyph the first time it is needed. A refused one is remembered, so text containing it
// does not draw it again on each layout; DropGoneFonts forgets the refusals of fonts that have
// gone.
const GlyphAtlas::Glyph* SdlTextRasterizer::AtlasGlyph(const GlyphAtlas::Key& key) {
    if (const GlyphAtlas::Glyph* known = _atlas.Find(key)) return known;
    if (_refusedGlyphs.contains(key)) return nullptr;
    GlyphAtlas::Glyph measures;
    const std::optional<PixelImage> pixels = DrawGlyph(key, &measures);
    if (!pixels) {
        _refusedGlyphs.insert(key);
        return nullptr;
    }
    return _atlas.Add(key, *pixels, measures);
}

// The glyph path's counterpart to Measure, for one line. It returns false, leaving `layout`
// untouched, when the text has characters Codepoints refuses, lacks a glyph or would need
// wrapping. `_codepoints` and `_pens` are scratch buffers that the next call overwrites.
bool SdlTextRasterizer::MeasureGlyphs(const Font& font, std::string_view text, const TextStyle& style,
                                      TextLayout& layout) {
    if (!Codepoints(text, _codepoints)) return false;
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    TTF_Font* face = FaceFor(font, size, 0);
    Line line;
    if (!face || !PlaceLine(face, _codepoints, _pens, line)) return false;
    const float width = static_cast<float>(line.width);
    if (style.wrap && style.wrapWidth > 0.0f && width > style.wrapWidth) return false;
    layout.lines.assign(1, std::string(text));
    layout.lineWidths.assign(1, width);
    layout.width = width;
    layout.height = static_cast<float>(TTF_FontHeight(face));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(face)) * style.lineSpacing;
    return true;
}

// On false `run` may be partly filled and must not be drawn. Unlike Rasterize, it gives up when
// the outline face is missing instead of leaving the outline out.
bool SdlTextRasterizer::LayoutGlyphs(const Font& font, std::string_view text, const TextStyle& style, GlyphRun& run) {
    if (!Codepoints(text, _codepoints)) return false;
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const int outline = std::max(0, style.outlinePixels);
    TTF_Font* face = FaceFor(font, size, 0);
    TTF_Font* outlineFace = outline > 0 ? FaceFor(font, size, outline) : nullptr;
    if (!face || (outline > 0 && !outlineFace)) return false;
    Line line, outlineLine;
    if (!PlaceLine(face, _codepoints, _pens, line)) return false;
    if (outlineFace && !PlaceLine(outlineFace, _codepoints, _outlinePens, outlineLine)) return false;
    if (style.wrap && style.wrapWidth > 0.0f && static_cast<float>(line.width) > style.wrapWidth) return false;
    const int pad = outline;
    run.width = line.width + 2 * pad;
    run.height = TTF_FontHeight(face) + 2 * pad;
    if (run.width <= 0 || run.height <= 0 || run.width > MaxTextPixels || run.height > MaxTextPixels) return false;
    run.quads.clear();
    bool complete = true;
    // Where the whole string's raster would put each glyph's pixels: the
    // outline's line drawn `outline` up and left of the glyphs' line, both
    // clipped to the raster.
    const auto place = [&](int layer, const Line& at, const std::vector<int>& pens, int originX, int originY) {
        // Testing `complete` here also skips the fill layer once the outline layer has failed.
        for (std::size_t i = 0; i < _codepoints.size() && complete; ++i) {
            const GlyphAtlas::Glyph* glyph = AtlasGlyph({font.Id(), size, layer, _codepoints[i]});
            if (!glyph) {
                complete = false;
                break;
            }
            // A glyph without a page, like a space, needs no quad; its advance is already in the
            // pens.
            if (!glyph->page) continue;
            const float x = static_cast<float>(originX + at.xstart + pens[i] + glyph->left);
            const float y = static_cast<float>(originY + glyph->top);
            GlyphRun::Quad q;
            q.page = glyph->page;
            q.x = x;
            q.y = y;
            q.w = static_cast<float>(glyph->rect.w);
            q.h = static_cast<float>(glyph->rect.h);
            q.u0 = glyph->u0, q.v0 = glyph->v0, q.u1 = glyph->u1, q.v1 = glyph->v1;
            q.outline = layer > 0;
            // Texture units per pixel, so that clipping moves the texture edge along with the
            // quad's edge. A quad at x = -3 and 10 wide loses 3 pixels: u0 moves up by three
            // tenths of its range, x becomes 0 and the width 7.
            const float du = (q.u1 - q.u0) / q.w, dv = (q.v1 - q.v0) / q.h;
            const float cutLeft = std::max(0.0f, -q.x), cutTop = std::max(0.0f, -q.y);
            const float cutRight = std::max(0.0f, q.x + q.w - run.width);
            const float cutBottom = std::max(0.0f, q.y + q.h - run.height);
            // Quads wholly outside are dropped before the cuts could make their size zero or
            // negative.
            if (cutLeft + cutRight >= q.w || cutTop + cutBottom >= q.h) continue;
            q.u0 += cutLeft * du;
            q.u1 -= cutRight * du;
            q.v0 += cutTop * dv;
            q.v1 -= cutBottom * dv;
            q.x += cutLeft;
            q.y += cutTop;
            q.w -= cutLeft + cutRight;
            q.h -= cutTop + cutBottom;
            run.quads.push_back(q);
        }
    };
    // The outline's quads go in first, so drawing them in order puts the fill on top.
    if (outlineFace) place(outline, outlineLine, _outlinePens, pad - outline, pad - outline);
    place(0, line, _pens, pad, pad);
    // Flushed even when the run is incomplete, since glyphs may have been added before the one
    // that failed.
    _atlas.Flush();
    run.atlas = &_atlas;
    run.generation = _atlas.Generation();
    return complete;
}

// A run's texture coordinates hold only for the atlas that made them, and only while its
// generation stays the same. Check this before drawing a run that was kept.
bool SdlTextRasterizer::IsCurrent(const GlyphRun& run) const {
    return run.atlas == &_atlas && run.generation == _atlas.Generation();
}

// A font that nobody but this cache holds any more (the world that brought it
// was left) takes its faces and its strings with it.
void SdlTextRasterizer::DropGoneFonts() {
    // Counts the references that the faces here hold on each block of font bytes. A font open in
    // three faces has three: a use_count of 3 then means nobody else holds it, 4 that someone
    // still does. The loops bind by reference, so they add none themselves.
    std::map<const void*, long> heldHere;
    for (const auto& [key, face] : _faces)
        if (face.bytes) ++heldHere[face.bytes.get()];
    std::set<std::uint64_t> gone;
    for (const auto& [key, face] : _faces)
        if (face.bytes && face.bytes.use_count() == heldHere[face.bytes.get()]) gone.insert(std::get<0>(key));
    if (gone.empty()) return;
    // Their glyphs share pages with the fonts that stay: start the atlas over.
    _atlas.Reset();
    std::erase_if(_refusedGlyphs, [&gone](const GlyphAtlas::Key& key) { return gone.contains(key.font); });
    for (auto it = _faces.begin(); it != _faces.end();) {
        if (!gone.contains(std::get<0>(it->first))) {
            ++it;
            continue;
        }
        if (it->second.font) TTF_CloseFont(it->second.font);
        // The closed pointer serves only as a key here. A font opened later may get the same
        // address and would otherwise inherit this answer.
        _shaperKerns.erase(it->second.font);
        it = _faces.erase(it);
    }
    // Reads the font id back from the front of a cache key: parsing "12|32|..." stops at the '|'
    // with 12.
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
        // The index entry goes first, because the key it is looked up by lives in the list node
        // erased next.
        _index.erase(it->key);
        it = _lru.erase(it);
    }
    std::erase_if(_tooLarge, ofGoneFont);
}

void SdlTextRasterizer::BeginFrame() {
    TextRasterizer::BeginFrame();
    _atlas.BeginFrame();
    // Fonts go only with a world: looking every few seconds is soon enough.
    if (_frame % GoneFontCheckFrames == 0) DropGoneFonts();
    // Strings of the last frame have been drawn: the least recently used can
    // go. One drawn again by a caller that kept it (MarkUsed) is as recent
    // as that use: it moves up once instead.
    while (_cachedBytes > _budget && _lru.size() > 1) {
        // The loop stops at one entry, so a single string larger than the whole budget stays
        // cached instead of being drawn anew each frame.
        Entry& last = _lru.back();
        if (last.text->lastUsedFrame > last.placedFrame) {
            // Raising placedFrame to the last use makes the test above fail the next time this
            // entry comes up, unless it was used again, so the loop can't circle for ever.
            last.placedFrame = last.text->lastUsedFrame;
            _lru.splice(_lru.begin(), _lru, std::prev(_lru.end()));
            continue;
        }
        // Only the cache's reference goes; a caller still holding the text keeps its textures
        // alive.
        _cachedBytes -= last.bytes;
        _index.erase(last.key);
        _lru.pop_back();
    }
}

}  // namespace engine
