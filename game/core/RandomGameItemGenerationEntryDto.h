#pragma once
#include <string>

#include "game/core/ReadJsonField.h"

namespace game {

// Which creature levels random spawns produce once MaxGameItemLevelReached is
// the best level reached. Both lists are comma-separated decimal texts of equal
// length; the board converts them and reports a row whose lists differ.
struct RandomGameItemGenerationEntryDto {
    int MaxGameItemLevelReached = 0;
    std::string LevelsToGenerate;
    std::string Weights;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const RandomGameItemGenerationEntryDto& v) {
    j = BasicJsonType::object();
    j["MaxGameItemLevelReached"] = v.MaxGameItemLevelReached;
    j["LevelsToGenerate"] = v.LevelsToGenerate;
    j["Weights"] = v.Weights;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, RandomGameItemGenerationEntryDto& v) {
    ReadJsonField(j, "MaxGameItemLevelReached", v.MaxGameItemLevelReached);
    ReadJsonField(j, "LevelsToGenerate", v.LevelsToGenerate);
    ReadJsonField(j, "Weights", v.Weights);
}

}  // namespace game
