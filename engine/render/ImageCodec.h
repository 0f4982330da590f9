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
// read first, and a picture with more pixels than the largest page the content
// tool makes (2048 × 2048), or with a side longer than twice that, is refused
// before anything is allocated for it. Screenshots of tall phones (1080 × 2400)
// fit.
class ImageCodec {
public:
    static constexpr std::int64_t MaxPixels = 2048 * 2048;
    static constexpr int MaxSide = 4096;

    // Null (logged with `nameForLog`) when the bytes are not a readable PNG
    // within MaxPixels and MaxSide.
    static std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes, std::string_view nameForLog = "image");
    static bool SavePng(const PixelImage& image, const std::string& path);
};

}  // namespace engine
