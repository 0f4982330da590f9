#pragma once
#include <optional>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace engine {

struct PixelImage;
class Texture;

// Nine-slice borders in sprite pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A region of a texture with a pivot. In local units the sprite spans its
// pixel size divided by pixels per unit, with the pivot at the origin and y up.
class Sprite {
public:
    // `region`: pixels of the texture, origin top-left, y down (image rows).
    // `pivot`: fraction of the region, origin bottom-left (0.5, 0.5 = centre).
    Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect region, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, SpriteBorder border = {});

    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, PixelRect region,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture,
                                               Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const PixelRect& Region() const { return _region; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const SpriteBorder& Border() const { return _border; }

    // Size in local units.
    Vector2 Size() const;
    // Local rectangle around the pivot, y up.
    Rect Bounds() const;
    UvRect Uv() const;

    // The sprite's quad in local units (pivot at the origin), corners
    // bottom-left, bottom-right, top-right, top-left. Flipping mirrors the
    // picture about the pivot.
    std::array<RenderVertex, 4> Quad(Color32 color, bool flipX = false, bool flipY = false) const;

    // Nine-slice geometry filling `target` (any space, y up). `unitsPerPixel`
    // converts the pixel borders into the target's units; when the target is
    // smaller than the two borders together they shrink to fit. Appends to both
    // vectors; the new indices count from the start of `vertices`.
    void AppendSliced(const Rect& target, float unitsPerPixel, Color32 color, std::vector<RenderVertex>& vertices,
                      std::vector<int>& indices) const;

    // Mean colour of the region's pixels with alpha above `alphaThreshold`
    // (0..1), alpha 1; transparent black when no pixel qualifies.
    Color AverageColor(float alphaThreshold = 0.1f) const;
    // Works the mean colour out now, while the page still holds its pixels, and keeps it
    // for when the page has let them go: answering then decodes the whole page again
    // (8 ms for a bundle's creature page, once for every creature that starts flying).
    void KeepAverageColor(float alphaThreshold = 0.1f) const;

private:
    Color AverageOf(const PixelImage& image, float alphaThreshold) const;
    void Keep(Color average, float alphaThreshold) const;

    mutable std::optional<Color> _averageColor;
    mutable float _averageThreshold = 0.0f;
    mutable const Texture* _averageOf = nullptr;

    std::string _name;
    std::shared_ptr<Texture> _texture;
    PixelRect _region;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

}  // namespace engine
