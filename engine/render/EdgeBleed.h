#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// Linear filtering mixes the colour of fully transparent texels into the
// edges of a sprite; they are black in most images, which draws a dark rim.
// Giving each transparent texel the mean colour of its visible neighbours
// (alpha stays 0) removes the rim. Blending ignores the colour of a texel
// whose alpha is 0, so bled pixels look the same where nothing filters.
//
// A window's backend bleeds what it uploads; a loading thread bleeds atlas
// pages ahead (Apply) so that the first frame does not, and marks them.
class EdgeBleed {
public:
    // The bled copy of `width` x `height` RGBA pixels.
    static std::vector<std::uint8_t> Bled(const std::uint8_t* rgba, int width, int height);
    // Bleeds `image` in place and marks it (PixelImage::edgesBled); a marked image is left alone.
    static void Apply(PixelImage& image);
};

}  // namespace engine
