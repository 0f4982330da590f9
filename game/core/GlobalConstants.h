#pragma once
#include <string_view>

namespace game {

// Constants shared by every subsystem: folders, boost limits, ad thresholds,
// scene numbers and drawing orders.
struct GlobalConstants {
    static constexpr std::string_view SaveFileLocalFolderName = "DragonsSaveFiles";
    static constexpr std::string_view DataFolderName = "Data";
    static constexpr std::string_view BundlesFolderInShippedDataPath = "IdlerBundles";

    static constexpr int SpeedBoostMaxSeconds = 900;
    static constexpr int IncomeBoostMaxSeconds = 900;
    static constexpr int HoursBetweenFreeLuckySpins = 24;
    static constexpr int ShowAdsAfterLevel = 10;
    static constexpr int ShowAdsAfterCharacterLevel = 13;
    // The best creature level in a world that opens the next world on the map.
    static constexpr int WorldUnlockGameItemLevel = 30;

    // Scenes are loaded by number.
    struct Scenes {
        static constexpr int Initialization = 0;
        static constexpr int Loading = 1;
        static constexpr int MainGame = 2;
    };

    // Sorting orders of sprites and canvas orders, back to front.
    struct RenderingLayers {
        static constexpr int Background = -1000;
        static constexpr int BackWorldSpaceUiCanvas = -10;
        static constexpr int Default = 0;
        static constexpr int Platforms = 1;
        static constexpr int GameItemsMergeFxBack = 4;
        static constexpr int GameItems = 5;
        static constexpr int LootBoxShadow = 6;
        static constexpr int LootBoxForGameItem = 7;
        static constexpr int GameItemsMergeFxFront = 8;
        static constexpr int DraggedGameItem = 10;
        static constexpr int FrontWorldSpaceUiCanvas = 1000;
        static constexpr int PopupCanvas = 1100;
        static constexpr int FullScreenGlobalCanvas = 1150;
        static constexpr int TutorialCanvas = 1200;
        // A warning answers the tap that caused it, often one the tutorial asked for: above its shade.
        static constexpr int WarningCanvas = 1250;
        static constexpr int LoadingScreenCanvas = 1300;
    };
};

}  // namespace game
