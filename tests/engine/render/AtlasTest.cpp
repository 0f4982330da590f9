#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace engine {
namespace {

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
    EXPECT_EQ(coin->GetTexture(), pages["atlases/Main_0.png"]);
    EXPECT_EQ(coin->Region(), (PixelRect{0, 0, 64, 32}));
    EXPECT_EQ(coin->Pivot(), (Vector2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(coin->PixelsPerUnit(), 64.0f);
    EXPECT_EQ(coin->Border(), (SpriteBorder{1, 2, 3, 4}));
    auto gem = atlas->GetSprite("gem");
    ASSERT_NE(gem, nullptr);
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
    log.Clear();
    EXPECT_EQ(atlas->GetSprite("platform_v5"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Atlas MainUiItems has no sprite platform_v5."));
    log.Clear();
    EXPECT_EQ(atlas->TryGetSprite("platform_v5"), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(Atlas, MissingPageDropsOnlyItsSprites) {
    LogCapture log;
    std::map<std::string, std::shared_ptr<Texture>> pages{
        {"atlases/Main_1.png", Texture::Create(PixelImage(32, 32), "p1")}};
    auto atlas = Atlas::Load("MainUiItems", kAtlasJson, Pages(pages));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"gem"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas MainUiItems could not load its page atlases/Main_0.png."));
}

TEST(Atlas, MalformedDocumentsGiveNone) {
    const char* documents[] = {"", "{", "[]", R"({"pages": []})", R"({"pages": {}, "sprites": []})"};
    for (const char* doc : documents) {
        LogCapture log;
        EXPECT_EQ(Atlas::Load("Broken", doc, {}), nullptr) << doc;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas Broken could not be read: malformed atlas data.")) << doc;
    }
}

}  // namespace
}  // namespace engine
