#pragma once
#include <cstdint>
#include <string>

#include "game/core/GameEnvironment.h"

namespace tools {

struct SimulationOptions {
    // The folder holding the world's "GameItems.json" and "Balance.json".
    std::string ContentFolder;
    game::GameEnvironment World = game::GameEnvironment::Dragons;
    double MaxHours = 24 * 7;
    // Stop once this creature level has been reached (0: run for MaxHours).
    int StopAtCreatureLevel = 30;
    std::uint64_t Seed = 1;
    // Buy only creatures at most this many levels below the best level the shop
    // sells for money; cheaper ones would clog the board (a negative value buys anything).
    int BuyLevelsBelowTop = 2;
    // Exchange money for tier-2 currency and buy the next upgrade once it costs
    // at most this share of the money held (0 switches upgrades off).
    double UpgradeBudgetShare = 0.05;
    // Sessions: play this many minutes, then close the game for AwayHours and
    // collect the offline earnings on return (0: play without a break).
    double SessionMinutes = 0;
    double AwayHours = 0;
};

}  // namespace tools
