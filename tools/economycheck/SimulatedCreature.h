#pragma once
#include "game/economy/IGameItemInfo.h"

namespace tools {

// The simulation has no board: a creature is only its level, enough for the
// economy, which hands creatures through without looking inside.
class SimulatedCreature final : public game::IGameItemInfo {
public:
    explicit SimulatedCreature(int level) : _level(level) {}
    int GetLevel() const override { return _level; }

private:
    int _level;
};

}  // namespace tools
