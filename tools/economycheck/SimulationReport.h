#pragma once
#include <string>
#include <vector>

namespace tools {

struct SimulationReport {
    struct Milestone {
        int CreatureLevel = 0;
        double Seconds = 0;
        int PlayerLevel = 0;
        std::string Money;
        std::string Income;  // per second, with the factors
    };

    bool Loaded = false;
    double FirstMergeSeconds = -1;
    // One row per new best creature level, in the order reached.
    std::vector<Milestone> NewBestLevels;
    double SecondsSimulated = 0;  // wall-clock time, absences included
    double SecondsPlayed = 0;
    int Sessions = 1;
    std::string OfflineEarningsPaid = "0";
    int BestCreatureLevel = 0;
    int PlayerLevel = 0;
    std::string Money;
    std::string Income;
    int HardCurrency = 0;
    int Purchases = 0;
    int FreeBoxes = 0;
    int Merges = 0;
    int Sold = 0;
    int IncomeUpgradeLevel = 0;
    int DiscountUpgradeLevel = 0;

    // Seconds until the creature level was first reached; negative if never.
    double SecondsToReach(int creatureLevel) const {
        for (const auto& m : NewBestLevels)
            if (m.CreatureLevel >= creatureLevel) return m.Seconds;
        return -1;
    }
    const Milestone* MilestoneFor(int creatureLevel) const {
        for (const auto& m : NewBestLevels)
            if (m.CreatureLevel >= creatureLevel) return &m;
        return nullptr;
    }
};

}  // namespace tools
