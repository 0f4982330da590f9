#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace tools {

// Poses a skeleton from its JSON and attachment sprites, as the game's runtime reads
// them, at a moment of an animation. Used for the animation strips of the contact
// sheets and to check that a rig reassembles its creature.
class SkeletonPreview {
public:
    using Sprites = std::map<std::string, const AtlasSprite*>;

    // A canvas of the skeleton's width and height with the root at (width / 2, groundY).
    static Bitmap Render(const nlohmann::ordered_json& skeleton, const Sprites& sprites, const std::string& animation,
                         double time, int groundY);
    // The value of a timeline at `time`: keys hold before the first and after the last.
    static double Sample(const nlohmann::ordered_json& keys, double time, const char* field, double fallback);
};

}  // namespace tools
