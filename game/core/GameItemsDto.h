#pragma once
#include <vector>

#include "game/core/GameItemDto.h"
#include "game/core/ReadJsonField.h"

namespace game {

// Root record of "GameItems.json": one row per creature level, row i is level i + 1.
struct GameItemsDto {
    std::vector<GameItemDto> GameItems;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameItemsDto& v) {
    j = BasicJsonType::object();
    j["GameItems"] = v.GameItems;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameItemsDto& v) {
    ReadJsonField(j, "GameItems", v.GameItems);
}

}  // namespace game
