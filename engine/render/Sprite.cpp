/*
 * Turns a pixel region of a texture into geometry and a mean colour. Size gives Bounds, Bounds and
 * Uv give Quad, and AppendSliced combines Uv with the borders to stretch the picture over a
 * target. Image rows go down while local y goes up, so bottom corners take v1 and top corners v0.
 * The geometry is worked out afresh on each call; the mean colour alone is remembered, as one
 * answer tied to its threshold and texture, for the time when the texture no longer holds its
 * pixels.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// A zero or negative pixelsPerUnit becomes 100, so Size never divides by zero.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect region, Vector2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : _name(std::move(name)),
      _texture(std::move(texture)),
      _region(region),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      _border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, PixelRect region,
                                       Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    return std::make_shared<Sprite>(std::move(name), std::move(texture), region, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture, Vector2 pivot,
                                            float pixelsPerUnit) {
    // The size has to be read here, before the next line moves the pointer away. A null texture
    // gives a 0x0 region.
    PixelRect region{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    return Create(std::move(name), std::move(texture), region, pivot, pixelsPerUnit);
}

Vector2 Sprite::Size() const {
    return {static_cast<float>(_region.w) / _pixelsPerUnit, static_cast<float>(_region.h) / _pixelsPerUnit};
}

// A 200x100 pixel region at 100 pixels per unit with pivot (0.5, 0) spans x from -1 to 1 and y
// from 0 to 1.
Rect Sprite::Bounds() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

UvRect Sprite::Uv() const {
    if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) return {};
    const float tw = static_cast<float>(_texture->Width());
    const float th = static_cast<float>(_texture->Height());
    return {_region.x / tw, _region.y / th, (_region.x + _region.w) / tw, (_region.y + _region.h) / th};
}

std::array<RenderVertex, 4> Sprite::Quad(Color32 color, bool flipX, bool flipY) const {
    const Rect b = Bounds();
    UvRect uv = Uv();
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    // Mirroring about the pivot: flip the geometry, keep the texture corners.
    float x0 = b.XMin(), x1 = b.XMax(), y0 = b.YMin(), y1 = b.YMax();
    // Negating the edges and swapping them keeps x0 below x1. With an off-centre pivot the quad
    // moves: edges -1 and 3 become -3 and 1, and the swapped u values put the old right side of
    // the picture on the left.
    if (flipX) {
        x0 = -b.XMax();
        x1 = -b.XMin();
    }
    if (flipY) {
        y0 = -b.YMax();
        y1 = -b.YMin();
    }
    return {{
        {x0, y0, color, uv.u0, uv.v1},
        {x1, y0, color, uv.u1, uv.v1},
        {x1, y1, color, uv.u1, uv.v0},
        {x0, y1, color, uv.u0, uv.v0},
    }};
}

void Sprite::AppendSliced(const Rect& target, float unitsPerPixel, Color32 color, std::vector<RenderVertex>& vertices,
                          std::vector<int>& indices) const {
    const UvRect uv = Uv();
    float left = _border.left * unitsPerPixel, right = _border.right * unitsPerPixel;
    float bottom = _border.bottom * unitsPerPixel, top = _border.top * unitsPerPixel;
    // Both borders shrink by one factor, which keeps their proportion: 30 and 10 units on a target
    // 20 wide give k = 0.5, so 15 and 5, and the middle column vanishes. Width and height are
    // handled apart, so corners may be squeezed along one axis only.
    if (left + right > target.width && left + right > 0.0f) {
        const float k = target.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > target.height && bottom + top > 0.0f) {
        const float k = target.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {target.XMin(), target.XMin() + left, target.XMax() - right, target.XMax()};
    const float ys[4] = {target.YMin(), target.YMin() + bottom, target.YMax() - top, target.YMax()};
    const float tw = _texture ? static_cast<float>(_texture->Width()) : 1.0f;
    const float th = _texture ? static_cast<float>(_texture->Height()) : 1.0f;
    // Texture borders stay at their full pixel size even when the drawn ones shrank, so a small
    // target shows the whole border squeezed rather than cut off.
    const float us[4] = {uv.u0, uv.u0 + _border.left / tw, uv.u1 - _border.right / tw, uv.u1};
    // Rows go down in the image while y goes up: the bottom edge is v1.
    const float vs[4] = {uv.v1, uv.v1 - _border.bottom / th, uv.v0 + _border.top / th, uv.v0};

    // Vertices already in the list belong to earlier geometry, so the new indices start after
    // them. The 4x4 grid is stored row by row from the bottom, which makes the vertex above any
    // other lie 4 further on.
    const int base = static_cast<int>(vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices.push_back({xs[i], ys[j], color, us[i], vs[j]});
    // Each of the nine cells takes two triangles. A zero border makes two grid lines coincide and
    // its cells are skipped: with no borders only the centre remains, 6 indices instead of 54,
    // though all 16 vertices are still appended.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // empty slice
            const int bl = base + j * 4 + i;
            const int br = bl + 1, tl = bl + 4, tr = bl + 5;
            indices.insert(indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
}

Color Sprite::AverageColor(float alphaThreshold) const {
    if (!_texture) return Color::Clear();
    // A page that let its pixels go once uploaded decodes them again here,
    // so the answer is kept: creatures ask for it each time one starts flying.
    std::optional<PixelImage> reread;
    if (!_texture->HasPixelsInMemory()) {
        // The kept answer serves only the same threshold and texture. While pixels are in memory
        // it is bypassed, so the result follows the current image.
        if (_averageColor && _averageThreshold == alphaThreshold && _averageOf == _texture.get()) return *_averageColor;
        reread = _texture->ReadPixels();
    }
    // If the reread fails, the in-memory image is averaged instead and nothing is kept, so the
    // next call tries the source again.
    const Color average = AverageOf(reread ? *reread : _texture->Image(), alphaThreshold);
    if (reread) Keep(average, alphaThreshold);
    return average;
}

// Must run before the texture frees its pixels; afterwards it does nothing and leaves the first
// AverageColor call to reread them.
void Sprite::KeepAverageColor(float alphaThreshold) const {
    if (!_texture || !_texture->HasPixelsInMemory()) return;
    Keep(AverageOf(_texture->Image(), alphaThreshold), alphaThreshold);
}

void Sprite::Keep(Color average, float alphaThreshold) const {
    _averageColor = average;
    _averageThreshold = alphaThreshold;
    _averageOf = _texture.get();
}

Color Sprite::AverageOf(const PixelImage& image, float alphaThreshold) const {
    double r = 0, g = 0, b = 0;
    long count = 0;
    // Clipping to the image keeps a region that overhangs it from reading outside; one wholly
    // outside visits no pixel and yields clear.
    const int x0 = std::max(0, _region.x), y0 = std::max(0, _region.y);
    const int x1 = std::min(image.width, _region.x + _region.w), y1 = std::min(image.height, _region.y + _region.h);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color32 p = image.At(x, y);
            // The comparison is strict: at 0.1 an alpha of 25 (0.098) is left out and 26 (0.102)
            // counts. Pixels that pass weigh the same whatever their alpha.
            if (p.a / 255.0f <= alphaThreshold) continue;
            r += p.r;
            g += p.g;
            b += p.b;
            ++count;
        }
    }
    return count == 0 ? Color::Clear()
                      : Color{static_cast<float>(r / count / 255.0), static_cast<float>(g / count / 255.0),
                              static_cast<float>(b / count / 255.0), 1.0f};
}

}  // namespace engine
