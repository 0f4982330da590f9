/*
 * Runs the image decoder on raw bytes and, when it yields a picture, checks its sides, pixel count
 * and buffer size against each other and the codec's limits.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/ImageCodec.h"
#include "fuzz/FuzzFolder.h"

// The bytes of an atlas page or an icon.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = engine::ImageCodec::Decode(std::span<const std::uint8_t>(data, size), "atlases/Fuzz_0.png");
    if (image) {
        FUZZ_CHECK(image->width > 0 && image->width <= engine::ImageCodec::MaxSide);
        FUZZ_CHECK(image->height > 0 && image->height <= engine::ImageCodec::MaxSide);
        // Widened before multiplying, so that the product is not computed in a narrower type.
        FUZZ_CHECK(static_cast<std::int64_t>(image->width) * image->height <= engine::ImageCodec::MaxPixels);
        // Four bytes per pixel: a 3 by 2 picture needs 24.
        FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
    }
    return 0;
}
