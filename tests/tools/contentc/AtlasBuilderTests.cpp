/*
 * Packs generated sprites and checks the rules of the result: sprites lie inside their page, none
 * overlap, names are unique and oversized images are refused. The first test reads the JSON index
 * that Build returns among its files; the second checks that a refused Add leaves the builder as
 * it was.
 */
#include "tools/contentc/AtlasBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using tools::AtlasBuilder;
using tools::AtlasSprite;
using tools::Bitmap;

namespace {
AtlasSprite Sprite(const std::string& name, int w, int h) {
    AtlasSprite s;
    s.name = name;
    s.image = Bitmap(w, h);
    return s;
}
}  // namespace

TEST(AtlasBuilderTests, RegionsStayInsideTheirPagesAndNeverOverlap) {
    // Enough area for several small pages, with odd sizes that force new shelves.
    AtlasBuilder atlas("Test", 256);
    // Widths stay within 20 to 109 and heights within 15 to 114, so each sprite fits a page. For i
    // = 3 the size is 20 + 21 = 41 by 15 + 59 = 74.
    for (int i = 0; i < 40; ++i) atlas.Add(Sprite("s" + std::to_string(i), 20 + (i * 37) % 90, 15 + (i * 53) % 100));
    const auto files = atlas.Build();
    const auto index = nlohmann::json::parse(files.at("atlases/Test.json"));
    ASSERT_EQ(index["sprites"].size(), 40u);
    ASSERT_GT(index["pages"].size(), 1u);
    for (const auto& page : index["pages"]) EXPECT_TRUE(files.count(page.get<std::string>())) << page;
    const auto& sprites = index["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& a = sprites[i];
        EXPECT_GE(a["x"].get<int>(), 0);
        EXPECT_LE(a["x"].get<int>() + a["w"].get<int>(), 256);
        EXPECT_LE(a["y"].get<int>() + a["h"].get<int>(), 256);
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const auto& b = sprites[j];
            // Sprites on different pages may share coordinates.
            if (a["page"] != b["page"]) continue;
            // Touching edges count as apart: a sprite at x 0 with width 20 and a neighbour at x 20
            // pass.
            const bool apart = a["x"].get<int>() + a["w"].get<int>() <= b["x"].get<int>() ||
                               b["x"].get<int>() + b["w"].get<int>() <= a["x"].get<int>() ||
                               a["y"].get<int>() + a["h"].get<int>() <= b["y"].get<int>() ||
                               b["y"].get<int>() + b["h"].get<int>() <= a["y"].get<int>();
            EXPECT_TRUE(apart) << a["name"] << " overlaps " << b["name"];
        }
    }
}

TEST(AtlasBuilderTests, RefusesDuplicateNamesAndOversizedSprites) {
    AtlasBuilder atlas("Test", 128);
    atlas.Add(Sprite("coin", 10, 10));
    // The size differs, so the name alone must cause the refusal.
    EXPECT_THROW(atlas.Add(Sprite("coin", 12, 12)), std::invalid_argument);
    EXPECT_THROW(atlas.Add(Sprite("huge", 200, 10)), std::invalid_argument);
    EXPECT_EQ(atlas.Count(), 1u);
}
