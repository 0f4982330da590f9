/*
 * Fills the colour of fully transparent texels from the visible ones among their eight neighbours,
 * leaving alpha alone. Bled works on a copy and spares the source, while Apply changes the image
 * itself and marks it, so a second call does nothing.
 */
#include "engine/render/EdgeBleed.h"

#include <cstddef>

namespace engine {

namespace {

// Only transparent texels change and only visible ones are read, so the
// pixels can be bled where they are: no copy of a 16 MB page.
void BleedInPlace(std::uint8_t* rgba, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            // Alpha is never written, so a texel filled earlier in the scan still counts as
            // transparent for the ones after it: colour spreads one texel deep, whatever the scan
            // order.
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const std::uint8_t* q = rgba + (static_cast<std::size_t>(ny) * width + nx) * 4;
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            // Without a visible neighbour the texel keeps its colour, and nothing divides by zero.
            // Reds 255 and 100 give 355 / 2 = 177.
            if (n > 0) {
                p[0] = static_cast<std::uint8_t>(r / n);
                p[1] = static_cast<std::uint8_t>(g / n);
                p[2] = static_cast<std::uint8_t>(b / n);
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EdgeBleed::Bled(const std::uint8_t* rgba, int width, int height) {
    std::vector<std::uint8_t> out(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    BleedInPlace(out.data(), width, height);
    return out;
}

void EdgeBleed::Apply(PixelImage& image) {
    if (image.edgesBled || !image.IsValid()) return;
    BleedInPlace(image.rgba.data(), image.width, image.height);
    image.edgesBled = true;
}

}  // namespace engine
