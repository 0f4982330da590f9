/*
 * Turns a world name and a level into the features of one creature, without random numbers, so the
 * same input gives the same look. The level is mapped to a progress from 0 to 1, one of three
 * branches picks colours and limbs, and the steps after them apply what the worlds share: final
 * scale, gem, crown and glow. A name other than monster or babydragon takes the dragon branch.
 */
#include "tools/contentc/CreatureLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools {
namespace {

// Hues picked so that a step of five around the ring lands far from the last one:
// neighbouring levels never share a colour family.
constexpr std::array<double, 12> kDragonHues{120, 25, 200, 340, 45, 160, 275, 5, 180, 300, 85, 225};
constexpr std::array<double, 12> kMonsterHues{95, 285, 30, 190, 330, 60, 230, 150, 10, 260, 120, 210};
constexpr std::array<double, 12> kBabyHues{195, 330, 100, 45, 265, 170, 15, 300, 130, 60, 230, 350};

// Five and 12 share no factor, so twelve successive levels visit every entry once before
// repeating. Dragon level 1 reads index 5 (hue 160), level 2 index 10 (85), level 3 index 3 (340).
// Levels must not be negative.
double Hue(const std::array<double, 12>& hues, int level) { return hues[static_cast<size_t>((level * 5) % 12)]; }

}  // namespace

CreatureLook CreatureLook::For(const std::string& world, int level, int levelCount) {
    CreatureLook k;
    k.world = world;
    k.level = level;
    // At least 2, since the next step divides by levelCount - 1.
    k.levelCount = std::max(2, levelCount);
    // Levels outside the ladder are held to 0 or 1. The tier below cuts this range into quarters,
    // and its cap of 3 catches t = 1, which would otherwise give 4.
    const double t = std::clamp((level - 1) / double(k.levelCount - 1), 0.0, 1.0);
    k.progress = t;
    // Every tenth of the ladder is a tier: deeper, richer colours as creatures grow.
    const int tier = std::min(3, static_cast<int>(t * 4));

    if (world == "monster") {
        const double h = Hue(kMonsterHues, level);
        k.scale = 0.72 + 0.36 * t;
        k.body = Rgb::FromHsv(h, 0.62 + 0.08 * tier, 0.92 - 0.04 * tier);
        k.belly = Rgb::FromHsv(h + 20, 0.3, 1.0);
        k.accent = Rgb::FromHsv(h + 150, 0.7, 0.95);
        k.horn = tier >= 2 ? Rgb::FromHsv(45, 0.35, 0.98) : Rgb::FromHsv(h - 30, 0.4, 0.98);
        k.wing = k.body.Darker(0.1);
        k.eye = Rgb::FromHsv(h + 180, 0.7, 0.7);
        k.pattern = level % 3;
        k.bodyShape = level % 4;
        // Many-eyed: the count climbs with the level and wobbles between neighbours.
        k.eyeCount = std::clamp(1 + (level - 1) / 5 + (level % 2), 1, 9);
        k.teeth = 2 + std::min(8, level / 4);
        k.hornCount = level >= 5 ? (level >= 18 ? 4 : 2) : 0;
        k.hornLength = level >= 5 ? 14 + 22 * t : 0;
        k.hornStyle = (level / 3) % 2;
        k.spikeCount = level >= 10 ? std::min(7, 2 + (level - 10) / 4) : 0;
        k.armStyle = level >= 3 ? 1 + (level >= 20) : 0;
        // With 40 levels, level 26 has t of about 0.64, so wings appear at half size and grow to 1
        // at the last level.
        k.wingSize = level >= 26 ? 0.5 + 0.5 * (t - 0.64) / 0.36 : 0;
        k.glowColor = Rgb::FromHsv(h + 60, 0.5, 1.0);
    } else if (world == "babydragon") {
        const double h = Hue(kBabyHues, level);
        k.scale = 0.6 + 0.4 * t;
        k.chubby = 1;
        k.body = Rgb::FromHsv(h, 0.42 + 0.06 * tier, 1.0 - 0.03 * tier);
        k.belly = Rgb::FromHsv(h + 40, 0.18, 1.0);
        k.wing = Rgb::FromHsv(h + 30, 0.35, 1.0);
        k.horn = Rgb::FromHsv(50 - 10 * tier, 0.3 + 0.1 * tier, 1.0);
        k.accent = Rgb::FromHsv(h + 180, 0.5, 1.0);
        k.eye = Rgb::FromHsv(h + 200, 0.55, 0.55);
        k.pattern = level % 3;
        k.egg = level <= 2;
        k.wingSize = level >= 3 ? 0.35 + 0.45 * t : 0;
        k.wingStyle = 0;
        k.hornCount = level >= 4 ? 2 : 0;
        k.hornLength = level >= 4 ? 10 + 16 * t : 0;
        k.hornStyle = 0;
        k.spikeCount = level >= 9 ? std::min(5, 1 + (level - 9) / 6) : 0;
        k.glowColor = Rgb::FromHsv(h + 20, 0.35, 1.0);
    } else {
        const double h = Hue(kDragonHues, level);
        k.scale = 0.58 + 0.44 * t;
        k.body = Rgb::FromHsv(h, 0.68 + 0.06 * tier, 0.9 - 0.05 * tier);
        k.belly = Rgb::FromHsv(h + 35, 0.32, 1.0);
        k.wing = Rgb::FromHsv(h + 20 * (level % 2 ? 1 : -1), 0.55, 0.98);
        k.horn = tier >= 2 ? Rgb::FromHsv(42, 0.55, 1.0) : Rgb::FromHsv(40, 0.18, 0.98);
        k.accent = Rgb::FromHsv(h + 180, 0.75, 1.0);
        k.eye = Rgb::FromHsv(h + 160, 0.8, 0.6);
        k.pattern = level % 3;
        k.egg = level == 1;
        k.wingSize = level >= 2 ? 0.3 + 0.7 * t : 0;
        k.wingStyle = level < 10 ? 0 : (level < 22 ? 1 : 2);
        k.hornCount = level >= 4 ? (level >= 15 ? 4 : 2) : 0;
        k.hornLength = level >= 4 ? 20 + 38 * t : 0;
        k.hornStyle = level >= 28 ? 2 : (level % 2);
        k.spikeCount = level >= 6 ? std::min(7, 1 + (level - 6) / 4) : 0;
        k.glowColor = Rgb::FromHsv(h + 40, 0.6, 1.0);
    }
    // Board cells are about 205 pixels apart at 100 pixels per unit: the grandest
    // creature stands about two cells' worth of height, the smallest less than half.
    k.scale *= 0.82;
    // These thresholds multiply before the integer division to keep precision. For 40 levels the
    // gem starts at 26, the crowns at 32, 36 and 40, and the glow at 22.
    k.gem = level >= (k.levelCount * 13) / 20;
    const int crownFrom = (k.levelCount * 4) / 5;  // the last fifth wears crowns
    if (level >= k.levelCount) k.crown = 3;
    else if (level >= crownFrom + 4) k.crown = 2;
    else if (level >= crownFrom) k.crown = 1;
    const int glowFrom = (k.levelCount * 11) / 20;
    // With 40 levels, level 22 starts at 0.35 and level 40 reaches 1.
    k.glow = level >= glowFrom ? 0.35 + 0.65 * (level - glowFrom) / double(std::max(1, k.levelCount - glowFrom)) : 0;
    // Must follow the branches, which set the world's own glow colour.
    if (level >= k.levelCount) k.glowColor = Rgb::FromHsv(48, 0.7, 1.0);
    return k;
}

}  // namespace tools
