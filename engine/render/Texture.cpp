/*
 * Keeps pixels in memory and makes a backend copy of them on demand. SetPixels only marks the copy
 * stale; Handle does the work when drawing, by reusing, updating or recreating it. The handle,
 * backend and dirty flag are mutable because this caching happens behind const methods.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(PixelImage image, std::string name) : _name(std::move(name)), _image(std::move(image)) {}

Texture::~Texture() { ReleaseBackendCopy(); }

std::shared_ptr<Texture> Texture::Create(PixelImage image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

void Texture::SetPixels(PixelImage image) {
    _image = std::move(image);
    _dirty = true;
}

TextureHandle Texture::Handle(RenderBackend& backend) const {
    if (!_image.IsValid()) return NoTexture;
    auto current = _backend.lock();
    // An expired or different backend means the handle is meaningless here, so the copy is dropped
    // and created anew below.
    if (_handle != NoTexture && (!current || *current != &backend)) {
        ReleaseBackendCopy();
        current.reset();
    }
    if (_handle != NoTexture && _dirty) {
        const PixelSize size{_image.width, _image.height};
        // Updating in place needs an unchanged size; otherwise, or if the update fails, the
        // texture is recreated.
        if (size == _uploadedSize && backend.UpdateTexture(_handle, _image.rgba.data())) {
            _dirty = false;
            return _handle;
        }
        ReleaseBackendCopy();
    }
    if (_handle == NoTexture) {
        _handle = backend.CreateTexture(_image.width, _image.height, _image.rgba.data());
        if (_handle == NoTexture) return NoTexture;
        _backend = backend.Lifetime();
        _uploadedSize = {_image.width, _image.height};
    }
    _dirty = false;
    return _handle;
}

void Texture::ReleaseBackendCopy() const {
    if (_handle != NoTexture) {
        // The weak pointer skips the destroy call once the backend is gone, since its handles
        // ended with it.
        if (auto backend = _backend.lock()) (*backend)->DestroyTexture(_handle);
    }
    _handle = NoTexture;
    _backend.reset();
    _dirty = true;
}

}  // namespace engine
