#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// PNG in memory <-> RGBA pixels. Works without a window, so content decodes in
// headless runs.
//
// Atlas pages and icons are PNG, and nothing else is decoded: the image
// library's other readers believe whatever size a few damaged bytes claim (a
// 23-byte file becomes a gigabyte picture) and some leak. The PNG header is
// read first, and a picture larger than the largest page the content tool
// makes is refused before anything is allocated for it.
class ImageCodec {
public:
    static constexpr int MaxSide = 2048;

    // Null (logged with `nameForLog`) when the bytes are not a readable PNG of
    // at most MaxSide × MaxSide pixels.
    static std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes, std::string_view nameForLog = "image");
    static bool SavePng(const PixelImage& image, const std::string& path);
};

}  // namespace engine
