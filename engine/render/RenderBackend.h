#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// 8-bit straight-alpha colour, the form vertices and pixels take on their way
// to the backend.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// One vertex of a draw call: position in output pixels (origin top-left,
// x right, y down), colour multiplied with the texture, texture coordinate in
// [0, 1]. The layout matches SDL_Vertex so the SDL backend passes it through.
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color{};
    float u = 0.0f;
    float v = 0.0f;
};

// Backend texture name. 0 never names a texture.
using TextureHandle = std::uint32_t;
inline constexpr TextureHandle NoTexture = 0;

enum class BlendMode {
    Normal,    // straight alpha: dst = src * a + dst * (1 - a)
    Additive,  // dst = src * a + dst
};

// Pixel rectangle, origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What the engine needs from a graphics API: textures, coloured textured
// triangles, a clip rectangle and read-back. The output is the logical
// portrait surface (1080x1920 unless a backend is made with another size);
// a window backend scales that surface to fit its window.
class RenderBackend {
public:
    RenderBackend() : _lifetime(std::make_shared<RenderBackend*>(this)) {}
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // `rgba` holds width*height*4 bytes, rows top to bottom, straight alpha;
    // null makes a transparent texture. Returns NoTexture when it fails.
    virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    // Replaces all pixels; false for an unknown handle.
    virtual bool UpdateTexture(TextureHandle texture, const std::uint8_t* rgba) = 0;
    // The same for pixels whose edges are bled already (EdgeBleed): a backend
    // that filters does not work that out again.
    virtual TextureHandle CreateBledTexture(int width, int height, const std::uint8_t* rgba) {
        return CreateTexture(width, height, rgba);
    }
    virtual bool UpdateBledTexture(TextureHandle texture, const std::uint8_t* rgba) {
        return UpdateTexture(texture, rgba);
    }
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // {0, 0} for an unknown handle.
    virtual PixelSize TextureSize(TextureHandle texture) const = 0;

    // Triangles given by `indices` into `vertices` (three per triangle).
    // NoTexture draws plain vertex colours.
    virtual void DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, BlendMode blend) = 0;
    // Limits later draws to `rect`; nullopt draws everywhere again.
    virtual void SetClipRect(std::optional<PixelRect> rect) = 0;
    virtual void Clear(Color32 color) = 0;
    virtual void Present() = 0;
    virtual PixelSize OutputSize() const = 0;
    // The whole output as RGBA rows top to bottom; false when the backend
    // cannot read back. A window reads its real pixels, which may be more or
    // fewer than OutputSize() (the letterboxed, scaled surface).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) = 0;

    // Lets objects that cache backend resources (textures) notice that the
    // backend is gone before they try to release them.
    std::weak_ptr<RenderBackend*> Lifetime() const { return _lifetime; }

protected:
    // After the device lost every texture (an Android app sent to the
    // background): textures notice the change and upload again on their next draw.
    void ForgetTextureCopies() { _lifetime = std::make_shared<RenderBackend*>(this); }

private:
    std::shared_ptr<RenderBackend*> _lifetime;
};

}  // namespace engine
