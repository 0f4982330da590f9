#pragma once

namespace game {

// Whether the game loop has finished loading the world (save read, every
// loader run). The game manager implements it; services that must not act on
// a half-loaded world wait for it.
class IGameLoadState {
public:
    virtual ~IGameLoadState() = default;
    virtual bool IsGameLoaded() const = 0;
};

}  // namespace game
