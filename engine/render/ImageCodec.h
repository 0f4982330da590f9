#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// PNG (and the other formats SDL_image reads) in memory <-> RGBA pixels.
// Works without a window, so content decodes in headless runs.
class ImageCodec {
public:
    // Null (logged with `nameForLog`) when the bytes are not a readable image.
    static std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes, std::string_view nameForLog = "image");
    static bool SavePng(const PixelImage& image, const std::string& path);
};

}  // namespace engine
