/*
 * Checks the shipped files themselves by reading each bundle as a plain archive, without the
 * game's ContentBundle. SetUp loads the file into memory, mounts it and parses the index, and the
 * tests then find each asset by the path the index gives. Atlas and skeleton checks are left to
 * BundleChecks, whose messages become test failures, while names, sound, text and fonts are
 * checked here. Two further tests need no mounted bundle: one adds up the file sizes and the other
 * reads the nickname list.
 */
#include "tests/tools/contentc/ArchiveReader.h"
#include "tests/tools/contentc/BundleChecks.h"
#include "tests/tools/contentc/RequiredContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ShippedBundlesTests : public ::testing::TestWithParam<RequiredContent::World> {
protected:
    // The steps depend on each other: the file must exist before it is read, the archive must be
    // mounted before the index is read, and the index must be an object before Text uses it. The
    // first failure stops the test.
    void SetUp() override {
        const fs::path file = fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / ("maincontent_" + GetParam().folder);
        ASSERT_TRUE(fs::exists(file)) << file;
        // Each world gets its own mount point, such as "/shipped_dragons".
        _reader = std::make_unique<ArchiveReader>(ReadFile(file), "/shipped_" + GetParam().folder);
        ASSERT_TRUE(_reader->Mounted());
        _index = BundleChecks::Index(*_reader);
        ASSERT_TRUE(_index.is_object());
    }
    // The name is first turned into a path through the index. A name the index lacks makes get
    // throw, because null is not a string; a file that cannot be read gives a null value.
    Json Text(const std::string& name) {
        const auto t = _reader->Read(_index["texts"][name].get<std::string>());
        return t ? Json::parse(*t) : Json();
    }
    std::unique_ptr<ArchiveReader> _reader;
    Json _index;
};

}  // namespace

TEST_P(ShippedBundlesTests, HoldsEveryCreatureTheConfigurationNames) {
    const auto items = Text("GameItems.json")["GameItems"];
    ASSERT_GE(items.size(), 2u);
    // Both sets are built once before the loop, which saves parsing the atlases again for each
    // item.
    const auto skeletonSprites = BundleChecks::SpriteNames(*_reader, _index, "Skeletons");
    const auto fliers = BundleChecks::SpriteNames(*_reader, _index, "GameItems");
    for (const auto& item : items) {
        const auto name = item["AnimationName"].get<std::string>();
        // ADD_FAILURE does not stop the test, so the problems of all creatures appear in one run.
        for (const auto& p : BundleChecks::SkeletonProblems(*_reader, _index, name, skeletonSprites)) ADD_FAILURE() << p;
        EXPECT_TRUE(fliers.count(item["TopDownViewSpriteName"].get<std::string>())) << item["TopDownViewSpriteName"];
    }
    // The loop above only proves that names exist; this one checks that the pages and sprite
    // rectangles behind them are valid.
    for (const char* tag : {"Skeletons", "GameItems", "MainUiItems", "DynamicUi"})
        for (const auto& p : BundleChecks::AtlasProblems(*_reader, _index, tag)) ADD_FAILURE() << p;
}

TEST_P(ShippedBundlesTests, HoldsEveryFixedSpriteAndUpgradeIcon) {
    const auto main = BundleChecks::SpriteNames(*_reader, _index, "MainUiItems");
    for (const auto* list : {&GetParam().platforms, &GetParam().backgrounds, &RequiredContent::kInterfaceSprites})
        for (const auto& name : *list) EXPECT_TRUE(main.count(name)) << name;
    // Avatars are numbered from 0, so the last one required is avatar_23.
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(main.count("avatar_" + std::to_string(i))) << i;

    const auto balance = Text("Balance.json");
    const auto dynamic = BundleChecks::SpriteNames(*_reader, _index, "DynamicUi");
    for (size_t r = 1; r < balance["IncomeUpgradeMultipliersByLevel"].size(); ++r)
        EXPECT_TRUE(dynamic.count("airlane icon lvl " + std::to_string(r))) << r;
    for (size_t r = 1; r < balance["ShopDiscountUpgradeMultipliersByLevel"].size(); ++r)
        EXPECT_TRUE(dynamic.count("discount icon lvl " + std::to_string(r))) << r;
}

