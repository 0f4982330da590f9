/*
 * Checks how Atlas::Load turns a JSON description and a page loader into named sprites. Pages come
 * from a map of in-memory textures, so no image files are involved. The tests separate two kinds
 * of failure: a bad sprite or a missing page costs only the sprites concerned, while a document
 * with the wrong structure gives no atlas. A LogCapture in each test confirms that every such loss
 * is reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace engine {
namespace {

// The coin sets the optional fields and the gem leaves them out to get the defaults. With a 32x32
// page the gem also ends exactly on the edge, 16 + 16 = 32, which must still count as inside. The
// other three are broken in one way each: on a page 128 wide, 100 + 64 = 164 is too far right,
// page 5 is not in the list, and the last has no size.
constexpr const char* kAtlasJson = R"({
  "pages": ["atlases/Main_0.png", "atlases/Main_1.png"],
  "sprites": [
    { "name": "coin", "page": 0, "x": 0, "y": 0, "w": 64, "h": 32, "pivotX": 0.5, "pivotY": 0, "ppu": 64,
      "border": [1, 2, 3, 4] },
    { "name": "gem", "page": 1, "x": 16, "y": 16, "w": 16, "h": 16 },
    { "name": "outside", "page": 0, "x": 100, "y": 0, "w": 64, "h": 64 },
    { "name": "nopage", "page": 5, "x": 0, "y": 0, "w": 8, "h": 8 },
    { "name": "nosize", "page": 0, "x": 0, "y": 0 }
  ]
})";

// The loader keeps a reference to the map, so the map must outlive it. A path that isn't in the
// map gives null, which stands for a page that could not be loaded.
Atlas::PageLoader Pages(std::map<std::string, std::shared_ptr<Texture>>& pages) {
    return [&pages](const std::string& path) -> std::shared_ptr<Texture> {
        auto it = pages.find(path);
        return it == pages.end() ? nullptr : it->second;
    };
}

TEST(Atlas, ReadsSpritesAndLeavesOutBrokenOnes) {
    LogCapture log;
    std::map<std::string, std::shared_ptr<Texture>> pages{
        {"atlases/Main_0.png", Texture::Create(PixelImage(128, 64), "p0")},
        {"atlases/Main_1.png", Texture::Create(PixelImage(32, 32), "p1")}};
    auto atlas = Atlas::Load("MainUiItems", kAtlasJson, Pages(pages));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"coin", "gem"}));

    auto coin = atlas->GetSprite("coin");
    ASSERT_NE(coin, nullptr);
    // Compares pointers: the sprite shares the loaded page and has no copy of its own.
    EXPECT_EQ(coin->GetTexture(), pages["atlases/Main_0.png"]);
    EXPECT_EQ(coin->Region(), (PixelRect{0, 0, 64, 32}));
    EXPECT_EQ(coin->Pivot(), (Vector2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(coin->PixelsPerUnit(), 64.0f);
    EXPECT_EQ(coin->Border(), (SpriteBorder{1, 2, 3, 4}));
    auto gem = atlas->GetSprite("gem");
    ASSERT_NE(gem, nullptr);
    // Defaults for fields left out of the JSON: a centred pivot and 100 pixels per unit.
    EXPECT_EQ(gem->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(gem->PixelsPerUnit(), 100.0f);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas MainUiItems: sprite outside lies outside its page."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas MainUiItems: sprite nopage is on page 5, which is not loaded."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas MainUiItems: sprite nosize has missing or invalid fields."));
}

TEST(Atlas, MissingSpriteIsLoggedAndGivesNone) {
    LogCapture log;
    std::map<std::string, std::shared_ptr<Texture>> pages{
        {"atlases/Main_0.png", Texture::Create(PixelImage(128, 64), "p0")},
        {"atlases/Main_1.png", Texture::Create(PixelImage(32, 32), "p1")}};
    auto atlas = Atlas::Load("MainUiItems", kAtlasJson, Pages(pages));
    ASSERT_NE(atlas, nullptr);
    // Loading this document logs errors for its broken sprites. They are cleared so that only the
    // lookups are judged.
    log.Clear();
    EXPECT_EQ(atlas->GetSprite("platform_v5"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Atlas MainUiItems has no sprite platform_v5."));
    log.Clear();
    // The Try variant gives the same null but must not write a single line.
    EXPECT_EQ(atlas->TryGetSprite("platform_v5"), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(Atlas, MissingPageDropsOnlyItsSprites) {
    LogCapture log;
    std::map<std::string, std::shared_ptr<Texture>> pages{
        {"atlases/Main_1.png", Texture::Create(PixelImage(32, 32), "p1")}};
    auto atlas = Atlas::Load("MainUiItems", kAtlasJson, Pages(pages));
    ASSERT_NE(atlas, nullptr);
    // The gem refers to page 1, so the failed page 0 has to keep its place in the numbering.
    // Closing the gap would leave the gem without its page.
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"gem"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas MainUiItems could not load its page atlases/Main_0.png."));
}

// Values that fit an int but exceed the page are reported as outside it; values that don't fit
// their type are reported as invalid fields.
TEST(Atlas, NumbersOutOfRangeLeaveTheSpriteOut) {
    struct Case {
        const char* what;
        const char* sprite;
        const char* expectedError;
    };
    // Each bad number could turn into a harmless one if it were converted carelessly: 4294967296
    // is 2^32 and becomes 0 when cut to 32 bits, and 10.5 becomes 10. 1e39 is above the largest
    // float, about 3.4e38.
    const std::vector<Case> cases = {
        // x + w would wrap around to a small number and pass the bounds check.
        {"x near int max", R"({"name": "s", "x": 2147483647, "y": 0, "w": 10, "h": 8})", "lies outside its page."},
        {"y near int max", R"({"name": "s", "x": 0, "y": 2147483600, "w": 10, "h": 100})", "lies outside its page."},
        {"huge float x", R"({"name": "s", "x": 4e61, "y": 0, "w": 10, "h": 8})", "has missing or invalid fields."},
        {"x beyond int", R"({"name": "s", "x": 4294967296, "y": 0, "w": 10, "h": 8})", "has missing or invalid fields."},
        {"fractional width", R"({"name": "s", "x": 0, "y": 0, "w": 10.5, "h": 8})", "has missing or invalid fields."},
        {"huge float page", R"({"name": "s", "page": 1e300, "x": 0, "y": 0, "w": 10, "h": 8})",
         "has missing or invalid fields."},
        {"pixels per unit beyond float", R"({"name": "s", "x": 0, "y": 0, "w": 10, "h": 8, "ppu": 1e39})",
         "has missing or invalid fields."},
        {"border beyond float", R"({"name": "s", "x": 0, "y": 0, "w": 10, "h": 8, "border": [0, 0, 1e300, 0]})",
         "has missing or invalid fields."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::map<std::string, std::shared_ptr<Texture>> pages{{"p.png", Texture::Create(PixelImage(64, 64), "p")}};
        const auto atlas =
            Atlas::Load("Ui", std::string(R"({"pages": ["p.png"], "sprites": [)") + c.sprite + "]}", Pages(pages));
        // The atlas itself must survive even though its only sprite is dropped.
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->SpriteCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Atlas Ui: sprite s ") + c.expectedError));
    }
}

TEST(Atlas, MalformedDocumentsGiveNone) {
    // 80000 nested arrays would exhaust the stack of a parser that recurses without a depth limit.
    const std::string deep = R"({"pages": [], "sprites": [)" + std::string(80000, '[') + std::string(80000, ']') + "]}";
    // In order: nothing, an unclosed object, a root that is no object, missing sprites, pages of
    // the wrong type, and the deep nesting.
    const std::string documents[] = {"", "{", "[]", R"({"pages": []})", R"({"pages": {}, "sprites": []})", deep};
    for (const auto& doc : documents) {
        LogCapture log;
        // None of these documents names a page, so an empty loader will do. The cut to 40
        // characters keeps the deep document out of the failure message.
        EXPECT_EQ(Atlas::Load("Broken", doc, {}), nullptr) << doc.substr(0, 40);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas Broken could not be read: malformed atlas data.")) << doc.substr(0, 40);
    }
}

}  // namespace
}  // namespace engine
