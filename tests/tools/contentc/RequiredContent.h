/*
 * Holds the fixed lists of names that the bundle tests look up, grouped by kind and tied together
 * for each world in kWorlds. Both parameterised bundle suites take kWorlds as their parameter, so
 * each entry runs all their tests once against its own bundle. Platforms and backgrounds vary by
 * world, while interface sprites, sound ids and terms are demanded of each one. Adding a name to a
 * shared list therefore requires the content in all the bundles.
 */
#pragma once

#include <string>
#include <vector>

// Names the game asks for that no configuration file lists; everything else the
// tests expect is derived from each world's configuration files.
struct RequiredContent {
    // Names are matched exactly. The first one has a space and a size in it where the others use
    // an underscore, and that spelling must be kept.
    static inline const std::vector<std::string> kDragonPlatforms = {"platform v1-150x76", "platform_v3", "platform_v5", "platform_v7",
                                                       "platform_v8", "platform_v9", "platform_v10", "platform_v11",
                                                       "platform_v14", "platform_v15", "platform_v17"};
    // The dragon skins, the monsters' skin 10 and the event boards' backgrounds
    // ("0001background_v3", "0000background", "0001background_v7", "0001background_v10").
    static inline const std::vector<std::string> kDragonBackgrounds = {"0000background", "0001background_v3", "0001background_v6",
                                                         "0001background_v7", "0001background_v12", "0001background_v10"};
    // Looked up in the MainUiItems atlas, the same one that must hold the platforms and
    // backgrounds.
    static inline const std::vector<std::string> kInterfaceSprites = {
        "lootbox_tier1", "lootbox_tier2", "lootbox_tier3", "lootbox_shadow", "merge_ray_1", "merge_ray_2",
        "flight_slot_free", "flight_slot_busy", "icon_money", "icon_tier2_currency", "icon_hard_currency",
        "icon_speed_boost", "icon_income_boost", "icon_time_warp", "flying_bonus_ufo", "trash_can", "fly_starter_area",
        "map_island_dragons", "map_island_monsters", "map_island_babydragons", "map_lock", "map_marker",
        "talking_person", "pointing_hand", "window_frame", "panel", "speech_bubble", "button_green", "button_blue",
        "button_orange", "button_grey", "badge_attention", "progress_bar_bg", "progress_bar_fill", "lucky_wheel",
        "lucky_wheel_pointer", "lucky_wheel_sector_0", "lucky_wheel_sector_1", "lucky_wheel_sector_2",
        "lucky_wheel_sector_3", "lucky_wheel_sector_4", "lucky_wheel_sector_5", "tournament_row_self",
        "tournament_row_opponent", "rating_row_user", "rating_row_other", "daily_reward_tick"};
    // The tests use this list twice: each id must be mapped in the audio configuration, and the
    // number of clip entries there must equal its size.
    static inline const std::vector<std::string> kSoundIds = {"MainTheme", "SpeedBoostTheme", "CoinsFinishCashOut", "ClickCloseWindow",
                                                "ClickBasic", "GameItemStartFlying", "LootBoxOpen", "Merge", "BonusSpawned",
                                                "Bonus5xStart", "LevelUp", "HardCurrencyGained", "Purchase", "SpeedBoostStart",
                                                "GoldForTier2Exchange", "NewGameItemMaxLevelReached"};
    // The braces are part of the key. "Airline(lvl.{LEVEL})" is looked up whole, before a level
    // replaces the placeholder.
    static inline const std::vector<std::string> kTerms = {
        "No room on the skyway", "Not enough space", "Not enough money", "Coming soon", "EarningsSplash",
        "BonusLootBoxSplash", "Speedx2Splash", "Splash_SoftCurrency", "Splash_HardCurrency", "Airline(lvl.{LEVEL})",
        "Airline_upgrade_description{PERCENT}", "Discount(lvl.{LEVEL})", "GameItem_discount_upgrade_description{PERCENT}",
        "SkinsShop_Select", "SkinsShop_Selected", "days", "NoAdsAvailable", "TalkingPerson1", "TalkingPerson2",
        "TalkingPerson3", "TalkingPerson4", "TalkingPerson5", "TalkingPerson6", "TalkingPerson7", "TalkingPerson8",
        "TalkingPersonUfoAppear1", "TalkingPersonRankingWindowOpen", "TalkingPersonAchievementsWindowOpen",
        "TalkingPersonLuckySpinWindowOpen", "TalkingPersonTimeWarpsWindowOpen", "rating_intro0", "rating_intro1",
        "rating_intro2", "rating_success0", "rating_success1", "rating_success2", "rating_success3", "rating_girlText0",
        "rating_girlText1", "rating_girlText2", "rating_girlText3"};

    // The folder completes the file name "maincontent_" plus folder and also names the test
    // instance, so it must be unique and use only letters, digits and underscores.
    struct World {
        std::string folder;
        std::vector<std::string> platforms, backgrounds;
    };

    // Must stay below the lists above: static members are initialised in order of definition, and
    // this one copies their contents into each World. A new world needs its bundle file, and its
    // name must also be added to the download budget test, which lists the bundles itself.
    static inline const std::vector<World> kWorlds = {
        {"dragons", kDragonPlatforms, kDragonBackgrounds},
        // The event world loads the monsters bundle on odd event indices and then offers
        // the event's platform and background skins, so monsters carry them all.
        {"monsters", kDragonPlatforms, kDragonBackgrounds},
        {"babydragons", {"platform v1-150x76"}, {"0000background"}},
    };
};
