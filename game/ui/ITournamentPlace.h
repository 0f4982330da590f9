#pragma once

namespace game {

// The player's place in the weekly tournament, for the main screen; the
// tournament implements it.
class ITournamentPlace {
public:
    virtual ~ITournamentPlace() = default;
    virtual bool IsTournamentInitialized() const = 0;
    // 0 while the player has no place yet.
    virtual int GetPlayerPlace() const = 0;
};

}  // namespace game
