#pragma once
#include <string>

namespace game {

// One board background: the main-atlas sprite and its hard-currency price.
struct BackgroundSkin {
    int SkinId = 0;
    std::string SpriteName;
    int HardCurrencyPrice = 0;
};

}  // namespace game
