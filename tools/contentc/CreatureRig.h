#pragma once

#include "tools/contentc/AtlasBuilder.h"
#include "tools/contentc/CreatureModel.h"

#include <nlohmann/json.hpp>

namespace tools {

// Cuts a creature model into atlas sprites and writes its skeleton.
class CreatureRig {
public:
    struct Result {
        nlohmann::ordered_json skeleton;
        std::vector<AtlasSprite> sprites;  // attachments for the "Skeletons" atlas
        AtlasSprite flier;                 // top-down view for the "GameItems" atlas
    };

    static Result Rig(const CreatureModel& model, const std::string& flierName);
    // The creature in its setup pose, drawn whole: on the rig's canvas, and scaled into a square.
    static Bitmap SetupCanvas(const CreatureModel& model);
    static Bitmap Composite(const CreatureModel& model, int size);

    static constexpr int kCanvasWidth = 380;
    static constexpr int kCanvasHeight = 360;
    static constexpr int kGroundY = 320;
    static constexpr int kFlierSize = 128;
};

}  // namespace tools
