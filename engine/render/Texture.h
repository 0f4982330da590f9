#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Pixels that can be drawn. The pixels stay in memory so that content loads
// without any window (headless tests, the game's services) and so that game
// code can read them (a flier's trail takes its sprite's average colour); the
// backend copy is made on first draw and again after SetPixels. Shared by the
// sprites cut from it: hold it through std::shared_ptr.
class Texture {
public:
    explicit Texture(PixelImage image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(PixelImage image, std::string name = {});

    const std::string& Name() const { return _name; }
    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    const PixelImage& Image() const { return _image; }
    Color32 PixelAt(int x, int y) const { return _image.At(x, y); }

    // Replaces the pixels (the size may change); the backend copy follows on the next draw.
    void SetPixels(PixelImage image);

    // The backend's name for these pixels, uploading them first if needed.
    // Drawing on another backend moves the copy there. NoTexture on failure.
    TextureHandle Handle(RenderBackend& backend) const;
    // Drops the backend copy (e.g. before the backend goes away).
    void ReleaseBackendCopy() const;

private:
    std::string _name;
    PixelImage _image;
    mutable TextureHandle _handle = NoTexture;
    mutable std::weak_ptr<RenderBackend*> _backend;
    mutable bool _dirty = true;
    mutable PixelSize _uploadedSize{};
};

}  // namespace engine
