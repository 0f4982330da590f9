/*
 * Draws batches of triangles through an SDL renderer, either into a window or into an in-memory
 * surface, and keeps the textures behind integer handles. An accelerated renderer gets the
 * triangles as they come. A software renderer gets upright rectangles picked out as fills or
 * blits, with the triangles between them rasterized in order. It can also draw into a smaller
 * stage texture, which Present or ReadPixels stretches over the output. While a stage exists it is
 * the render target between calls, so code that switches to the output has to switch back.
 * `_stageCopied` says whether the output already shows the stage's latest content.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/ImageCodec.h"

namespace engine {

// Vertex arrays are passed to SDL_RenderGeometry through a reinterpret_cast, with no conversion,
// so a change to either layout has to stop the build here.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// The software renderer draws a stretched, clipped rectangle as a scaled blit
// whose source rectangle shrinks with the clip; for a texture of a pixel or
// two it rounds to nothing and the rectangle vanishes. Such textures are kept
// enlarged (nearest neighbour, so they look the same).
constexpr int SoftwareMinTextureSide = 16;

// The smallest whole factor that brings a side to at least 16 texels: a side of 1 gives 16, and a
// side of 3 gives 18 / 3 = 6, so 18 texels. The side must be above zero, which Create checks
// before calling.
int EnlargeFactor(int side) { return side >= SoftwareMinTextureSide ? 1 : (SoftwareMinTextureSide + side - 1) / side; }

// The software renderer maps textures onto triangles in 32-bit fixed point; a
// triangle of most of the screen cut from a large page overflows it and shows
// the wrong part of the page (a full-screen background from a 2048-pixel atlas
// did). Textured triangles are drawn in pieces no larger than this.
constexpr float SoftwareMaxTriangleSide = 256.0f;

// Swapping a and b gives the same result, so two triangles that share an edge get the same new
// vertex on it. Channels are averaged as ints and round half up: 0 and 255 give 256 / 2 = 128.
RenderVertex Midpoint(const RenderVertex& a, const RenderVertex& b) {
    auto mix = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p + q + 1) / 2); };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            (a.u + b.u) / 2, (a.v + b.v) / 2};
}

// Measures the bounding box, not the edges, so a thin diagonal triangle counts by its extent on
// each axis.
bool IsLarge(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return w > SoftwareMaxTriangleSide || h > SoftwareMaxTriangleSide;
}

// Splits a triangle into four at its edges' midpoints until every piece is small.
void AppendSubdivided(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int depth,
                      std::vector<RenderVertex>& out) {
    // Each level halves the extent, so the caller's depth of 6 brings down triangles up to 256 *
    // 64 = 16384 pixels across. The depth also bounds the output at 4^6 = 4096 pieces per
    // triangle; whatever is left at depth 0 is appended as it is.
    if (depth <= 0 || !IsLarge(a, b, c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Three corner pieces and the middle one, each wound the same way as the triangle they came
    // from.
    const RenderVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendSubdivided(a, ab, ca, depth - 1, out);
    AppendSubdivided(ab, b, bc, depth - 1, out);
    AppendSubdivided(ca, bc, c, depth - 1, out);
    AppendSubdivided(ab, bc, ca, depth - 1, out);
}

// Two triangles that together cover an upright rectangle, with one colour
// and a texture mapping that follows the axes: the software renderer draws
// those as a blit (or a filled rectangle), many times faster than two
// rasterized triangles.
struct UprightQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels, top-left to bottom-right
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates at (x0, y0) and (x1, y1)
    Color32 color{};
};

// Reads six indices from `tri` without a range check; DrawSoftware has checked them by then. The
// first pass finds the bounding box, the second requires each vertex to sit on one of its corners,
// with one shared colour. No value means the triangles have to be rasterized.
std::optional<UprightQuad> AsUprightQuad(std::span<const RenderVertex> vertices, const int* tri) {
    constexpr float Eps = 0.01f, UvEps = 1e-4f;
    const RenderVertex& first = vertices[tri[0]];
    UprightQuad q{first.x, first.y, first.x, first.y, 0, 0, 0, 0, first.color};
    for (int k = 1; k < 6; ++k) {
        const RenderVertex& v = vertices[tri[k]];
        q.x0 = std::min(q.x0, v.x);
        q.x1 = std::max(q.x1, v.x);
        q.y0 = std::min(q.y0, v.y);
        q.y1 = std::max(q.y1, v.y);
    }
    // Thinner than a pixel stays with the rasterizer. The minimum size also keeps a vertex from
    // being near both opposite edges at once in the test below.
    if (q.x1 - q.x0 < 1.0f || q.y1 - q.y0 < 1.0f) return std::nullopt;
    bool seenX[2] = {false, false}, seenY[2] = {false, false};
    float u[2] = {0, 0}, v[2] = {0, 0};
    int corners[2] = {0, 0};
    for (int k = 0; k < 6; ++k) {
        const RenderVertex& p = vertices[tri[k]];
        if (!(p.color == q.color)) return std::nullopt;
        const bool left = std::abs(p.x - q.x0) < Eps, right = std::abs(p.x - q.x1) < Eps;
        const bool top = std::abs(p.y - q.y0) < Eps, bottom = std::abs(p.y - q.y1) < Eps;
        // With the box at least a pixel wide and high, equal flags can only mean that the vertex
        // is near neither edge, so it is not a corner.
        if (left == right || top == bottom) return std::nullopt;
        const int cx = right ? 1 : 0, cy = bottom ? 1 : 0;
        // The first vertex in a column sets that column's u, and later ones must agree; rows do
        // the same with v. A rotated or skewed mapping breaks this, and a blit could not reproduce
        // it.
        if (!seenX[cx]) u[cx] = p.u, seenX[cx] = true;
        else if (std::abs(u[cx] - p.u) > UvEps) return std::nullopt;
        if (!seenY[cy]) v[cy] = p.v, seenY[cy] = true;
        else if (std::abs(v[cy] - p.v) > UvEps) return std::nullopt;
        // Corner bits are 1 top-left, 2 top-right, 4 bottom-left and 8 bottom-right; k / 3 selects
        // the triangle. Corners 0, 1, 3 and then 0, 3, 2 give 1 + 2 + 8 = 11 and 1 + 8 + 4 = 13,
        // which together make 15.
        corners[k / 3] |= 1 << (cx + 2 * cy);
    }
    // Each triangle spans three corners and the pair all four.
    auto three = [](int m) { return m == 7 || m == 11 || m == 13 || m == 14; };
    if (!three(corners[0]) || !three(corners[1]) || (corners[0] | corners[1]) != 15) return std::nullopt;
    q.u0 = u[0], q.u1 = u[1], q.v0 = v[0], q.v1 = v[1];
    return q;
}

// The texel rectangle of a quad's mapping when it lies on whole texels (a
// blit takes whole texels only), and the flips it needs.
bool TexelRect(const UprightQuad& q, int width, int height, SDL_Rect& src, int& flip) {
    // Accepts a coordinate within 0.02 of a texel edge, to absorb float error: 0.25 on a 64-texel
    // side is exactly 16, while 0.255 gives 16.32 and is refused.
    auto whole = [](float t, int size, int& out) {
        const float f = t * static_cast<float>(size);
        out = static_cast<int>(std::lround(f));
        return std::abs(f - static_cast<float>(out)) < 0.02f;
    };
    int a = 0, b = 0, c = 0, d = 0;
    if (!whole(q.u0, width, a) || !whole(q.u1, width, b) || !whole(q.v0, height, c) || !whole(q.v1, height, d))
        return false;
    // A mapping that collapses to one texel edge has no source area to copy.
    if (a == b || c == d) return false;
    flip = SDL_FLIP_NONE;
    // A mirrored mapping runs from high to low. SDL needs a positive source size, so the ends are
    // swapped and the mirroring moves into the flip flags.
    if (b < a) std::swap(a, b), flip |= SDL_FLIP_HORIZONTAL;
    if (d < c) std::swap(c, d), flip |= SDL_FLIP_VERTICAL;
    // Coordinates beyond the texture are left to the triangle path, because SDL trims a source
    // rectangle to the texture and the picture would no longer fit its target.
    if (a < 0 || c < 0 || b > width || d > height) return false;
    src = {a, c, b - a, d - c};
    return true;
}

// Integer division maps each output texel back to its source: with fx = 8, output columns 0 to 7
// read source column 0 and columns 8 to 15 read column 1. The input must be tightly packed, four
// bytes per texel.
std::vector<std::uint8_t> Enlarge(const std::uint8_t* rgba, int width, int height, int fx, int fy) {
    const int w = width * fx, h = height * fy;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(out.data() + (static_cast<std::size_t>(y) * w + x) * 4,
                        rgba + (static_cast<std::size_t>(y / fy) * width + x / fx) * 4, 4);
    return out;
}

}  // namespace

// Takes ownership of both the renderer and the surface; the destructor releases them. A null
// surface means a window. A surface marks the backend as software whatever flags the renderer
// reports.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, PixelSize logicalSize)
    : _renderer(renderer), _surface(surface), _logicalSize(logicalSize) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _rendererName = info.name ? info.name : "";
        _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && surface == nullptr;
        _software = surface != nullptr || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Returns null when there is no window or when neither kind of renderer can be created. The window
// is only used here and stays the caller's.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, PixelSize logicalSize,
                                                              bool allowAccelerated, bool vsync) {
    if (!window) return nullptr;
    SDL_Renderer* renderer = nullptr;
    if (allowAccelerated) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) Log::Warning(fmt::format("Accelerated renderer unavailable ({}); using software.", SDL_GetError()));
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(fmt::format("Could not create a renderer: {}", SDL_GetError()));
        return nullptr;
    }
    // Letterboxed scaling of the portrait surface into whatever the window is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Callers keep drawing in logical pixels, and SDL scales and centres them in the window.
    SDL_RenderSetLogicalSize(renderer, logicalSize.width, logicalSize.height);
    auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, logicalSize));
    // From here on CreateTexture and UpdateTexture run their pixels through EdgeBleed, because
    // linear sampling mixes in neighbouring texels, transparent ones included.
    backend->_filtered = true;
    if (backend->_software) backend->UseStage(SoftwareWindowRenderScale, SDL_GetWindowPixelFormat(window));
    Log::Info(fmt::format("Renderer {} ({}).", backend->RendererName(),
                          backend->IsAccelerated() ? "accelerated" : "software"));
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Headless(PixelSize size, float renderScale) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Could not create a {}x{} surface: {}", size.width, size.height, SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(fmt::format("Could not create the software renderer: {}", SDL_GetError()));
        // No backend owns the surface yet, so it has to be released here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, size));
    // At a scale of 1 or more no stage is made and drawing goes straight to the surface.
    if (renderScale < 1.0f) backend->UseStage(renderScale, SDL_PIXELFORMAT_RGBA32);
    return backend;
}

// Creates the stage and leaves it as the render target. On failure `_stage` is not touched, so
// callers must have it null beforehand, and drawing goes on at full size.
void SdlRenderBackend::UseStage(float scale, std::uint32_t format) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(_logicalSize.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(_logicalSize.height) * scale)));
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* stage = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!stage || SDL_SetRenderTarget(_renderer, stage) != 0) {
        Log::Warning(fmt::format("Could not draw at a lower resolution ({}); drawing at full size.", SDL_GetError()));
        if (stage) SDL_DestroyTexture(stage);
        return;
    }
    // The frame is copied over the whole output: no blending, smooth scaling.
    SDL_SetTextureBlendMode(stage, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear);
    _stage = stage;
    _stageFormat = format;
    // Taken from the rounded width, so that vertices reach the stage's real edge: 1080 at 0.333 is
    // 359.64, which makes a 360-pixel stage and a scale of 0.3333.
    _scale = static_cast<float>(w) / static_cast<float>(_logicalSize.width);
    _stageCopied = false;
}

// Leaves the output as the render target; Present and ReadPixels put the stage back afterwards.
void SdlRenderBackend::CopyStageToOutput() {
    SDL_SetRenderTarget(_renderer, nullptr);
    if (!_surface) {  // the window's letterbox bars
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_RenderCopy(_renderer, _stage, nullptr, nullptr);
    _stageCopied = true;
}

// The order matters: the stage is released as target before it is destroyed, textures go before
// the renderer that owns them, and the surface goes last because the renderer draws into it.
SdlRenderBackend::~SdlRenderBackend() {
    if (_stage) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_stage);
    }
    for (auto& [handle, entry] : _textures) SDL_DestroyTexture(entry.texture);
    _textures.clear();
    if (_white) SDL_DestroyTexture(_white);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

TextureHandle SdlRenderBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    return Create(width, height, rgba, _filtered);
}

// Stores the pixels as given, even on a filtered backend, so that edges which are already bled are
// not processed twice.
TextureHandle SdlRenderBackend::CreateBledTexture(int width, int height, const std::uint8_t* rgba) {
    return Create(width, height, rgba, false);
}

bool SdlRenderBackend::UpdateTexture(TextureHandle texture, const std::uint8_t* rgba) {
    return Update(texture, rgba, _filtered);
}

bool SdlRenderBackend::UpdateBledTexture(TextureHandle texture, const std::uint8_t* rgba) {
    return Update(texture, rgba, false);
}

// Returns NoTexture for an empty size or when SDL cannot create the texture. A null `rgba` gives a
// fully transparent texture, since a new SDL texture has undefined content.
TextureHandle SdlRenderBackend::Create(int width, int height, const std::uint8_t* rgba, bool bleed) {
    if (width <= 0 || height <= 0) return NoTexture;
    Entry entry;
    entry.size = {width, height};
    if (_software) {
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
    // The entry must be in the map before the upload, because Update finds the texture by its
    // handle.
    const TextureHandle handle = _next++;
    _textures[handle] = entry;
    if (rgba) {
        Update(handle, rgba, bleed);
    } else {
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
        Update(handle, clear.data(), false);
    }
    return handle;
}

// Expects width * height * 4 tightly packed bytes in the size the texture was created with, not
// the enlarged one. Returns false for an unknown handle, null pixels or a failed upload.
bool SdlRenderBackend::Update(TextureHandle texture, const std::uint8_t* rgba, bool bleed) {
    auto it = _textures.find(texture);
    if (it == _textures.end() || !rgba) return false;
    const Entry& entry = it->second;
    const int width = entry.size.width, height = entry.size.height;
    std::vector<std::uint8_t> prepared;
    const std::uint8_t* pixels = rgba;
    if (bleed) {
        prepared = EdgeBleed::Bled(pixels, width, height);
        pixels = prepared.data();
    }
    // Enlarging comes after bleeding, so EdgeBleed works on the original texels. `pixels` may
    // point into `prepared` here; that holds because Enlarge builds a new buffer before the
    // assignment replaces the old one.
    if (entry.factorX > 1 || entry.factorY > 1) {
        prepared = Enlarge(pixels, width, height, entry.factorX, entry.factorY);
        pixels = prepared.data();
    }
    // The row length is that of the enlarged texture: a 2-texel width with factor 8 is 64 bytes.
    return SDL_UpdateTexture(entry.texture, nullptr, pixels, width * entry.factorX * 4) == 0;
}

void SdlRenderBackend::DestroyTexture(TextureHandle texture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
}

// Reports the size the caller asked for, without the software enlargement; an unknown handle gives
// a default PixelSize.
PixelSize SdlRenderBackend::TextureSize(TextureHandle texture) const {
    auto it = _textures.find(texture);
    return it == _textures.end() ? PixelSize{} : it->second.size;
}

void SdlRenderBackend::DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, BlendMode blend) {
    // An empty batch or an unknown texture handle draws nothing.
    if (vertices.empty() || indices.empty()) return;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* native = nullptr;
    if (texture != NoTexture) {
        auto it = _textures.find(texture);
        if (it == _textures.end()) return;
        native = it->second.texture;
    } else {
        // Plain colours go through a white texture: the software renderer
        // ignores additive blending for untextured rectangles. It is not a
        // single texel because clipped rectangles are drawn as scaled blits,
        // whose source rectangle would round down to nothing.
        if (!_white) {
            // Made on first use, and again after OnDeviceReset has cleared the pointer.
            constexpr int Size = 64;
            _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, Size, Size);
            const std::vector<std::uint8_t> white(Size * Size * 4, 255);
            if (_white) SDL_UpdateTexture(_white, nullptr, white.data(), Size * 4);
        }
        native = _white;
    }
    // The blend mode is state kept on the SDL texture, so the previous draw's mode would persist
    // if it were not set on each call.
    if (native) SDL_SetTextureBlendMode(native, mode);
    else SDL_SetRenderDrawBlendMode(_renderer, mode);
    if (_software) {
        DrawSoftware(texture, native, vertices, indices, static_cast<int>(mode));
        return;
    }
    SDL_RenderGeometry(_renderer, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::DrawSoftware(TextureHandle texture, SDL_Texture* native, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, int blendMode) {
    const auto count = static_cast<int>(vertices.size());
    // One index out of range drops the whole batch before anything is drawn; the quad search below
    // relies on this check.
    for (int index : indices) {
        if (index < 0 || index >= count) return;
    }
    // New drawing makes the copy on the output stale, so the next Present or ReadPixels copies the
    // stage again.
    _stageCopied = false;
    // The window's logical scaling does not apply to a texture target, so positions are scaled
    // here. The caller's vertices are read-only, hence the copy, whose storage is reused between
    // draws.
    if (_stage) {
        _scaled.assign(vertices.begin(), vertices.end());
        for (auto& v : _scaled) {
            v.x *= _scale;
            v.y *= _scale;
        }
        vertices = _scaled;
    }
    int nativeW = 0, nativeH = 0;
    // This is the enlarged size, which is what TexelRect needs: u = 0.5 on a 2-texel side kept at
    // 16 lands on texel 8.
    if (native) SDL_QueryTexture(native, nullptr, nullptr, &nativeW, &nativeH);
    // Runs of triangles that are not upright quads go to the triangle
    // rasterizer together; each quad between them is blitted in its turn, so
    // the drawing order stays.
    std::size_t runStart = 0;
    // True while a blit's colour is still set on the texture. It has to be cleared before
    // triangles, which carry their own vertex colours, but consecutive blits simply overwrite it.
    bool modulated = false;
    // Draws the pending indices from `runStart` up to `end`. It does not move `runStart`; the
    // caller does that after handling the quad.
    auto flushRun = [&](std::size_t end) {
        if (end <= runStart) return;
        if (modulated) {
            SDL_SetTextureColorMod(native, 255, 255, 255);
            SDL_SetTextureAlphaMod(native, 255);
            modulated = false;
        }
        DrawTriangles(texture, native, vertices, indices.subspan(runStart, end - runStart));
    };
    std::size_t i = 0;
    // Looks at two triangles at a time but advances by one when they do not match, so a quad is
    // found even after an odd number of loose triangles.
    for (; i + 5 < indices.size(); i += 3) {
        const auto quad = AsUprightQuad(vertices, indices.data() + i);
        if (!quad) continue;
        // Edges fall between pixels (scaled to the stage, or placed by layout):
        // the software renderer cuts a rectangle's position and size apart, so
        // two that meet could leave a pixel between them (a light seam beside
        // the focus panel's hole). Rounding each edge, not each rectangle, keeps
        // neighbours meeting.
        const float x0 = std::round(quad->x0), y0 = std::round(quad->y0);
        // The size comes from the rounded edges: 10.4 to 20.6 becomes 10 to 21, width 11, and a
        // neighbour that starts at 20.6 starts at 21 too.
        const SDL_FRect dst{x0, y0, std::round(quad->x1) - x0, std::round(quad->y1) - y0};
        if (dst.w <= 0 || dst.h <= 0) {  // under half a pixel: nothing to draw
            flushRun(i);
            i += 3;
            runStart = i + 3;
            continue;
        }
        const Color32 c = quad->color;
        // Plain colours are filled; additive ones blit the white texture (the
        // software renderer's fill does not add).
        if (texture == NoTexture && blendMode == SDL_BLENDMODE_BLEND) {
            flushRun(i);
            SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(blendMode));
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
        } else {
            SDL_Rect src{};
            int flip = SDL_FLIP_NONE;
            // Continuing without a flush leaves these triangles in the pending run, so they are
            // rasterized in their turn. A missing white texture also ends here, since its size of
            // 0 gives an empty source.
            if (!TexelRect(*quad, nativeW, nativeH, src, flip)) continue;
            flushRun(i);
            SDL_SetTextureColorMod(native, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(native, c.a);
            modulated = true;
            SDL_RenderCopyExF(_renderer, native, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        // Together with the loop's own step this skips both triangles: for a quad at 6, i becomes
        // 9, `runStart` 12, and the loop goes on at 12.
        i += 3;
        runStart = i + 3;
    }
    // Draws what followed the last quad, including the final triangles that the loop is too short
    // to pair.
    flushRun(indices.size());
    if (modulated) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
}

// Only textured batches need splitting; plain colours sample a white texture, where every texel is
// the same.
void SdlRenderBackend::DrawTriangles(TextureHandle texture, SDL_Texture* native, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
    if (texture != NoTexture) {
        bool large = false;
        const auto count = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i + 2 < indices.size() && !large; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return;
            large = IsLarge(vertices[a], vertices[b], vertices[c]);
        }
        // One large triangle sends the whole batch through the splitter. Small ones pass through
        // unchanged and in order, so overlapping triangles still draw in the same sequence.
        if (large) {
            _pieces.clear();
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
                AppendSubdivided(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 6, _pieces);
            // The pieces are already laid out three vertices per triangle, so no index list is
            // needed.
            SDL_RenderGeometry(_renderer, native, reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                               static_cast<int>(_pieces.size()), nullptr, 0);
            return;
        }
    }
    SDL_RenderGeometry(_renderer, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

// Takes logical pixels; no value removes the clip.
void SdlRenderBackend::SetClipRect(std::optional<PixelRect> rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    if (_stage) {
        // Whole stage pixels that cover the rectangle.
        const auto x0 = static_cast<int>(std::floor(static_cast<float>(rect->x) * _scale));
        const auto y0 = static_cast<int>(std::floor(static_cast<float>(rect->y) * _scale));
        const auto x1 = static_cast<int>(std::ceil(static_cast<float>(rect->x + rect->w) * _scale));
        const auto y1 = static_cast<int>(std::ceil(static_cast<float>(rect->y + rect->h) * _scale));
        // Rounding outwards keeps partly covered pixels: at scale 0.5, x = 3 and w = 4 run from
        // 1.5 to 3.5, which becomes 1 to 4, a width of 3.
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::Clear(Color32 color) {
    _stageCopied = false;
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

// Handles from before the reset stop resolving here. `_next` is not rewound, so new textures never
// get a number that an old handle still holds.
void SdlRenderBackend::OnDeviceReset() {
    for (auto& [handle, entry] : _textures) SDL_DestroyTexture(entry.texture);
    _textures.clear();
    if (_white) SDL_DestroyTexture(_white);
    _white = nullptr;
    if (_stage) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_stage);
        // Cleared before UseStage, which leaves `_stage` alone when it fails; otherwise the
        // pointer would go on naming a destroyed texture.
        _stage = nullptr;
        UseStage(_scale, _stageFormat);
    }
    ForgetTextureCopies();
    Log::Warning("The renderer lost its textures; they are uploaded again.");
}

void SdlRenderBackend::Present() {
    if (!_stage) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // ReadPixels may already have copied this frame up, for example for a screenshot.
    if (!_stageCopied) CopyStageToOutput();
    SDL_RenderPresent(_renderer);
    // The next frame has to be drawn into the stage again, not onto the output.
    SDL_SetRenderTarget(_renderer, _stage);
}

bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba) {
    int w = _logicalSize.width, h = _logicalSize.height;
    // The output, not the stage: the frame is copied up first.
    if (_stage && !_stageCopied) CopyStageToOutput();
    else if (_stage) SDL_SetRenderTarget(_renderer, nullptr);
    // Puts the stage back as render target on every way out, including the early failure returns.
    struct BackToStage {
        SdlRenderBackend* self;
        ~BackToStage() {
            if (self->_stage) SDL_SetRenderTarget(self->_renderer, self->_stage);
        }
    } backToStage{this};
    // Asked only after the switch to the output, because SDL reports the size of the current
    // render target.
    if (!_surface) {
        // A window's output is its real pixel size, not the logical surface.
        if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    }
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const SDL_Rect whole{0, 0, w, h};
    // Read-back is in output pixels; logical scaling must not shift the rectangle.
    SDL_Rect viewport;
    // The viewport and scale are saved, neutralized for the read and restored right after it,
    // before the result is checked, so a failed read leaves later drawing unaffected.
    SDL_RenderGetViewport(_renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1, 1);
    const int rc = SDL_RenderReadPixels(_renderer, _surface ? nullptr : &whole, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    SDL_RenderSetScale(_renderer, sx, sy);
    SDL_RenderSetViewport(_renderer, &viewport);
    if (rc != 0) return false;
    // Set only on success; SaveScreenshot needs it because a window's pixel size can differ from
    // the logical size.
    _lastReadSize = {w, h};
    return true;
}

// Returns false when either reading the output or writing the PNG fails; only the read failure is
// logged here.
bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath) {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error(fmt::format("Could not read the screen for {}.", pngPath));
        return false;
    }
    return ImageCodec::SavePng(PixelImage(_lastReadSize.width, _lastReadSize.height, std::move(rgba)), pngPath);
}

}  // namespace engine