TEST_P(ShippedBundlesTests, MapsEverySoundToAPlayableClip) {
    const auto audio = Text("AudioConfig.json")["AudioClipInfoList"];
    std::set<std::string> mapped;
    for (const auto& entry : audio) {
        mapped.insert(entry["SoundId"].get<std::string>());
        const auto clip = entry["ClipName"].get<std::string>();
        // Tested before indexing, because operator[] on this non-const index would add the missing
        // key as null.
        ASSERT_TRUE(_index["audio"].contains(clip)) << clip;
        const auto wav = _reader->Read(_index["audio"][clip].get<std::string>());
        ASSERT_TRUE(wav.has_value()) << clip;
        // The WAV header takes 44 bytes, so a file of that size or less has no sound in it.
        ASSERT_GT(wav->size(), 44u);
        EXPECT_EQ(wav->substr(0, 4), "RIFF") << clip;
        // Themes loop in the background: at least half a minute each (16-bit mono at 22050 Hz).
        const std::string id = entry["SoundId"].get<std::string>();
        if (id == "MainTheme" || id == "SpeedBoostTheme") {
            // Two bytes make one sample: 30 seconds need 30 * 22050 * 2 = 1323000 bytes after the
            // header.
            EXPECT_GE((wav->size() - 44) / 2 / 22050.0, 30.0) << clip;
        }
    }
    // Checked after the loop, when mapped holds the ids of all entries. Ids outside the required
    // list are accepted here.
    for (const auto& id : RequiredContent::kSoundIds) EXPECT_TRUE(mapped.count(id)) << id;
}

TEST_P(ShippedBundlesTests, TranslatesEveryTermAndShipsItsFonts) {
    ASSERT_TRUE(_index["localization"].contains("English"));
    const auto table = Json::parse(*_reader->Read(_index["localization"]["English"].get<std::string>()));
    for (const auto& term : RequiredContent::kTerms) EXPECT_TRUE(table.contains(term)) << term;
    // Quest texts are terms named by the configuration.
    const auto quests = Text("Balance.json")["QuestsInfo"];
    for (const auto& quest : quests) {
        EXPECT_TRUE(table.contains(quest["Text"].get<std::string>())) << quest["Text"];
    }
    // Covers the whole table, including terms the code does not list. A value that is not a string
    // makes get throw.
    for (const auto& [term, text] : table.items()) {
        EXPECT_FALSE(text.get<std::string>().empty()) << term;
    }
    // The placeholder must survive in the translated text, or there would be nowhere to put the
    // number.
    EXPECT_NE(table["quest_collect_items_of_level"].get<std::string>().find("{ADDITIONAL}"), std::string::npos);
    EXPECT_NE(table["Airline(lvl.{LEVEL})"].get<std::string>().find("{LEVEL}"), std::string::npos);
    EXPECT_NE(table["Airline_upgrade_description{PERCENT}"].get<std::string>().find("{PERCENT}"), std::string::npos);

    // If CREDITS is missing it reads as empty, and each font is then reported as lacking a credit.
    // The search is for the font's path in the archive, not its name.
    const auto credits = ReadFile(fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "CREDITS");
    for (const auto& [font, path] : _index["fonts"].items()) {
        const auto bytes = _reader->Read(path.get<std::string>());
        ASSERT_TRUE(bytes.has_value()) << font;
        EXPECT_GT(bytes->size(), 10000u) << font;
        EXPECT_NE(credits.find(path.get<std::string>()), std::string::npos) << "no credit for " << path;
    }
    // The loop above would also pass with no fonts at all, so the two required ones are asked for
    // by name.
    EXPECT_TRUE(_index["fonts"].contains("DejaVuSans"));
    EXPECT_TRUE(_index["fonts"].contains("DejaVuSans-Bold"));
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedBundlesTests, ::testing::ValuesIn(RequiredContent::kWorlds),
                         [](const auto& info) { return info.param.folder; });

// The limit applies to the three bundles together, 41943040 bytes. A missing file makes file_size
// throw, so it cannot count as zero.
TEST(ShippedContentTests, BundlesStayWithinTheDownloadBudget) {
    uintmax_t total = 0;
    for (const char* name : {"maincontent_dragons", "maincontent_monsters", "maincontent_babydragons"})
        total += fs::file_size(fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / name);
    EXPECT_LT(total, 40u * 1024 * 1024);
}

TEST(ShippedContentTests, NicknamesAreManyAndDistinct) {
    std::ifstream in(fs::path(GAME_SHIPPED_DIR) / "Resources" / "avatars" / "nicknames.txt");
    std::set<std::string> names;
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        // Blank lines are left out of both counts, so they neither help reach 150 nor look like
        // duplicates.
        if (line.empty()) continue;
        ++lines;
        names.insert(line);
    }
    EXPECT_GE(names.size(), 150u);
    // A set drops repeats: 200 lines with one name used twice give 199 names, and the counts
    // differ.
    EXPECT_EQ(names.size(), lines) << "duplicate nicknames";
}
