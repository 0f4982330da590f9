#pragma once

namespace game {

// Whether the game loop has handed the save to every loader. Steps are only
// started once it has: a handler that pointed at the board before the board
// was loaded would frame empty cells. The game loop (above the tutorial)
// implements it.
class IGameLoadState {
public:
    virtual ~IGameLoadState() = default;
    virtual bool IsGameLoaded() const = 0;
};

}  // namespace game
