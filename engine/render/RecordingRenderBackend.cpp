/*
 * Imitates a graphics device by bookkeeping: a texture is just a size under a handle, and pixel
 * data is ignored. Clip and clear colour are kept as state, so a draw records the clip set before
 * it and ReadPixels returns the latest clear colour.
 */
#include "engine/render/RecordingRenderBackend.h"

namespace engine {

TextureHandle RecordingRenderBackend::CreateTexture(int width, int height, const std::uint8_t*) {
    if (_failCreate || width <= 0 || height <= 0) return NoTexture;
    // Handles count upwards and are not reused after a destroy, so an old handle cannot reach a
    // newer texture.
    const TextureHandle handle = _next++;
    _textures[handle] = {width, height};
    ++_created;
    ++_uploads;
    return handle;
}

bool RecordingRenderBackend::UpdateTexture(TextureHandle texture, const std::uint8_t*) {
    // A destroyed or reset texture is refused, and the attempt does not count as an upload.
    if (!_textures.contains(texture)) return false;
    ++_uploads;
    return true;
}

void RecordingRenderBackend::DestroyTexture(TextureHandle texture) { _textures.erase(texture); }

PixelSize RecordingRenderBackend::TextureSize(TextureHandle texture) const {
    auto it = _textures.find(texture);
    return it == _textures.end() ? PixelSize{} : it->second;
}

void RecordingRenderBackend::DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                                          std::span<const int> indices, BlendMode blend) {
    // The spans are copied because callers may reuse their buffers once the call returns.
    _calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend, _clip});
}

void RecordingRenderBackend::Clear(Color32 color) { _clearColor = color; }

bool RecordingRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba) {
    // Nothing is rasterized: report the clear colour everywhere.
    rgba.assign(static_cast<std::size_t>(_output.width) * _output.height * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = _clearColor.r;
        rgba[i + 1] = _clearColor.g;
        rgba[i + 2] = _clearColor.b;
        rgba[i + 3] = _clearColor.a;
    }
    return true;
}

}  // namespace engine
