#pragma once

namespace game {

// The economy hands creatures through to the tutorial and the quests without
// looking inside; the simulation has no board, so a creature is only a level.
class GameItem {
public:
    int Level = 0;
};

}  // namespace game
