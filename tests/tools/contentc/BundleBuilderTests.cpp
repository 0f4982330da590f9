/*
 * Builds complete bundles from a small temporary content folder and reads them back as archives.
 * SetUp writes a valid world, a test may then change or remove files, and Build returns the
 * archive bytes with any warnings. ArchiveReader mounts those bytes and BundleChecks inspects the
 * index and atlases in them. Missing pieces must end as warnings, while broken localization must
 * throw.
 */
#include "engine/testing/TempFolder.h"
#include "tests/tools/contentc/ArchiveReader.h"
#include "tests/tools/contentc/BundleChecks.h"
#include "tools/contentc/BundleBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using tools::BundleBuilder;
using Json = nlohmann::json;

namespace {

// A small content folder: the real shared recipes and texts, and a world of
// three creature levels under names no default would produce.
class BundleBuilderTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Made first because Write does not create folders.
        fs::create_directories(_root / "dragons");
        // Copied rather than used in place, so a test can damage a shared file without touching
        // the project's own.
        fs::copy(fs::path(PROJECT_SOURCE_ROOT) / "content" / "shared", _root / "shared", fs::copy_options::recursive);
        Write("dragons/world.json", R"({ "prefix": "dragon" })");
        Json items = {{"GameItems", Json::array()}};
        // The tiny_ names differ from the dragon prefix above, so a build that ignored this list
        // would be noticed.
        for (int level = 1; level <= 3; ++level)
            items["GameItems"].push_back({{"Name", "T"}, {"Level", level},
                                          {"AnimationName", "tiny_" + std::to_string(level)},
                                          {"TopDownViewSpriteName", "tiny_top_" + std::to_string(level)}});
        Write("dragons/GameItems.json", items.dump());
        Write("dragons/Balance.json", R"({ "IncomeUpgradeMultipliersByLevel": [{}, {}, {}],
                                           "ShopDiscountUpgradeMultipliersByLevel": [{}, {}] })");
        // The last clip has no recipe on purpose; the test for missing pieces expects a warning
        // about it.
        Write("dragons/AudioConfig.json", R"({ "AudioClipInfoList": [
            { "SoundId": "LevelUp", "ClipName": "level_up" },
            { "SoundId": "ClickBasic", "ClipName": "click_basic" },
            { "SoundId": "Merge", "ClipName": "no_such_recipe" } ] })");
        _inputs.contentDir = _root;
        _inputs.fontDir = "/usr/share/fonts/truetype/dejavu";
    }

    // Replaces a file that already exists. The temporary stream closes at the end of the
    // statement, so the text is on disk before Build runs.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(_root / relative, std::ios::binary) << text;
    }

    // Each call makes a new ClipCache, so a second build does not take its clips from the cache
    // object of the first.
    BundleBuilder::Output Build() {
        tools::ClipCache clips(_root / "shared" / "sounds");
        return BundleBuilder::Build(_inputs, "dragons", clips, false);
    }

    // Must come before _root, which is initialised from its path.
    engine::testing::TempFolder _folder;
    fs::path _root = _folder.Path();
    tools::BuildInputs _inputs;
};

}  // namespace

TEST_F(BundleBuilderTests, SameContentGivesTheSameBytes) {
    const auto first = Build();
    const auto second = Build();
    // Two empty archives would also be equal, so that case is ruled out first.
    ASSERT_FALSE(first.archive.empty());
    EXPECT_TRUE(first.archive == second.archive) << "two builds of the same content differ";
}

TEST_F(BundleBuilderTests, IndexFollowsTheConfiguration) {
    const auto out = Build();
    ArchiveReader reader(out.archive, "/fixture");
    ASSERT_TRUE(reader.Mounted());
    const auto index = BundleChecks::Index(reader);
    ASSERT_TRUE(index.is_object());
    EXPECT_EQ(index["name"], "maincontent_dragons");

    const auto skeletonSprites = BundleChecks::SpriteNames(reader, index, "Skeletons");
    const auto fliers = BundleChecks::SpriteNames(reader, index, "GameItems");
    // An exact count, so extra creatures fail as well as missing ones.
    EXPECT_EQ(index["skeletons"].size(), 3u);
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "tiny_" + std::to_string(level);
        for (const auto& problem : BundleChecks::SkeletonProblems(reader, index, name, skeletonSprites)) ADD_FAILURE() << problem;
        EXPECT_TRUE(fliers.count("tiny_top_" + std::to_string(level))) << level;
    }
    // Upgrade icons: one per purchasable row, row 0 has none.
    const auto dynamic = BundleChecks::SpriteNames(reader, index, "DynamicUi");
    // Three income rows give levels 1 and 2, and two discount rows give level 1. The whole set is
    // compared, so an unexpected icon fails too.
    EXPECT_EQ(dynamic, (std::set<std::string>{"airlane icon lvl 1", "airlane icon lvl 2", "discount icon lvl 1"}));
    for (const char* tag : {"Skeletons", "GameItems", "MainUiItems", "DynamicUi"})
        for (const auto& problem : BundleChecks::AtlasProblems(reader, index, tag)) ADD_FAILURE() << problem;

    for (const char* text : {"Balance.json", "GameItems.json", "AudioConfig.json"}) {
        ASSERT_TRUE(index["texts"].contains(text)) << text;
        // Being listed in the index is not enough; the file it names must also be readable from
        // the archive.
        EXPECT_TRUE(reader.Read(index["texts"][text].get<std::string>()).has_value()) << text;
    }
    const auto wav = reader.Read(index["audio"]["level_up"].get<std::string>());
    ASSERT_TRUE(wav.has_value());
    // A WAV file opens with RIFF, then four bytes of size, which are skipped here, then WAVE.
    EXPECT_EQ(wav->substr(0, 4), "RIFF");
    EXPECT_EQ(wav->substr(8, 4), "WAVE");
}

TEST_F(BundleBuilderTests, MissingPiecesAreReportedAndTheRestIsBuilt) {
    fs::remove(_root / "dragons" / "GameItems.json");
    const auto out = Build();
    ArchiveReader reader(out.archive, "/fixture");
    const auto index = BundleChecks::Index(reader);
    // Without a creature list the standard forty levels are drawn.
    EXPECT_EQ(index["skeletons"].size(), 40u);
    // The name is made of the prefix from world.json and the level.
    EXPECT_TRUE(index["skeletons"].contains("dragon_40"));
    EXPECT_FALSE(index["texts"].contains("GameItems.json"));
    EXPECT_FALSE(index["audio"].contains("no_such_recipe"));
    EXPECT_TRUE(index["audio"].contains("click_basic"));
    // True when at least one warning contains the text, whatever its wording or position.
    auto mentions = [&](const std::string& what) {
        for (const auto& w : out.warnings)
            if (w.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("GameItems.json"));
    EXPECT_TRUE(mentions("no_such_recipe"));
}

TEST_F(BundleBuilderTests, BrokenLocalizationFailsTheBuild) {
    // The JSON stops before its value. A raw nlohmann parse error derives from std::exception but
    // not from std::runtime_error, so the builder has to report the failure as its own error for
    // the check to pass.
    Write("shared/loc/English.json", "{ \"unterminated\": ");
    EXPECT_THROW(Build(), std::runtime_error);
}
