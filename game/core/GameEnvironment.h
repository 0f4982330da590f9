#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// World identifier; stored by name in the save file.
enum class GameEnvironment : int {
    Dragons = 0,
    Monsters = 1,
    BabyDragons = 2,
    DragonsEvent = 3,
};

JSON_ENUM_BY_NAME(GameEnvironment, {
    {GameEnvironment::Dragons, "Dragons"},
    {GameEnvironment::Monsters, "Monsters"},
    {GameEnvironment::BabyDragons, "BabyDragons"},
    {GameEnvironment::DragonsEvent, "DragonsEvent"}})

}  // namespace game
