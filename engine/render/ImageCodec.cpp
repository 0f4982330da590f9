/*
 * Turns PNG bytes into an RGBA PixelImage and writes one back to a PNG file, using SDL and
 * SDL_image. Decode reads the header by hand before the library sees the data, then loads a
 * surface, converts it to one fixed byte order and copies it out row by row. SavePng goes the
 * other way by wrapping the image's own pixels in a surface. Failure shows in the return value, an
 * empty optional or false.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The lambda runs on the first call only; later calls just pass the finished static, so both entry
// points can call this every time.
void EnsureImageLibrary() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)initialised;
}

// A PNG starts with its signature and then the IHDR chunk: length 13, the
// type, then width and height as big-endian 32-bit numbers.
constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature (8), chunk length and type (8), IHDR data (13) and checksum (4) make 33 bytes.
// Requiring them all keeps the reads at offsets 12, 16 and 20 in Decode within the input.
constexpr std::size_t PngHeaderBytes = 8 + 8 + 13 + 4;

// Bytes 00 00 04 38 give 4 * 256 + 56 = 1080.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<PixelImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes, std::string_view nameForLog) {
    if (bytes.empty()) {
        Log::Error(fmt::format("Image {} is empty.", nameForLog));
        return std::nullopt;
    }
    // The size test must come first, because the comparisons after it read up to byte 16.
    if (bytes.size() < PngHeaderBytes || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        Log::Error(fmt::format("Image {} is not a PNG.", nameForLog));
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    // The product is taken in 64 bits so that it cannot wrap. 4096 x 1024 is exactly MaxPixels and
    // passes; 4096 x 1025 is refused although both sides are allowed.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide ||
        std::int64_t{width} * height > MaxPixels) {
        Log::Error(fmt::format("Image {} claims {} x {} pixels; at most {} pixels and {} a side are read.", nameForLog,
                               width, height, MaxPixels, MaxSide));
        return std::nullopt;
    }
    // SDL takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error(fmt::format("Image {} is too large to read.", nameForLog));
        return std::nullopt;
    }
    EnsureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // The PNG loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Error(fmt::format("Image {} could not be decoded.", nameForLog));
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, which is the layout
    // PixelImage uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Image {} could not be converted to RGBA.", nameForLog));
        return std::nullopt;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // A surface row may be padded, making pitch larger than w * 4, so one copy of the whole block
    // could skew the picture.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool ImageCodec::SavePng(const PixelImage& image, const std::string& path) {
    if (!image.IsValid()) {
        Log::Error(fmt::format("Nothing to write to {}.", path));
        return false;
    }
    EnsureImageLibrary();
    // The surface borrows the image's pixels instead of copying them; freeing it below leaves them
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Could not prepare {}.", path));
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error(fmt::format("Could not write {}.", path));
    return ok;
}

}  // namespace engine
