/*
 * Implements drawing on an SDL renderer, for a window or, headless, for a memory surface. Callers
 * hold numeric handles, which _textures maps to the SDL texture, its real size and its enlargement
 * factors. Pixels go through UpdateTexture, which bleeds edges or enlarges as needed; triangles go
 * through DrawGeometry, which splits large textured ones for the software renderer. Those steps
 * depend on _software and _filtered, so both flags must be settled before the first texture is
 * created. ReadPixels copies the output back for SaveScreenshot.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

// DrawGeometry passes RenderVertex arrays to SDL through a reinterpret_cast, so size and field
// offsets must agree. Changing either struct's layout stops the build here instead of garbling the
// drawing.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Linear filtering mixes the colour of fully transparent texels into the
// edges of a sprite; they are black in most images, which draws a dark rim.
// Giving each transparent texel the mean colour of its visible neighbours
// (alpha stays 0) removes the rim.
std::vector<std::uint8_t> BleedEdges(const std::uint8_t* rgba, int width, int height) {
    // Results go into a copy while neighbours are read from the source, so a filled texel never
    // feeds the next one and colour spreads by one texel only.
    std::vector<std::uint8_t> out(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Skips the texel itself and positions outside the image, so a corner has at
                    // most three neighbours.
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const std::uint8_t* q = rgba + (static_cast<std::size_t>(ny) * width + nx) * 4;
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            // A transparent texel with no visible neighbour keeps its colour; the check also
            // avoids dividing by zero.
            if (n > 0) {
                p[0] = static_cast<std::uint8_t>(r / n);
                p[1] = static_cast<std::uint8_t>(g / n);
                p[2] = static_cast<std::uint8_t>(b / n);
            }
        }
    }
    return out;
}

// The software renderer draws a stretched, clipped rectangle as a scaled blit
// whose source rectangle shrinks with the clip; for a texture of a pixel or
// two it rounds to nothing and the rectangle vanishes. Such textures are kept
// enlarged (nearest neighbour, so they look the same).
constexpr int SoftwareMinTextureSide = 16;

// Rounds up so the enlarged side reaches the minimum: side 5 gives (16 + 4) / 5 = 4, so 20 texels,
// and side 1 gives 16. The side must be positive, which CreateTexture checks first.
int EnlargeFactor(int side) { return side >= SoftwareMinTextureSide ? 1 : (SoftwareMinTextureSide + side - 1) / side; }

// The software renderer maps textures onto triangles in 32-bit fixed point; a
// triangle of most of the screen cut from a large page overflows it and shows
// the wrong part of the page (a full-screen background from a 2048-pixel atlas
// did). Textured triangles are drawn in pieces no larger than this.
constexpr float SoftwareMaxTriangleSide = 256.0f;

// Position, colour and texture coordinates are all averaged, so a split triangle looks like the
// whole one. Swapping a and b gives the same result, so two triangles that split a shared edge
// meet at the same vertex.
RenderVertex Midpoint(const RenderVertex& a, const RenderVertex& b) {
    // Operands promote to int, so the sum cannot wrap; halves round up, as in 10 and 13 giving 12.
    auto mix = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p + q + 1) / 2); };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            (a.u + b.u) / 2, (a.v + b.v) / 2};
}

// Tests the bounding box rather than edge lengths, so a long diagonal passes if both its extents
// are within the limit.
bool IsLarge(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return w > SoftwareMaxTriangleSide || h > SoftwareMaxTriangleSide;
}

// Splits a triangle into four at its edges' midpoints until every piece is small.
void AppendSubdivided(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int depth,
                      std::vector<RenderVertex>& out) {
    // Each split halves both extents: a triangle 1080 by 1920 shrinks to 135 by 240 after three
    // levels, making 64 pieces. The depth limit stops the recursion for huge triangles, which may
    // then leave pieces above the limit.
    if (depth <= 0 || !IsLarge(a, b, c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // The three midpoints cut off one triangle at each corner and leave a fourth in the middle;
    // each keeps the vertex order of the original.
    const RenderVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendSubdivided(a, ab, ca, depth - 1, out);
    AppendSubdivided(ab, b, bc, depth - 1, out);
    AppendSubdivided(ca, bc, c, depth - 1, out);
    AppendSubdivided(ab, bc, ca, depth - 1, out);
}

std::vector<std::uint8_t> Enlarge(const std::uint8_t* rgba, int width, int height, int fx, int fy) {
    const int w = width * fx, h = height * fy;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    // Integer division picks the source texel: with fx = 4, output columns 0 to 3 read column 0
    // and columns 4 to 7 read column 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(out.data() + (static_cast<std::size_t>(y) * w + x) * 4,
                        rgba + (static_cast<std::size_t>(y / fy) * width + x / fx) * 4, 4);
    return out;
}

}  // namespace

// Takes ownership of both the renderer and the surface, which the destructor releases. A null
// surface means the renderer draws to a window.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, PixelSize logicalSize)
    : _renderer(renderer), _surface(surface), _logicalSize(logicalSize) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _rendererName = info.name ? info.name : "";
        // A surface always means software drawing, whatever flags the renderer reports.
        _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && surface == nullptr;
        _software = surface != nullptr || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, PixelSize logicalSize,
                                                              bool allowAccelerated, bool vsync) {
    // The window itself stays with the caller; only the renderer made for it is owned here.
    if (!window) return nullptr;
    SDL_Renderer* renderer = nullptr;
    if (allowAccelerated) {
        // Vsync is requested only for the accelerated renderer; the software fallback below
        // ignores the parameter.
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) Log::Warning(fmt::format("Accelerated renderer unavailable ({}); using software.", SDL_GetError()));
    }
    // Reached both when acceleration is not allowed and when creating that renderer failed.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(fmt::format("Could not create a renderer: {}", SDL_GetError()));
        return nullptr;
    }
    // Letterboxed scaling of the portrait surface into whatever the window is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer, logicalSize.width, logicalSize.height);
    auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, logicalSize));
    // SDL applies the scale quality hint when a texture is created, so textures made from now on
    // are filtered linearly. The flag turns on edge bleeding for them and must be set before the
    // first upload.
    backend->_filtered = true;
    Log::Info(fmt::format("Renderer {} ({}).", backend->RendererName(),
                          backend->IsAccelerated() ? "accelerated" : "software"));
    return backend;
}

// The renderer draws straight into the surface, so the surface has to outlive it. No logical size
// is set, because output pixels and logical pixels are the same here.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Headless(PixelSize size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Could not create a {}x{} surface: {}", size.width, size.height, SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(fmt::format("Could not create the software renderer: {}", SDL_GetError()));
        // The renderer does not own the surface, so this failure path has to free it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, size));
}

// The order matters: destroying an SDL renderer also frees its textures, so they go first, and the
// surface goes last because the renderer draws into it.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [handle, entry] : _textures) SDL_DestroyTexture(entry.texture);
    _textures.clear();
    if (_white) SDL_DestroyTexture(_white);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

TextureHandle SdlRenderBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return NoTexture;
    Entry entry;
    entry.size = {width, height};
    if (_software) {
        // Only the physical texture grows. Texture coordinates are fractions of it, so callers
        // draw the same way with or without enlargement.
        entry.factorX = EnlargeFactor(width);
        entry.factorY = EnlargeFactor(height);
    }
    entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      width * entry.factorX, height * entry.factorY);
    if (!entry.texture) {
        Log::Error(fmt::format("Could not create a {}x{} texture: {}", width, height, SDL_GetError()));
        return NoTexture;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Numbers only count up here, so a handle kept after DestroyTexture finds no entry instead of
    // another texture.
    const TextureHandle handle = _next++;
    // Must be stored before the upload, because UpdateTexture looks the handle up in this map.
    _textures[handle] = entry;
    if (rgba) {
        UpdateTexture(handle, rgba);
    } else {
        // A new SDL texture has undefined contents, so a caller that passes no pixels gets a fully
        // transparent one.
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
        UpdateTexture(handle, clear.data());
    }
    return handle;
}

// Expects width * height * 4 bytes at the size given on creation, not the enlarged one. A false
// result makes Texture::Handle drop its copy and create another.
bool SdlRenderBackend::UpdateTexture(TextureHandle texture, const std::uint8_t* rgba) {
    auto it = _textures.find(texture);
    if (it == _textures.end() || !rgba) return false;
    const Entry& entry = it->second;
    const int width = entry.size.width, height = entry.size.height;
    std::vector<std::uint8_t> prepared;
    const std::uint8_t* pixels = rgba;
    // Bleeding comes before enlarging: afterwards a texel's neighbours would mostly be copies of
    // itself, and colour would reach only part of each enlarged block.
    if (_filtered) {
        prepared = BleedEdges(pixels, width, height);
        pixels = prepared.data();
    }
    if (entry.factorX > 1 || entry.factorY > 1) {
        // pixels may point into prepared at this moment; Enlarge finishes reading before the
        // assignment replaces that buffer.
        prepared = Enlarge(pixels, width, height, entry.factorX, entry.factorY);
        pixels = prepared.data();
    }
    // The last argument is bytes per row of the enlarged image: a width of 5 with factor 4 gives
    // 80.
    return SDL_UpdateTexture(entry.texture, nullptr, pixels, width * entry.factorX * 4) == 0;
}

void SdlRenderBackend::DestroyTexture(TextureHandle texture) {
    auto it = _textures.find(texture);
    // An unknown handle is ignored, so destroying one twice does nothing the second time.
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
}

PixelSize SdlRenderBackend::TextureSize(TextureHandle texture) const {
    auto it = _textures.find(texture);
    // Reports the size asked for at creation, without enlargement, and an empty size for an
    // unknown handle.
    return it == _textures.end() ? PixelSize{} : it->second.size;
}

void SdlRenderBackend::DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* native = nullptr;
    if (texture != NoTexture) {
        auto it = _textures.find(texture);
        // An unknown handle draws nothing rather than falling back to plain colour.
        if (it == _textures.end()) return;
        native = it->second.texture;
    } else {
        // Plain colours go through a white texture: the software renderer
        // ignores additive blending for untextured rectangles. It is not a
        // single texel because clipped rectangles are drawn as scaled blits,
        // whose source rectangle would round down to nothing.
        if (!_white) {
            constexpr int Size = 64;
            _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, Size, Size);
            const std::vector<std::uint8_t> white(Size * Size * 4, 255);
            // Every byte is 255, so multiplying by the vertex colour leaves that colour unchanged.
            // The texture is made on first use and kept.
            if (_white) SDL_UpdateTexture(_white, nullptr, white.data(), Size * 4);
        }
        native = _white;
    }
    // SDL stores the blend mode on the texture, so it is set for each draw; otherwise an additive
    // draw would carry over to the next normal one.
    if (native) SDL_SetTextureBlendMode(native, mode);
    else SDL_SetRenderDrawBlendMode(_renderer, mode);
    // The white texture needs no splitting: it is uniform, so sampling the wrong part gives the
    // same colour.
    if (_software && texture != NoTexture) {
        bool large = false;
        const auto count = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i + 2 < indices.size() && !large; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return;
            large = IsLarge(vertices[a], vertices[b], vertices[c]);
        }
        // One large triangle sends the whole batch down this path, in the original order, so
        // overlapping triangles still cover each other the same way.
        if (large) {
            std::vector<RenderVertex> pieces;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
                AppendSubdivided(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 6, pieces);
            // The pieces are a flat list of three vertices per triangle, hence the null index
            // array.
            SDL_RenderGeometry(_renderer, native, reinterpret_cast<const SDL_Vertex*>(pieces.data()),
                               static_cast<int>(pieces.size()), nullptr, 0);
            return;
        }
    }
    SDL_RenderGeometry(_renderer, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::SetClipRect(std::optional<PixelRect> rect) {
    if (!rect) {
        // A null rectangle switches clipping off, whereas an empty optional left unhandled would
        // keep the previous clip.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::Clear(Color32 color) {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

// The SDL textures are destroyed before the map is emptied, since it holds the only pointers to
// them. Setting _white to null makes the next plain-colour draw build it again.
void SdlRenderBackend::OnDeviceReset() {
    for (auto& [handle, entry] : _textures) SDL_DestroyTexture(entry.texture);
    _textures.clear();
    if (_white) SDL_DestroyTexture(_white);
    _white = nullptr;
    ForgetTextureCopies();
    Log::Warning("The renderer lost its textures; they are uploaded again.");
}

void SdlRenderBackend::Present() { SDL_RenderPresent(_renderer); }

bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba) {
    // The headless surface was created at the logical size, so that already is its pixel size.
    int w = _logicalSize.width, h = _logicalSize.height;
    if (!_surface) {
        // A window's output is its real pixel size, not the logical surface.
        if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    }
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const SDL_Rect whole{0, 0, w, h};
    // Read-back is in output pixels; logical scaling must not shift the rectangle.
    SDL_Rect viewport;
    // Viewport and scale are saved here and put back after the read, even if it fails, so later
    // drawing is unaffected.
    SDL_RenderGetViewport(_renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1, 1);
    const int rc = SDL_RenderReadPixels(_renderer, _surface ? nullptr : &whole, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    // Scale goes back first because SDL interprets the viewport in scaled units; in the other
    // order the rectangle would be restored at the wrong size.
    SDL_RenderSetScale(_renderer, sx, sy);
    SDL_RenderSetViewport(_renderer, &viewport);
    if (rc != 0) return false;
    // Recorded only on success, for SaveScreenshot to use.
    _lastReadSize = {w, h};
    return true;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath) {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error(fmt::format("Could not read the screen for {}.", pngPath));
        return false;
    }
    // Uses the size from the read just made, because a window's pixel size can differ from the
    // logical one and the buffer has to match the image's dimensions.
    return ImageCodec::SavePng(PixelImage(_lastReadSize.width, _lastReadSize.height, std::move(rgba)), pngPath);
}

}  // namespace engine
