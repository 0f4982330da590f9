#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// An RGBA image in memory: rows top to bottom, 4 bytes per pixel, straight alpha.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The fully transparent texels carry their visible neighbours' colour
    // already (EdgeBleed); a filtering backend uploads such pixels as they are.
    // Writing a pixel clears it: the neighbours may have changed.
    bool edgesBled = false;

    PixelImage() = default;
    // Starts as transparent black. The size is computed in size_t to avoid int overflow; sides
    // must not be negative.
    PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    // The byte count is not compared with the size here; IsValid does that.
    PixelImage(int w, int h, std::vector<std::uint8_t> pixels) : width(w), height(h), rgba(std::move(pixels)) {}

    bool IsValid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color32 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void Set(int x, int y, Color32 c) {
        edgesBled = false;
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    void Fill(Color32 c) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, c);
    }
};

}  // namespace engine
