/*
 * Checks that transparent texels take the mean colour of the visible texels around them while
 * keeping alpha 0, and that an image already marked as bled is not bled again. Small hand-made
 * images pin the rule, then a random image compares both the in-place Apply and the copying Bled
 * with Reference. The edgesBled mark also steers texture uploads: the last test sends a Texture
 * through UploadPathBackend, which records whether the bled or the plain call was used.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr Color32 Clear{0, 0, 0, 0};

TEST(EdgeBleed, ATransparentTexelTakesTheMeanOfItsVisibleNeighboursAndStaysTransparent) {
    // Row: red, clear, blue, clear, clear (the last has no visible neighbour).
    PixelImage image(5, 1);
    image.Set(0, 0, {200, 0, 0, 255});
    image.Set(2, 0, {0, 0, 100, 10});
    EdgeBleed::Apply(image);
    EXPECT_TRUE(image.edgesBled);
    // Red is (200 + 0) / 2 = 100 and blue (0 + 100) / 2 = 50. Weighting by the alphas 255 and 10
    // would give a red of about 192 instead.
    EXPECT_EQ(image.At(1, 0), (Color32{100, 0, 50, 0})) << "both neighbours count, whatever their alpha";
    EXPECT_EQ(image.At(3, 0), (Color32{0, 0, 100, 0}));
    // Its neighbour at x = 3 has a colour by now but was transparent before the pass, so colour
    // travels one texel and no further.
    EXPECT_EQ(image.At(4, 0), Clear);
    EXPECT_EQ(image.At(0, 0), (Color32{200, 0, 0, 255})) << "visible texels keep their colour";
    EXPECT_EQ(image.At(2, 0), (Color32{0, 0, 100, 10}));
}

TEST(EdgeBleed, DiagonalsCountAndTheImageEdgeIsNoNeighbour) {
    PixelImage image(3, 3);
    image.Set(0, 0, {90, 90, 90, 255});
    image.Set(2, 2, {30, 30, 30, 255});
    EdgeBleed::Apply(image);
    EXPECT_EQ(image.At(1, 1), (Color32{60, 60, 60, 0}));
    EXPECT_EQ(image.At(2, 0), Clear) << "two columns away from both";
    // Only the visible corner divides the sum, so the result is a full 90; positions above the
    // image do not darken it.
    EXPECT_EQ(image.At(1, 0), (Color32{90, 90, 90, 0}));
}

TEST(EdgeBleed, AnImageMarkedBledIsLeftAloneUntilAPixelIsWritten) {
    PixelImage image(2, 1);
    image.Set(0, 0, {200, 0, 0, 255});
    // Set by hand without any bleeding, so a skipped pass shows as a neighbour that is still
    // clear.
    image.edgesBled = true;
    EdgeBleed::Apply(image);
    EXPECT_EQ(image.At(1, 0), Clear);
    image.Set(0, 0, {100, 0, 0, 255});
    EXPECT_FALSE(image.edgesBled) << "a written pixel changes its neighbours' bleeding";
    EdgeBleed::Apply(image);
    EXPECT_EQ(image.At(1, 0), (Color32{100, 0, 0, 0}));
}

// The rule read plainly: each transparent texel of the result takes the mean of
// the visible neighbours it had in the original.
PixelImage Reference(const PixelImage& original) {
    PixelImage out = original;
    for (int y = 0; y < original.height; ++y) {
        for (int x = 0; x < original.width; ++x) {
            if (original.At(x, y).a != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    // The texel itself lies inside this window but drops out through its own zero
                    // alpha. Contains has to come first, because the window reaches past the image
                    // at its borders.
                    if (!original.Contains(nx, ny) || original.At(nx, ny).a == 0) continue;
                    r += original.At(nx, ny).r;
                    g += original.At(nx, ny).g;
                    b += original.At(nx, ny).b;
                    ++n;
                }
            }
            // Without a visible neighbour the texel keeps its hidden colour, and nothing is
            // divided by zero. Integer division rounds down, so 100 and 101 give 100; the test
            // compares exactly, so EdgeBleed must round the same way.
            if (n > 0)
                out.Set(x, y,
                        {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                         static_cast<std::uint8_t>(b / n), 0});
        }
    }
    return out;
}

TEST(EdgeBleed, InPlaceAndCopiedBleedingBothFollowTheOriginalNeighbours) {
    // Clumps and holes of every size: in place, a texel already bled must never count as a neighbour.
    SeededRandom random(7);
    PixelImage image(37, 23);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool visible = random.Range(0, 3) == 0;
            // Transparent texels get random colours too, so a hidden colour leaking into a mean
            // would show up in the comparison.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(random.Range(0, 256)), static_cast<std::uint8_t>(random.Range(0, 256)),
                       static_cast<std::uint8_t>(random.Range(0, 256)),
                       static_cast<std::uint8_t>(visible ? random.Range(1, 256) : 0)});
        }
    }
    const PixelImage expected = Reference(image);
    EXPECT_EQ(EdgeBleed::Bled(image.rgba.data(), image.width, image.height), expected.rgba);
    PixelImage inPlace = image;
    EdgeBleed::Apply(inPlace);
    EXPECT_EQ(inPlace.rgba, expected.rgba);
}

// Counts which upload path each texture took.
class UploadPathBackend final : public RenderBackend {
public:
    TextureHandle CreateTexture(int w, int h, const std::uint8_t*) override { return Add(w, h, false); }
    TextureHandle CreateBledTexture(int w, int h, const std::uint8_t*) override { return Add(w, h, true); }
    bool UpdateTexture(TextureHandle t, const std::uint8_t*) override { return Mark(t, false); }
    bool UpdateBledTexture(TextureHandle t, const std::uint8_t*) override { return Mark(t, true); }
    void DestroyTexture(TextureHandle t) override { _sizes.erase(t); }
    PixelSize TextureSize(TextureHandle t) const override {
        const auto it = _sizes.find(t);
        return it == _sizes.end() ? PixelSize{} : it->second;
    }
    void DrawGeometry(TextureHandle, std::span<const RenderVertex>, std::span<const int>, BlendMode) override {}
    void SetClipRect(std::optional<PixelRect>) override {}
    void Clear(Color32) override {}
    void Present() override {}
    PixelSize OutputSize() const override { return {16, 16}; }
    bool ReadPixels(std::vector<std::uint8_t>&) override { return false; }
    // Makes the handles given out so far unknown, as after a lost device. The counter _next is
    // left alone, so an old handle is not given out again.
    void LoseEverything() {
        _sizes.clear();
        ForgetTextureCopies();
    }

    // One entry per upload that was carried out, in order; true means the pixels arrived already
    // bled.
    std::vector<bool> bledUploads;

private:
    TextureHandle Add(int w, int h, bool bled) {
        bledUploads.push_back(bled);
        _sizes[_next] = {w, h};
        return _next++;
    }
    bool Mark(TextureHandle t, bool bled) {
        // An update of an unknown handle fails and leaves no entry in bledUploads.
        if (!_sizes.contains(t)) return false;
        bledUploads.push_back(bled);
        return true;
    }
    std::map<TextureHandle, PixelSize> _sizes;
    TextureHandle _next = 1;
};

TEST(EdgeBleed, BledPixelsSkipTheBackendsBleedingAndPixelsDecodedAgainDoNot) {
    UploadPathBackend backend;
    PixelImage bled(4, 4);
    EdgeBleed::Apply(bled);
    auto page = Texture::Create(bled, "page");
    // What a page decodes again after a lost device has not been bled.
    page->ReleasePixelsAfterUpload([] { return std::optional<PixelImage>(PixelImage(4, 4)); });
    ASSERT_NE(page->Handle(backend), NoTexture);
    backend.LoseEverything();
    ASSERT_NE(page->Handle(backend), NoTexture);
    page->SetPixels(bled);
    ASSERT_NE(page->Handle(backend), NoTexture);
    // The marked image uploads as bled, the freshly decoded one after the loss as plain, and the
    // marked image given to SetPixels as bled again.
    EXPECT_EQ(backend.bledUploads, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace engine
