#pragma once

namespace game {

// A creature as the economy and the tutorial see it. The economy only passes
// creatures through (to the tutorial, the quests and its own merge event) and
// reads nothing but the level, so it owns this small face and the board's
// creature implements it; the economy never depends on the board.
class IGameItemInfo {
public:
    virtual ~IGameItemInfo() = default;
    virtual int GetLevel() const = 0;
};

}  // namespace game
