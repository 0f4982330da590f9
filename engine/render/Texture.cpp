/*
 * Keeps an image and its backend copy in step. Handle is the way in for drawing: it drops a copy
 * made on another backend, returns a current one at once, and otherwise uploads from memory or
 * from the source. The handle, its backend and the dirty flag change together, and a set dirty
 * flag means the copy, if there is one, is older than the pixels.
 */
#include "engine/render/Texture.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// The size is read from _image after the move, which works because _image is declared before
// _width and _height.
Texture::Texture(PixelImage image, std::string name)
    : _name(std::move(name)), _image(std::move(image)), _width(_image.width), _height(_image.height) {}

Texture::~Texture() { ReleaseBackendCopy(); }

std::shared_ptr<Texture> Texture::Create(PixelImage image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

void Texture::SetPixels(PixelImage image) {
    _image = std::move(image);
    _width = _image.width;
    _height = _image.height;
    _dirty = true;
}

void Texture::ReleasePixelsAfterUpload(PixelSource source) {
    _releaseAfterUpload = true;
    _source = std::move(source);
    // Pixels can go at once only if a living backend already holds these very pixels; otherwise
    // Handle frees them after the next upload. Width and height stay known.
    if (_handle != NoTexture && !_dirty && !_backend.expired()) _image = PixelImage{};
}

std::optional<PixelImage> Texture::ReadPixels() const {
    if (_image.IsValid()) return _image;
    if (_source) return _source();
    return std::nullopt;
}

// Once the pixels are gone, each call runs the source for the whole image; use ReadPixels to look
// at many.
Color32 Texture::PixelAt(int x, int y) const {
    if (_image.IsValid()) return _image.At(x, y);
    const auto pixels = ReadPixels();
    return pixels && pixels->Contains(x, y) ? pixels->At(x, y) : Color32{0, 0, 0, 0};
}

bool Texture::CanDraw() const {
    if (_image.IsValid() || _source) return true;
    return _handle != NoTexture && !_backend.expired();
}

// Overwrites a stale copy in place when the size matches. If the size differs or the update fails,
// the copy is destroyed and a new one created. A failed creation leaves no handle, so the next
// draw tries again.
TextureHandle Texture::Upload(RenderBackend& backend, const PixelImage& image) const {
    if (_handle != NoTexture && _dirty) {
        const PixelSize size{image.width, image.height};
        // Only pixels of the uploaded size may replace the copy.
        if (size == _uploadedSize && (image.edgesBled ? backend.UpdateBledTexture(_handle, image.rgba.data())
                                                      : backend.UpdateTexture(_handle, image.rgba.data()))) {
            _dirty = false;
            return _handle;
        }
        ReleaseBackendCopy();
    }
    if (_handle == NoTexture) {
        _handle = image.edgesBled ? backend.CreateBledTexture(image.width, image.height, image.rgba.data())
                                  : backend.CreateTexture(image.width, image.height, image.rgba.data());
        if (_handle == NoTexture) return NoTexture;
        _backend = backend.Lifetime();
        _uploadedSize = {image.width, image.height};
    }
    _dirty = false;
    return _handle;
}

namespace {

// An atlas page's pixels (16 MB for 2048x2048) were decoded on the loading
// thread, in that thread's malloc arena, which the main thread never
// allocates from; freed there they would stay resident. Hand them back.
constexpr std::size_t LargePixelBytes = std::size_t{4} << 20;

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

TextureHandle Texture::Handle(RenderBackend& backend) const {
    auto current = _backend.lock();
    // A handle means something only to the backend that made it, so it must be dropped before the
    // check below could return it.
    if (_handle != NoTexture && (!current || *current != &backend)) {
        ReleaseBackendCopy();
        current.reset();
    }
    if (_handle != NoTexture && !_dirty) return _handle;
    if (!_image.IsValid()) {
        // Let go after an earlier upload: the backend lost its copy.
        if (!_source) return NoTexture;
        // The reread image lives only for this upload and is not put back in memory.
        const std::optional<PixelImage> again = _source();
        if (!again || !again->IsValid()) return NoTexture;
        return Upload(backend, *again);
    }
    const TextureHandle handle = Upload(backend, _image);
    if (handle != NoTexture && _releaseAfterUpload) {
        // The size must be taken before the image is emptied. The limit itself counts as large:
        // 1024x1024 at 4 bytes a pixel is exactly 4 MB.
        const bool large = _image.rgba.size() >= LargePixelBytes;
        _image = PixelImage{};
        if (large) ReturnFreedMemory();
    }
    return handle;
}

// Holding the backend weakly lets a texture outlive it: the handle is then just forgotten. Setting
// the dirty flag makes the next Handle call upload again.
void Texture::ReleaseBackendCopy() const {
    if (_handle != NoTexture) {
        if (auto backend = _backend.lock()) (*backend)->DestroyTexture(_handle);
    }
    _handle = NoTexture;
    _backend.reset();
    _dirty = true;
}

}  // namespace engine
