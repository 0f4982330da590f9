#include "tests/tools/contentc/ArchiveReader.h"
#include "tests/tools/contentc/BundleChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names the game asks for that no configuration file lists.
const std::vector<std::string> kDragonPlatforms = {"platform v1-150x76", "platform_v3", "platform_v5", "platform_v7",
                                                   "platform_v8", "platform_v9", "platform_v10", "platform_v11",
                                                   "platform_v14", "platform_v15", "platform_v17"};
const std::vector<std::string> kDragonBackgrounds = {"0000background", "0001background_v3", "0001background_v6",
                                                     "0001background_v7", "0001background_v12", "0001background_v10"};
const std::vector<std::string> kEventBackgrounds = {"0001background_v3", "0000background", "0001background_v7", "0001background_v10"};
const std::vector<std::string> kInterfaceSprites = {
    "lootbox_tier1", "lootbox_tier2", "lootbox_tier3", "lootbox_shadow", "merge_ray_1", "merge_ray_2",
    "flight_slot_free", "flight_slot_busy", "icon_money", "icon_tier2_currency", "icon_hard_currency",
    "icon_speed_boost", "icon_income_boost", "icon_time_warp", "flying_bonus_ufo", "trash_can", "fly_starter_area",
    "map_island_dragons", "map_island_monsters", "map_island_babydragons", "map_lock", "map_marker",
    "talking_person", "pointing_hand", "window_frame", "panel", "speech_bubble", "button_green", "button_blue",
    "button_orange", "button_grey", "badge_attention", "progress_bar_bg", "progress_bar_fill", "lucky_wheel",
    "lucky_wheel_pointer", "lucky_wheel_sector_0", "lucky_wheel_sector_1", "lucky_wheel_sector_2",
    "lucky_wheel_sector_3", "lucky_wheel_sector_4", "lucky_wheel_sector_5", "tournament_row_self",
    "tournament_row_opponent", "rating_row_user", "rating_row_other", "daily_reward_tick"};
const std::vector<std::string> kSoundIds = {"MainTheme", "SpeedBoostTheme", "CoinsFinishCashOut", "ClickCloseWindow",
                                            "ClickBasic", "GameItemStartFlying", "LootBoxOpen", "Merge", "BonusSpawned",
                                            "Bonus5xStart", "LevelUp", "HardCurrencyGained", "Purchase", "SpeedBoostStart",
                                            "GoldForTier2Exchange", "NewGameItemMaxLevelReached"};
const std::vector<std::string> kTerms = {
    "No room on the skyway", "Not enough space", "Not enough money", "Coming soon", "EarningsSplash",
    "BonusLootBoxSplash", "Speedx2Splash", "Splash_SoftCurrency", "Splash_HardCurrency", "Airline(lvl.{LEVEL})",
    "Airline_upgrade_description{PERCENT}", "Discount(lvl.{LEVEL})", "GameItem_discount_upgrade_description{PERCENT}",
    "SkinsShop_Select", "SkinsShop_Selected", "days", "NoAdsAvailable", "TalkingPerson1", "TalkingPerson2",
    "TalkingPerson3", "TalkingPerson4", "TalkingPerson5", "TalkingPerson6", "TalkingPerson7", "TalkingPerson8",
    "TalkingPersonUfoAppear1", "TalkingPersonRankingWindowOpen", "TalkingPersonAchievementsWindowOpen",
    "TalkingPersonLuckySpinWindowOpen", "TalkingPersonTimeWarpsWindowOpen", "rating_intro0", "rating_intro1",
    "rating_intro2", "rating_success0", "rating_success1", "rating_success2", "rating_success3", "rating_girlText0",
    "rating_girlText1", "rating_girlText2", "rating_girlText3"};

struct World {
    std::string folder;
    std::vector<std::string> platforms, backgrounds;
};

const std::vector<World> kWorlds = {
    {"dragons", kDragonPlatforms, kDragonBackgrounds},
    // Monsters also serve the event world on odd event indices, so they carry the event backgrounds.
    {"monsters", {"platform v1-150x76"}, {"0000background", "0001background_v10", "0001background_v3", "0001background_v7"}},
    {"babydragons", {"platform v1-150x76"}, {"0000background"}},
};

