#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

void EnsureImageLibrary() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)initialised;
}

}  // namespace

std::optional<PixelImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes, std::string_view nameForLog) {
    if (bytes.empty()) {
        Log::Error(fmt::format("Image {} is empty.", nameForLog));
        return std::nullopt;
    }
    EnsureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        Log::Error(fmt::format("Image {} could not be decoded.", nameForLog));
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Image {} could not be converted to RGBA.", nameForLog));
        return std::nullopt;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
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
