#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Rows are packed without padding, four bytes a pixel. In a 64 pixel wide picture, (3, 3) starts
// at byte (3 * 64 + 3) * 4 = 780.
Color32 PixelOf(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Quad(RenderBackend& backend, TextureHandle texture, float x0, float y0, float x1, float y1, Color32 color,
          BlendMode blend = BlendMode::Normal) {
    // The corners run from the top left by way of the top right, and the texture coordinates 0 to
    // 1 stretch the whole texture over the rectangle. Both triangles share the diagonal from
    // corner 0 to corner 2.
    const RenderVertex v[4] = {{x0, y0, color, 0, 0}, {x1, y0, color, 1, 0}, {x1, y1, color, 1, 1}, {x0, y1, color, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend.DrawGeometry(texture, v, indices, blend);
}

TEST(SdlRenderBackend, SoftwareSurfaceDrawsTexturedColouredClippedAndAdditiveGeometry) {
    auto backend = SdlRenderBackend::Headless({64, 32});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->OutputSize(), (PixelSize{64, 32}));
    backend->Clear({255, 0, 0, 255});

    PixelImage image(2, 2);
    image.Fill({255, 255, 255, 255});
    // Stretched to 16 x 16 pixels, each texel covers 8 x 8, so texel (1, 1) fills pixels 8 to 15
    // both ways. That is why (12, 12) must stay red while (3, 3) turns blue.
    image.Set(1, 1, {0, 0, 0, 0});  // a transparent texel shows the background
    auto texture = Texture::Create(image, "checker");
    const TextureHandle handle = texture->Handle(*backend);
    ASSERT_NE(handle, NoTexture);
    EXPECT_EQ(backend->TextureSize(handle), (PixelSize{2, 2}));

    // The vertex colour multiplies the texel, so white texels come out in exactly the vertex
    // colour.
    Quad(*backend, handle, 0, 0, 16, 16, {0, 0, 255, 255});            // blue, lower-right texel clear
    // Additive blending sums the channels: (255, 0, 0) plus (0, 255, 0) gives the yellow expected
    // at (40, 8).
    Quad(*backend, NoTexture, 32, 0, 48, 16, {0, 255, 0, 255}, BlendMode::Additive);  // red + green
    // The rectangle is x, y, width, height: it keeps columns 0 to 7 and rows 20 to 31. The quad
    // below covers far more, so the three probes near it tell drawn pixels from clipped ones.
    backend->SetClipRect(PixelRect{0, 20, 8, 12});
    Quad(*backend, NoTexture, 0, 16, 64, 32, {255, 255, 255, 255});
    // std::nullopt removes the clip.
    backend->SetClipRect(std::nullopt);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    EXPECT_EQ(PixelOf(rgba, 64, 3, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(rgba, 64, 12, 12), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(rgba, 64, 40, 8), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(PixelOf(rgba, 64, 4, 24), (Color32{255, 255, 255, 255}));  // inside the clip
    EXPECT_EQ(PixelOf(rgba, 64, 20, 24), (Color32{255, 0, 0, 255}));     // clipped away
    EXPECT_EQ(PixelOf(rgba, 64, 4, 18), (Color32{255, 0, 0, 255}));      // above the clip

    // Dropping the last reference must also release the texture inside the backend, which is still
    // alive here to be asked.
    texture.reset();
    EXPECT_EQ(backend->LiveTextureCount(), 0);
}

TEST(SdlRenderBackend, SmallTexturesStretchedUnderAClipStillDraw) {
    // A plain panel is often a tiny white texture stretched over a masked area.
    auto backend = SdlRenderBackend::Headless({64, 32});
    ASSERT_NE(backend, nullptr);
    backend->Clear({255, 0, 0, 255});
    PixelImage image(1, 1);
    image.Fill({255, 255, 255, 255});
    auto texture = Texture::Create(image, "white");
    backend->SetClipRect(PixelRect{0, 20, 8, 12});
    // One texel is stretched to 64 x 16 pixels while only an 8 x 12 corner of the clip shows, so
    // the quad reaches far outside the clip to the right and above.
    Quad(*backend, texture->Handle(*backend), 0, 16, 64, 32, {0, 0, 255, 255});
    backend->SetClipRect(std::nullopt);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    EXPECT_EQ(PixelOf(rgba, 64, 4, 24), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(rgba, 64, 20, 24), (Color32{255, 0, 0, 255}));
}

// A full-screen background cut from a large atlas page: the software renderer's
// fixed-point texture mapping overflowed on such a triangle and showed the wrong
// part of the page in one half of the screen.
TEST(SdlRenderBackend, FullScreenSpriteFromALargePageShowsItsOwnRegion) {
    auto backend = SdlRenderBackend::Headless({1080, 1920});
    ASSERT_NE(backend, nullptr);
    backend->Clear({0, 0, 0, 255});
    PixelImage page(2048, 2048);
    page.Fill({255, 0, 0, 255});  // everything outside the region
    const Color32 quadrants[4] = {{0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}, {0, 200, 200, 255}};
    // The region is 432 x 768 texels in the page's top left corner, split into four colours. Texel
    // (300, 100) is in the upper right part: 0 + 1 picks quadrants[1].
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 432; ++x) page.Set(x, y, quadrants[(y < 384 ? 0 : 2) + (x < 216 ? 0 : 1)]);
    // The page holds 2048 * 2048 * 4 bytes, about 16 MB, so it is moved; it must not be used
    // afterwards.
    auto texture = Texture::Create(std::move(page), "page");
    const TextureHandle handle = texture->Handle(*backend);
    ASSERT_NE(handle, NoTexture);
    const float u = 432.0f / 2048.0f, v = 768.0f / 2048.0f;
    const Color32 white{255, 255, 255, 255};
    // These corners start at the bottom left, so the shared diagonal runs from there to the top
    // right, unlike the one in Quad.
    const RenderVertex vertices[4] = {
        {0, 1920, white, 0, v}, {1080, 1920, white, u, v}, {1080, 0, white, u, 0}, {0, 0, white, 0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend->DrawGeometry(handle, vertices, indices, BlendMode::Normal);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    // The region is enlarged 2.5 times both ways, so (900, 700) shows texel (360, 280), which lies
    // in quadrant 1. The spots (20, 20) and (1060, 20) fall in the upper left triangle and the
    // other five in the lower right one, so a wrong mapping in either half is noticed.
    const struct {
        int x, y, quadrant;
    } spots[] = {{20, 20, 0},     {1060, 20, 1},   {20, 1900, 2}, {1060, 1900, 3},
                 {300, 1500, 2},  {800, 1200, 3},  {900, 700, 1}};
    for (const auto& spot : spots)
        EXPECT_EQ(PixelOf(rgba, 1080, spot.x, spot.y), quadrants[spot.quadrant]) << spot.x << ", " << spot.y;
}

// Drawing at a lower resolution (a window on the software renderer): the
// output keeps its size, clips and colours hold, and rectangles that meet at
// edges between stage pixels (a dimming panel around a hole) leave no seam.
TEST(SdlRenderBackend, ALowerRenderScaleKeepsTheOutputSizeWithoutSeams) {
    auto backend = SdlRenderBackend::Headless({90, 60}, 2.0f / 3.0f);
    ASSERT_NE(backend, nullptr);
    EXPECT_FLOAT_EQ(backend->RenderScale(), 2.0f / 3.0f);
    EXPECT_EQ(backend->OutputSize(), (PixelSize{90, 60}));
    backend->Clear({0, 0, 0, 255});
    const Color32 dim{255, 255, 255, 128};
    // Four half-transparent panels around a hole from (31, 31) to (47, 47).
    Quad(*backend, NoTexture, 0, 0, 90, 31, dim);
    Quad(*backend, NoTexture, 0, 31, 31, 47, dim);
    Quad(*backend, NoTexture, 47, 31, 90, 47, dim);
    Quad(*backend, NoTexture, 0, 47, 90, 60, dim);
    backend->SetClipRect(PixelRect{60, 50, 30, 10});
    Quad(*backend, NoTexture, 0, 0, 90, 60, {0, 0, 255, 255});
    backend->SetClipRect(std::nullopt);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), 90u * 60u * 4u);
    EXPECT_EQ(PixelOf(rgba, 90, 39, 39), (Color32{0, 0, 0, 255}));  // the hole
    EXPECT_EQ(PixelOf(rgba, 90, 80, 56), (Color32{0, 0, 255, 255}));  // inside the clip
    // Every panel pixel away from the hole's edge has the same grey: no
    // darker overlap and no black gap where two panels meet.
    const Color32 grey = PixelOf(rgba, 90, 10, 10);
    EXPECT_GT(grey.r, 100);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 58; ++x) {
            const bool nearHole = x >= 28 && x <= 50 && y >= 28 && y <= 50;
            if (nearHole) continue;
            ASSERT_EQ(PixelOf(rgba, 90, x, y), grey) << x << ", " << y;
        }
    }
    // Presenting copies the frame up again; drawing goes on at the lower size.
    backend->Present();
    backend->Clear({0, 255, 0, 255});
    ASSERT_TRUE(backend->ReadPixels(rgba));
    EXPECT_EQ(PixelOf(rgba, 90, 45, 30), (Color32{0, 255, 0, 255}));
}

// Panels that meet at an edge between pixels (the focus panel around a hole
// placed by layout) leave no pixel of what is under them showing, whatever the
// fraction and at either render scale.
struct MeetingEdgeCase {
    const char* name;
    float edge;
    float renderScale;
};

class PanelsMeetingBetweenPixels : public ::testing::TestWithParam<MeetingEdgeCase> {};

TEST_P(PanelsMeetingBetweenPixels, LeaveNoSeam) {
    const auto& c = GetParam();
    auto backend = SdlRenderBackend::Headless({90, 60}, c.renderScale);
    ASSERT_NE(backend, nullptr);
    backend->Clear({255, 255, 255, 255});
    const Color32 dark{0, 0, 0, 255};
    // A column left of the edge, one right of it, and a band across below both.
    Quad(*backend, NoTexture, 0, 0, c.edge, 40, dark);
    Quad(*backend, NoTexture, c.edge, 0, 90, 40, dark);
    Quad(*backend, NoTexture, 0, 40, 90, 60, dark);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 90; ++x) ASSERT_EQ(PixelOf(rgba, 90, x, y), dark) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(SdlRenderBackend, PanelsMeetingBetweenPixels,
                         ::testing::Values(MeetingEdgeCase{"Whole", 45.0f, 1.0f},
                                           MeetingEdgeCase{"ATenth", 45.1f, 1.0f},
                                           MeetingEdgeCase{"Half", 45.5f, 1.0f},
                                           MeetingEdgeCase{"SixTenths", 45.6f, 1.0f},
                                           MeetingEdgeCase{"NineTenths", 45.9f, 1.0f},
                                           MeetingEdgeCase{"SixTenthsOnTheStage", 45.6f, 2.0f / 3.0f},
                                           MeetingEdgeCase{"HalfOnTheStage", 45.5f, 2.0f / 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Upright quads are blitted and filled, everything else goes to the triangle
// rasterizer; one batch mixes both and must keep its order, flips and colours.
TEST(SdlRenderBackend, OneBatchOfBlittedQuadsAndTrianglesKeepsOrderFlipsAndColours) {
    auto backend = SdlRenderBackend::Headless({64, 32});
    ASSERT_NE(backend, nullptr);
    backend->Clear({0, 0, 0, 255});
    PixelImage image(2, 1);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 0, 255, 255});
    auto texture = Texture::Create(image, "red-blue");
    const TextureHandle handle = texture->Handle(*backend);
    const Color32 white{255, 255, 255, 255}, halfGreen{0, 255, 0, 128};
    const RenderVertex v[] = {
        // a flipped quad: blue on the left, red on the right
        {0, 0, white, 1, 0}, {32, 0, white, 0, 0}, {32, 16, white, 0, 1}, {0, 16, white, 1, 1},
        // one lone triangle in the top right (not a quad)
        {40, 0, white, 0, 0}, {63, 0, white, 0, 0}, {63, 15, white, 0, 0},
        // a half-transparent green over the whole left half, drawn last
        {0, 0, halfGreen, 0, 0}, {16, 0, halfGreen, 0, 0}, {16, 32, halfGreen, 0, 0}, {0, 32, halfGreen, 0, 0}};
    const int textured[] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    backend->DrawGeometry(handle, v, textured, BlendMode::Normal);
    const int plain[] = {7, 8, 9, 7, 9, 10};
    backend->DrawGeometry(NoTexture, v, plain, BlendMode::Normal);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    const Color32 blueUnderGreen = PixelOf(rgba, 64, 4, 8);
    EXPECT_NEAR(blueUnderGreen.b, 127, 2);
    EXPECT_NEAR(blueUnderGreen.g, 128, 2);
    EXPECT_EQ(PixelOf(rgba, 64, 28, 8), (Color32{255, 0, 0, 255}));  // the flipped red half, colour mod reset
    EXPECT_EQ(PixelOf(rgba, 64, 60, 2), (Color32{255, 0, 0, 255}));  // the triangle samples texel 0
    const Color32 greenOnBlack = PixelOf(rgba, 64, 4, 24);
    EXPECT_EQ(greenOnBlack.r, 0);
    EXPECT_NEAR(greenOnBlack.g, 128, 2);
    EXPECT_EQ(PixelOf(rgba, 64, 40, 24), (Color32{0, 0, 0, 255}));
}

// Pages and texts let their pixels go once uploaded; the size stays, and a
// backend that lost its copy gets the pixels again from the texture's source.
TEST(SdlRenderBackend, TexturesReleasedAfterUploadComeBackFromTheirSource) {
    auto backend = SdlRenderBackend::Headless({8, 8});
    ASSERT_NE(backend, nullptr);
    PixelImage image(4, 2);
    image.Fill({10, 20, 30, 255});
    int reloads = 0;
    auto page = Texture::Create(image, "page");
    page->ReleasePixelsAfterUpload([&] {
        ++reloads;
        return std::optional<PixelImage>(image);
    });
    auto text = Texture::Create(image, "text");
    text->ReleasePixelsAfterUpload();
    ASSERT_NE(page->Handle(*backend), NoTexture);
    ASSERT_NE(text->Handle(*backend), NoTexture);
    EXPECT_FALSE(page->HasPixelsInMemory());
    EXPECT_FALSE(text->HasPixelsInMemory());
    EXPECT_EQ(page->Width(), 4);
    EXPECT_EQ(page->Height(), 2);
    EXPECT_EQ(page->PixelAt(3, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(reloads, 1);

    backend->OnDeviceReset();
    EXPECT_TRUE(page->CanDraw());
    EXPECT_NE(page->Handle(*backend), NoTexture);
    EXPECT_EQ(reloads, 2);
    EXPECT_FALSE(text->CanDraw()) << "a text without a source is rasterized again by its cache";
    EXPECT_EQ(text->Handle(*backend), NoTexture);
}

TEST(ImageCodec, PngRoundTripAndUnreadableBytes) {
    PixelImage image(3, 2);
    image.Set(0, 0, {10, 20, 30, 255});
    image.Set(2, 1, {200, 100, 50, 128});
    const engine::testing::TempFolder folder;  // tests of other builds may run at the same time
    const auto path = folder / "codec_test.png";
    ASSERT_TRUE(ImageCodec::SavePng(image, path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator stop the compiler from reading the line as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    auto decoded = ImageCodec::Decode(bytes, "round trip");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    // PNG is lossless, so every byte must match, including the half-transparent pixel's colour and
    // alpha.
    EXPECT_EQ(decoded->rgba, image.rgba);

    LogCapture log;
    const std::vector<std::uint8_t> junk{'n', 'o', 't', 'p', 'n', 'g'};
    EXPECT_FALSE(ImageCodec::Decode(junk, "atlases/Broken_0.png").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image atlases/Broken_0.png is not a PNG."));
    EXPECT_FALSE(ImageCodec::Decode({}, "empty").has_value());
}

std::vector<std::uint8_t> Bytes(std::initializer_list<std::string_view> parts) {
    std::vector<std::uint8_t> bytes;
    // Each part is appended with its own length, so zero bytes inside a part survive. The strings
    // made by BigEndian are temporaries that live until the call to Bytes ends, which is long
    // enough because their characters are copied here.
    for (const auto part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

std::string BigEndian(std::uint32_t value) {
    // The highest byte comes first, as PNG stores its numbers: 16000 is 0x3E80 and becomes 00 00
    // 3E 80.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The PNG signature and an IHDR chunk claiming width x height (RGBA, 8 bits),
// followed by `rest`. Nothing checks the chunk's CRC before the size check.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height, std::string_view rest) {
    // Views with an explicit length are needed because a plain literal would end at its first zero
    // byte. Everything before `rest` takes 8 + 8 + 4 + 4 + 5 + 4 = 33 bytes.
    return Bytes({std::string_view("\x89PNG\r\n\x1a\n", 8), std::string_view("\0\0\0\x0dIHDR", 8), BigEndian(width),
                  BigEndian(height), std::string_view("\x08\x06\0\0\0", 5), "CRC!", rest});
}

TEST(ImageCodec, OnlyPngOfAtMostTheLargestPageSizeIsDecoded) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string expectedError;
    };
    // Each limit is tested without the other. 2049 x 2048 is 4196352 pixels with both sides under
    // 4096, so the pixel limit refuses it; 1 x 4097 has few pixels but one side too long.
    const std::vector<Case> cases = {
        // 23 bytes that the QOI reader turned into a 4,203,290 x 65 picture.
        {"QOI", Bytes({"qoif", BigEndian(4203290), BigEndian(65), std::string_view("\x04\0\xfe", 3),
                       std::string_view("\0\0\0\0\0\0\0\x01", 8)}),
         "Image atlases/Ui_0.png is not a PNG."},
        // The image library's SVG reader leaked on every picture without a size.
        {"SVG", Bytes({R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"}),
         "Image atlases/Ui_0.png is not a PNG."},
        {"BMP", Bytes({"BM", std::string(60, '\0')}), "Image atlases/Ui_0.png is not a PNG."},
        // 69 bytes of PNG claiming 16000 x 16000, which cost 1.2 GB before failing.
        {"huge PNG", PngClaiming(16000, 16000, std::string(36, 'x')),
         "Image atlases/Ui_0.png claims 16000 x 16000 pixels; at most 4194304 pixels and 4096 a side are read."},
        {"one pixel more than the largest page", PngClaiming(2049, 2048, std::string(36, 'x')),
         "Image atlases/Ui_0.png claims 2049 x 2048 pixels; at most 4194304 pixels and 4096 a side are read."},
        {"one side too long", PngClaiming(1, 4097, std::string(36, 'x')),
         "Image atlases/Ui_0.png claims 1 x 4097 pixels; at most 4194304 pixels and 4096 a side are read."},
        {"no pixels", PngClaiming(0, 16, std::string(36, 'x')),
         "Image atlases/Ui_0.png claims 0 x 16 pixels; at most 4194304 pixels and 4096 a side are read."},
        {"header cut short", Bytes({std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18)}),
         "Image atlases/Ui_0.png is not a PNG."},
        {"a fitting size but damaged data", PngClaiming(16, 16, std::string(36, 'x')),
         "Image atlases/Ui_0.png could not be decoded."},
    };
    // The sizes guard the hand-written bytes: a literal given the wrong length would change them.
    // The first is 4 + 4 + 4 + 3 + 8 = 23 and the fourth 33 + 36 = 69.
    EXPECT_EQ(cases[0].bytes.size(), 23u);
    EXPECT_EQ(cases[3].bytes.size(), 69u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a message from an earlier case from satisfying this
        // one.
        LogCapture log;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, "atlases/Ui_0.png").has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expectedError)) << c.expectedError;
    }

    // With the limits named in the messages above this is 4096 x 1024, which sits exactly on both
    // of them and must still be read.
    PixelImage largest(ImageCodec::MaxSide, static_cast<int>(ImageCodec::MaxPixels / ImageCodec::MaxSide));
    const engine::testing::TempFolder folder;
    const auto path = folder / "codec_largest.png";
    ASSERT_TRUE(ImageCodec::SavePng(largest, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const auto decoded = ImageCodec::Decode(bytes, "largest");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, ImageCodec::MaxSide);
}

}  // namespace
}  // namespace engine
