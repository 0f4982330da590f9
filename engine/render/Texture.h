#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Pixels that can be drawn. The pixels stay in memory so that content loads
// without any window (headless tests, the game's services) and so that game
// code can read them (a flier's trail takes its sprite's average colour); the
// backend copy is made on first draw and again after SetPixels. Shared by the
// sprites cut from it: hold it through std::shared_ptr.
//
// Large textures (atlas pages, rasterized texts) may let their pixels go once
// the backend holds them (ReleasePixelsAfterUpload): a phone has no memory for
// two copies of every page. They come back from the texture's source when the
// backend loses its copy or code reads them.
class Texture {
public:
    // Produces the pixels again (say, by decoding the page's PNG); none when it cannot.
    using PixelSource = std::function<std::optional<PixelImage>()>;

    explicit Texture(PixelImage image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(PixelImage image, std::string name = {});

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Empty after the pixels were let go; ReadPixels brings them back.
    const PixelImage& Image() const { return _image; }
    // The pixels, from memory or from the source; none when neither has them.
    std::optional<PixelImage> ReadPixels() const;
    // Slow once the pixels were let go (they come back from the source, or read clear).
    Color32 PixelAt(int x, int y) const;
    bool HasPixelsInMemory() const { return _image.IsValid(); }
    // False once the pixels are gone and the backend copy too, with no source to bring them back.
    bool CanDraw() const;

    // Replaces the pixels (the size may change); the backend copy follows on the next draw.
    void SetPixels(PixelImage image);
    // From now on the in-memory pixels are freed after each upload; `source`
    // (may be empty) brings them back when needed.
    void ReleasePixelsAfterUpload(PixelSource source = {});

    // The backend's name for these pixels, uploading them first if needed.
    // Drawing on another backend moves the copy there. NoTexture on failure.
    TextureHandle Handle(RenderBackend& backend) const;
    // Drops the backend copy (e.g. before the backend goes away).
    void ReleaseBackendCopy() const;

private:
    TextureHandle Upload(RenderBackend& backend, const PixelImage& image) const;

    std::string _name;
    mutable PixelImage _image;
    int _width = 0;
    int _height = 0;
    bool _releaseAfterUpload = false;
    PixelSource _source;
    mutable TextureHandle _handle = NoTexture;
    mutable std::weak_ptr<RenderBackend*> _backend;
    mutable bool _dirty = true;
    mutable PixelSize _uploadedSize{};
};

}  // namespace engine
