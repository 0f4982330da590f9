#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <string>
#include <vector>

namespace tools {

// The world's palette for board and interface art.
struct WorldTheme {
    std::string world;       // "dragon", "monster", "babydragon"
    std::string skyTop = "5ab8ff", skyBottom = "d8f2ff", ground = "7cd66b", accent = "ffb030";
    std::vector<std::string> backgrounds;  // background sprites this world's boards can show
};

// Draws the interface and board sprites: the "MainUiItems" and "DynamicUi" atlases.
class UiArtist {
public:
    static std::vector<AtlasSprite> MainUiItems(const WorldTheme& theme);
    static std::vector<AtlasSprite> DynamicUi(const WorldTheme& theme, int incomeRows, int discountRows);
    static AtlasSprite Background(const std::string& name, const WorldTheme& theme);
    // The plain skin (1) takes the world's island colour, as its island on the map shows it.
    static AtlasSprite Platform(const std::string& name, int skinId, const WorldTheme* theme = nullptr);
};

}  // namespace tools
