#pragma once

#include "tools/contentc/Rgb.h"

#include <string>

namespace tools {

// The features of one creature level, chosen from its world and level.
struct CreatureLook {
    std::string world;  // "dragon", "monster", "babydragon"
    int level = 1;
    int levelCount = 40;
    double progress = 0;  // 0 at the first level, 1 at the last
    double scale = 1;
    Rgb body, belly, wing, horn, accent, eye;
    int pattern = 0;       // belly or skin pattern variant
    bool egg = false;      // hatchling still in its shell
    double wingSize = 0;   // 0 means no wings
    int wingStyle = 0;
    int hornCount = 0;
    double hornLength = 0;
    int hornStyle = 0;
    int spikeCount = 0;
    bool gem = false;
    int crown = 0;         // 0 none, 1 tiara, 2 crown, 3 grand crown
    double glow = 0;       // 0 none, up to 1
    Rgb glowColor;
    int eyeCount = 2;
    int teeth = 2;
    double chubby = 0;     // babies: rounder body, bigger head
    int bodyShape = 0;     // monsters: round, tall, wide, pear
    int armStyle = 0;

    static CreatureLook For(const std::string& world, int level, int levelCount);
};

}  // namespace tools
