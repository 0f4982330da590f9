#pragma once

#include "tools/contentc/CreatureLook.h"
#include "tools/contentc/CreatureModel.h"

namespace tools {

// Designs the creatures of the three worlds: bones, parts and their drawing.
class CreaturePainter {
public:
    static CreatureModel Build(const std::string& name, const CreatureLook& look);

private:
    static void BuildDragon(CreatureModel& model, const CreatureLook& look);
    static void BuildMonster(CreatureModel& model, const CreatureLook& look);
};

}  // namespace tools
