// economycheck: how fast does a steady player progress through a world?
//
//   economycheck [--world dragons|monsters|babydragons|all] [--hours H] [--stop-at LEVEL]
//                [--seed N] [--no-upgrades] [--content DIR] [--sessions MINUTES AWAY_HOURS]
//                [--buy-below-top N]
//
// Prints, per world, the time to every new best creature level with the player
// level, money and income at that moment, then a summary.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "tools/economycheck/EconomySimulation.h"

namespace {

// The name serves as the --world value, the content subfolder and the report heading, so renaming
// one changes all three.
struct WorldFolder {
    const char* name;
    game::GameEnvironment world;
};

// With "all", the worlds run in this order.
const WorldFolder Worlds[] = {{"dragons", game::GameEnvironment::Dragons},
                              {"monsters", game::GameEnvironment::Monsters},
                              {"babydragons", game::GameEnvironment::BabyDragons}};

// Fractions of a second are cut off, and the day part appears only from 24 hours on. For example,
// 93784 seconds gives "1d 02:03:04".
std::string Duration(double seconds) {
    auto total = static_cast<long long>(seconds);
    long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    if (days > 0) return fmt::format("{}d {:02}:{:02}:{:02}", days, hours, minutes, secs);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

// Returns the exit code for bad arguments, so main can print the help and leave in one statement.
int Usage() {
    std::fprintf(stderr,
                 "usage: economycheck [--world dragons|monsters|babydragons|all] [--hours H] [--stop-at LEVEL]\n"
                 "                    [--seed N] [--no-upgrades] [--content DIR] [--sessions MINUTES AWAY_HOURS]\n"
                 "                    [--buy-below-top N]\n");
    return 2;
}

}  // namespace

// Exit codes: 0 when the chosen worlds were simulated, 1 when a configuration did not load, 2 for
// an unknown option or world name.
int main(int argc, char** argv) {
    std::string worldName = "all";
    // This is the parent of the world folders; --content replaces it, and the world name is still
    // appended.
    std::string contentRoot = std::string(PROJECT_SOURCE_ROOT) + "/content";
    tools::SimulationOptions base;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves the loop index past it, so a value is not parsed again
        // as an option. After the last argument it gives empty text instead of reading beyond
        // argv.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--world") worldName = value();
        else if (arg == "--hours") base.MaxHours = std::atof(value().c_str());
        else if (arg == "--stop-at") base.StopAtCreatureLevel = std::atoi(value().c_str());
        else if (arg == "--seed") base.Seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (arg == "--no-upgrades") base.UpgradeBudgetShare = 0;
        else if (arg == "--buy-below-top") base.BuyLevelsBelowTop = std::atoi(value().c_str());
        else if (arg == "--content") contentRoot = value();
        else if (arg == "--sessions") {
            // Two separate statements fix the order in which the arguments are consumed: minutes
            // first, then hours away.
            base.SessionMinutes = std::atof(value().c_str());
            base.AwayHours = std::atof(value().c_str());
        }
        else return Usage();
    }

    bool any = false;
    for (const auto& w : Worlds) {
        if (worldName != "all" && worldName != w.name) continue;
        any = true;
        // A fresh copy per world keeps the command-line settings, including the seed, the same for
        // all of them while the world and folder change.
        auto options = base;
        options.World = w.world;
        options.ContentFolder = contentRoot + "/" + w.name;
        auto report = tools::EconomySimulation::Run(options);
        // The first world that fails to load ends the run; reports already printed for earlier
        // worlds stand.
        if (!report.Loaded) {
            std::fprintf(stderr, "%s: the configuration in %s did not load\n", w.name, options.ContentFolder.c_str());
            return 1;
        }
        fmt::print("== {} ({})\n", w.name, options.ContentFolder);
        fmt::print("first merge after {}\n", Duration(report.FirstMergeSeconds));
        fmt::print("{:>6}  {:>12}  {:>6}  {:>10}  {:>10}\n", "level", "reached at", "player", "money", "income/s");
        for (const auto& m : report.NewBestLevels) {
            // The trailing mark makes level 5 and the multiples of 10 easy to find in a long
            // table; the first four of these are the levels in the summary below.
            fmt::print("{:>6}  {:>12}  {:>6}  {:>10}  {:>10}{}\n", m.CreatureLevel, Duration(m.Seconds), m.PlayerLevel,
                       m.Money, m.Income,
                       (m.CreatureLevel == 5 || m.CreatureLevel % 10 == 0) ? "  <" : "");
        }
        // SecondsToReach is negative for a level never reached, which is shown as a dash. It takes
        // the first milestone at or above the level, so if the best creature went from 9 straight
        // to 11, level 10 would show the time of 11.
        fmt::print("summary: levels 5 / 10 / 20 / 30 at {} / {} / {} / {}\n",
                   report.SecondsToReach(5) < 0 ? "-" : Duration(report.SecondsToReach(5)),
                   report.SecondsToReach(10) < 0 ? "-" : Duration(report.SecondsToReach(10)),
                   report.SecondsToReach(20) < 0 ? "-" : Duration(report.SecondsToReach(20)),
                   report.SecondsToReach(30) < 0 ? "-" : Duration(report.SecondsToReach(30)));
        // The count starts at 1, so this line is left out for a run without breaks.
        if (report.Sessions > 1) {
            fmt::print("sessions: {} of {} min with {} h away; played {}; offline earnings paid {}\n", report.Sessions,
                       options.SessionMinutes, options.AwayHours, Duration(report.SecondsPlayed),
                       report.OfflineEarningsPaid);
        }
        // This time includes absences, unlike the played time in the sessions line, so the two
        // differ once the game has been closed between sessions.
        fmt::print("after {}: best creature {}, player level {}, money {}, income {}/s, hard currency {}, "
                   "upgrades income {} / discount {}, {} bought, {} free boxes, {} merges, {} sold\n\n",
                   Duration(report.SecondsSimulated), report.BestCreatureLevel, report.PlayerLevel, report.Money,
                   report.Income, report.HardCurrency, report.IncomeUpgradeLevel, report.DiscountUpgradeLevel,
                   report.Purchases, report.FreeBoxes, report.Merges, report.Sold);
    }
    // A world name that matches no entry leaves the flag false, so a misspelling gives the usage
    // text instead of an empty success.
    return any ? 0 : Usage();
}
