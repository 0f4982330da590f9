/*
 * Stands in for the board, screens, windows, bots and skin catalogue that the economy controller
 * talks to. The fakes hold no game logic: they store the arguments they receive in public fields
 * and answer queries from values a test sets. Spawns, warnings and window openings also add a
 * journal line, so their order can be checked; the remaining calls are visible only in the fields.
 */
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/economy/IBoardService.h"
#include "game/economy/IEventBots.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/IGameItemWindows.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/ISkinsCatalog.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/testing/RecordingAudio.h"

namespace game::testing {

// The economy only passes creatures through; the board's real creature is not needed here.
class FakeGameItem final : public IGameItemInfo {
public:
    // Explicit, so a bare number isn't silently taken for a creature. Level stays writable, and
    // GetLevel reports its current value.
    explicit FakeGameItem(int level) : Level(level) {}
    int Level;
    int GetLevel() const override { return Level; }
};

// Every collaborator writes into one journal, so a test can assert the order
// of calls across them (and against the controller's events).
using Journal = std::vector<std::string>;

// The defaulted comparison checks all three fields, which lets a test compare a whole list of
// spawns with an expected one. Field order matters, because FakeBoard fills this by position.
struct SpawnCall {
    int Level;
    LootBoxTier Tier;
    bool Queue;
    bool operator==(const SpawnCall&) const = default;
};

class FakeBoard final : public IBoardService {
public:
    explicit FakeBoard(Journal& journal) : _journal(journal) {}
    // Set by the test and independent of Spawns: the board doesn't fill up by itself, however many
    // creatures are spawned.
    bool FreeSpace = true;
    std::vector<SpawnCall> Spawns;
    std::vector<int> BackgroundSkinsBought, PlatformSkinsBought, BonusBoxes;

    bool HasFreeSpace() const override { return FreeSpace; }
    void SpawnNewGameItemByLevel(int level, LootBoxTier tier, bool queue) override {
        Spawns.push_back({level, tier, queue});
        // The tier is written as its number, so level 3 with tier value 1, queued, gives "spawn 3
        // tier1 queued".
        _journal.push_back(fmt::format("spawn {} tier{} {}", level, static_cast<int>(tier), queue ? "queued" : "now"));
    }
    void SpawnBonusLootBoxes(int count) override { BonusBoxes.push_back(count); }
    void AddBackgroundSkinToBoughtList(int id) override { BackgroundSkinsBought.push_back(id); }
    void AddPlatformSkinToBoughtList(int id) override { PlatformSkinsBought.push_back(id); }

private:
    Journal& _journal;
};

class FakeMainScreen final : public IMainScreen {
public:
    explicit FakeMainScreen(Journal& journal) : _journal(journal) {}
    std::vector<WarningMessages> Warnings;
    int HardCurrencyAnimations = 0;
    // The text argument is dropped, so tests can check which warning appeared but not its wording.
    void ShowWarningMessage(WarningMessages warning, const std::string&) override {
        Warnings.push_back(warning);
        _journal.push_back(fmt::format("warning {}", EnumName(warning)));
    }
    void AnimateHardCurrencyReceivedDefault() override { ++HardCurrencyAnimations; }

private:
    Journal& _journal;
};

class FakeWindows final : public IGameItemWindows {
public:
    explicit FakeWindows(Journal& journal) : _journal(journal) {}
    // Keeps both callbacks so that a test can play the user's answer later by calling one of them.
    // Nothing is answered automatically, so an offer stays open until then.
    struct Offer {
        int Level;
        int Count;
        UpgradeSuccessCallback Success;
        UpgradeFailedCallback Failed;
    };
    std::vector<int> NewMaxLevelWindows;
    std::vector<Offer> Offers;
    void OpenNewMaxLevelGameItemWindow(int level) override {
        NewMaxLevelWindows.push_back(level);
        _journal.push_back(fmt::format("new creature window {}", level));
    }
    void OpenFreeGameItemUpgradeWindow(int level, int count, UpgradeSuccessCallback success,
                                       UpgradeFailedCallback failed) override {
        // The callbacks are by-value parameters, so moving them hands them to the stored offer
        // without a copy. Adding an offer can relocate earlier ones, so don't hold a reference to
        // an element across this call.
        Offers.push_back({level, count, std::move(success), std::move(failed)});
        _journal.push_back(fmt::format("upgrade offer {} x{}", level, count));
    }

private:
    Journal& _journal;
};

class FakeEventBots final : public IEventBots {
public:
    std::vector<std::pair<std::string, bool>> Scores;
    // The amount is kept as text, so large values compare exactly and read well in a failed
    // assertion.
    void AddScoresToBots(const BigInt& scores, bool needSave) override { Scores.emplace_back(scores.ToString(), needSave); }
};

class FakeSkins final : public ISkinsCatalog {
public:
    // Keyed by world and id together, so the same id can have a different price in each world.
    // Both maps start empty, so skins are unknown until a test adds them.
    std::map<std::pair<GameEnvironment, int>, int> Backgrounds, Platforms;
    std::optional<int> FindBackgroundSkinPrice(GameEnvironment world, int id) const override {
        auto it = Backgrounds.find({world, id});
        // An unknown skin gives an empty optional, which stays distinct from a skin priced at 0.
        // The explicit optional is needed because nullopt and a plain int have no common type for
        // the conditional.
        return it == Backgrounds.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<int> FindPlatformSkinPrice(GameEnvironment world, int id) const override {
        auto it = Platforms.find({world, id});
        return it == Platforms.end() ? std::nullopt : std::optional<int>(it->second);
    }
};

}  // namespace game::testing
