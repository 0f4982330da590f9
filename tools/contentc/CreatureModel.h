#pragma once

#include "tools/contentc/Bitmap.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace tools {

// One drawn attachment of a creature: where it hangs and how it is painted.
struct CreaturePart {
    std::string slot;
    std::string attachment;  // short name, e.g. "eyes_closed"
    std::string bone;
    bool visibleInSetup = true;
    std::function<void(cairo_t*)> draw;  // in creature units, y down, feet at the origin
    double resolution = 1;  // soft parts (glows) are stored smaller and scaled up by the attachment
};

struct CreatureBone {
    std::string name;
    std::string parent;  // empty for the root
    double x = 0, y = 0;  // creature units, absolute, y down
};

// How the idle loop moves: amplitudes per bone kind.
struct CreatureMotion {
    double duration = 2.4;
    double breathe = 0.04;
    double headBob = 3;
    double wingFlap = 16;
    double tailSway = 8;
    double blinkAt = 1.85;
    double glowPulse = 0.1;
};

// A creature before it is cut into sprites: bones, parts in draw order, scale.
struct CreatureModel {
    std::string name;  // e.g. "dragon_7"
    double scale = 1;  // pixels per creature unit
    std::vector<CreatureBone> bones;
    std::vector<CreaturePart> parts;
    CreatureMotion motion;
    std::function<void(cairo_t*)> drawFlier;  // top-down view, 128 px box centred on the origin
};

}  // namespace tools