class ShippedBundlesTests : public ::testing::TestWithParam<World> {
protected:
    void SetUp() override {
        const fs::path file = fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / ("maincontent_" + GetParam().folder);
        ASSERT_TRUE(fs::exists(file)) << file;
        _reader = std::make_unique<ArchiveReader>(ReadFile(file), "/shipped_" + GetParam().folder);
        ASSERT_TRUE(_reader->Mounted());
        _index = BundleChecks::Index(*_reader);
        ASSERT_TRUE(_index.is_object());
    }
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
    const auto skeletonSprites = BundleChecks::SpriteNames(*_reader, _index, "Skeletons");
    const auto fliers = BundleChecks::SpriteNames(*_reader, _index, "GameItems");
    for (const auto& item : items) {
        const auto name = item["AnimationName"].get<std::string>();
        for (const auto& p : BundleChecks::SkeletonProblems(*_reader, _index, name, skeletonSprites)) ADD_FAILURE() << p;
        EXPECT_TRUE(fliers.count(item["TopDownViewSpriteName"].get<std::string>())) << item["TopDownViewSpriteName"];
    }
    for (const char* tag : {"Skeletons", "GameItems", "MainUiItems", "DynamicUi"})
        for (const auto& p : BundleChecks::AtlasProblems(*_reader, _index, tag)) ADD_FAILURE() << p;
}

TEST_P(ShippedBundlesTests, HoldsEveryFixedSpriteAndUpgradeIcon) {
    const auto main = BundleChecks::SpriteNames(*_reader, _index, "MainUiItems");
    for (const auto* list : {&GetParam().platforms, &GetParam().backgrounds, &kInterfaceSprites})
        for (const auto& name : *list) EXPECT_TRUE(main.count(name)) << name;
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
        ASSERT_TRUE(_index["audio"].contains(clip)) << clip;
        const auto wav = _reader->Read(_index["audio"][clip].get<std::string>());
        ASSERT_TRUE(wav.has_value()) << clip;
        ASSERT_GT(wav->size(), 44u);
        EXPECT_EQ(wav->substr(0, 4), "RIFF") << clip;
        // Themes loop in the background: at least half a minute each (16-bit mono at 22050 Hz).
        const std::string id = entry["SoundId"].get<std::string>();
        if (id == "MainTheme" || id == "SpeedBoostTheme") {
            EXPECT_GE((wav->size() - 44) / 2 / 22050.0, 30.0) << clip;
        }
    }
    for (const auto& id : kSoundIds) EXPECT_TRUE(mapped.count(id)) << id;
}

TEST_P(ShippedBundlesTests, TranslatesEveryTermAndShipsItsFonts) {
    ASSERT_TRUE(_index["localization"].contains("English"));
    const auto table = Json::parse(*_reader->Read(_index["localization"]["English"].get<std::string>()));
    for (const auto& term : kTerms) EXPECT_TRUE(table.contains(term)) << term;
    // Quest texts are terms named by the configuration.
    const auto quests = Text("Balance.json")["QuestsInfo"];
    for (const auto& quest : quests) {
        EXPECT_TRUE(table.contains(quest["Text"].get<std::string>())) << quest["Text"];
    }
    for (const auto& [term, text] : table.items()) {
        EXPECT_FALSE(text.get<std::string>().empty()) << term;
    }
    EXPECT_NE(table["quest_collect_items_of_level"].get<std::string>().find("{ADDITIONAL}"), std::string::npos);
    EXPECT_NE(table["Airline(lvl.{LEVEL})"].get<std::string>().find("{LEVEL}"), std::string::npos);
    EXPECT_NE(table["Airline_upgrade_description{PERCENT}"].get<std::string>().find("{PERCENT}"), std::string::npos);

    const auto credits = ReadFile(fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "CREDITS");
    for (const auto& [font, path] : _index["fonts"].items()) {
        const auto bytes = _reader->Read(path.get<std::string>());
        ASSERT_TRUE(bytes.has_value()) << font;
        EXPECT_GT(bytes->size(), 10000u) << font;
        EXPECT_NE(credits.find(path.get<std::string>()), std::string::npos) << "no credit for " << path;
    }
    EXPECT_TRUE(_index["fonts"].contains("DejaVuSans"));
    EXPECT_TRUE(_index["fonts"].contains("DejaVuSans-Bold"));
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedBundlesTests, ::testing::ValuesIn(kWorlds),
                         [](const auto& info) { return info.param.folder; });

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
        if (line.empty()) continue;
        ++lines;
        names.insert(line);
    }
    EXPECT_GE(names.size(), 150u);
    EXPECT_EQ(names.size(), lines) << "duplicate nicknames";
}
