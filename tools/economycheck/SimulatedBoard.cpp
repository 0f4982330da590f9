/*
 * Keeps the creatures and turns time into income, free boxes and merges. Money flows from Fly
 * through the attached player, while Place and Remove adjust the player's income rate along with
 * the creature list, so the two stay in step. A spawn request goes through the cell check and then
 * either lands, waits in the queue or is dropped. SetPlayer must come before creatures are placed,
 * since without a player no income is registered and flying, merging and selling do nothing.
 */
#include "tools/economycheck/SimulatedBoard.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "game/common/VelkStaticHelpers.h"
#include "tools/economycheck/SimulatedCreature.h"

namespace tools {

namespace {

constexpr double IncomePoint = 0.49;
constexpr int MinSecondsBetweenSpawns = 12;
constexpr int MaxSecondsBetweenSpawns = 27;
// Index 0, 1 or 2 means one, two or three boxes, hence the added 1 where it is used.
const int BoxCountWeights[] = {85, 12, 3};

// One piece that std::stoi rejects discards the whole list, so callers see an empty vector rather
// than levels and weights shifted against each other.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        try {
            values.push_back(std::stoi(piece));
        } catch (const std::exception&) {
            return {};
        }
    }
    return values;
}

}  // namespace

SimulatedBoard::SimulatedBoard(const game::ConfigsManager& configs, engine::Random& random)
    : _configs(configs), _random(random) {}

int SimulatedBoard::AvailableCells(int playerLevel) { return std::clamp(playerLevel + 3, 4, 13) + 2; }

bool SimulatedBoard::HasFreeSpace() const {
    return static_cast<int>(_creatures.size()) < AvailableCells(_player ? _player->PlayerLevel() : 1);
}

// The tier is only carried along in the queue; placing a creature uses the level alone. With a
// full board and no queueing, the request is dropped.
void SimulatedBoard::SpawnNewGameItemByLevel(int level, game::LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace) {
    if (HasFreeSpace()) {
        Place(level);
    } else if (addToQueueIfNoFreeSpace) {
        _queue.emplace_back(level, lootBoxTier);
    }
}

// One roll sets the level of the whole batch, one above a normal free box. At most 50 boxes are
// handed out, and those without a cell wait in the queue.
void SimulatedBoard::SpawnBonusLootBoxes(int count) {
    int level = RandomSpawnLevel() + 1;
    for (int i = 0; i < std::min(count, 50); ++i) SpawnNewGameItemByLevel(level, game::LootBoxTier::Tier3, true);
}

// Does not check for space, so callers must do so or have just freed a cell. A level without a
// configuration row adds nothing.
void SimulatedBoard::Place(int level) {
    const game::GameItemDto* row = _configs.GetGameItemConfigByLevel(level);
    if (!row) return;
    Creature creature;
    creature.Level = level;
    creature.Earnings = row->Earnings;
    creature.Speed = row->Speed;
    // Speed is in laps per second, so earnings per lap times speed gives income per second. It is
    // stored so that Remove subtracts exactly what was added here.
    creature.BaseIncomePerSecond = game::BigInt::MultiplyBigInt(row->Earnings, row->Speed);
    // A new flier joins the route at a random point.
    creature.Lap = _random.Value();
    if (creature.Lap >= 1) creature.Lap = 0;
    _creatures.push_back(creature);
    if (_player) _player->AddIncome(creature.BaseIncomePerSecond);
}

void SimulatedBoard::Remove(std::size_t index) {
    if (_player) _player->RemoveIncome(_creatures[index].BaseIncomePerSecond);
    _creatures.erase(_creatures.begin() + static_cast<std::ptrdiff_t>(index));
}

// Adding 0.51 moves the income point onto a whole number, so the difference of the floors counts
// the passes. From 0.40 a move of 1.20 ends at 1.60: floor(2.11) - floor(0.91) = 2, for the passes
// at 0.49 and 1.49. The lap is then cut back to 0.60.
void SimulatedBoard::Fly(double seconds) {
    if (!_player) return;
    const double speedFactor = _player->GetFullSpeedMultiplier();
    for (auto& creature : _creatures) {
        double before = creature.Lap;
        creature.Lap += seconds * creature.Speed * speedFactor;
        // A coarse step may cover several laps; each pass of the income point pays once.
        auto passes = static_cast<int>(std::floor(creature.Lap + (1 - IncomePoint)) -
                                       std::floor(before + (1 - IncomePoint)));
        creature.Lap -= std::floor(creature.Lap);
        if (passes <= 0) continue;
        game::BigInt paid = creature.Earnings;
        if (passes > 1) paid.Multiply(passes);
        _player->AddMoney(paid);
    }
}

// Level 1 is the fallback when the row is missing or its lists do not match. A single listed level
// is returned before the weights are read, so they may be blank.
int SimulatedBoard::RandomSpawnLevel() {
    int best = _player ? _player->MaxGameItemLevelReached() : 1;
    const auto* row = _configs.GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(best);
    if (!row) return 1;
    auto levels = SplitInts(row->LevelsToGenerate);
    if (levels.size() == 1) return levels[0];
    auto weights = SplitInts(row->Weights);
    if (levels.empty() || weights.size() != levels.size()) return 1;
    return levels[static_cast<std::size_t>(game::VelkStaticHelpers::GetRandomWeightedIndex(weights, _random))];
}

bool SimulatedBoard::UpdateFreeSpawns(double seconds) {
    _secondsToNextSpawn -= seconds;
    if (_secondsToNextSpawn > 0) return false;
    if (HasFreeSpace()) {
        int level = RandomSpawnLevel();
        int count = 1 + game::VelkStaticHelpers::GetRandomWeightedIndex(BoxCountWeights, _random);
        // Space is checked again for each box, so a batch of three with two cells left places two;
        // the rest are not queued.
        for (int i = 0; i < count && HasFreeSpace(); ++i) {
            Place(level);
            ++_freeBoxes;
        }
    }
    // The timer restarts even when the board was full, so missed boxes do not pile up.
    _secondsToNextSpawn = _random.Range(MinSecondsBetweenSpawns, MaxSecondsBetweenSpawns + 1);
    return true;
}

bool SimulatedBoard::MergeOnePair() {
    const int topLevel = static_cast<int>(_configs.GetGameItemsDto().GameItems.size());
    // The lowest pair first: it frees a cell soonest and keeps the ladder tidy.
    int bestPairLevel = 0;
    std::size_t first = 0, second = 0;
    for (std::size_t i = 0; i < _creatures.size(); ++i) {
        for (std::size_t j = i + 1; j < _creatures.size(); ++j) {
            int level = _creatures[i].Level;
            // Creatures of the highest configured level have nothing to merge into, so they are
            // passed over.
            if (level != _creatures[j].Level || level >= topLevel) continue;
            if (bestPairLevel == 0 || level < bestPairLevel) {
                bestPairLevel = level;
                first = i;
                second = j;
            }
        }
    }
    if (bestPairLevel == 0 || !_player) return false;
    // The later index goes first: erasing it leaves the earlier one valid, while the other order
    // would shift the second creature down by one.
    Remove(second);
    Remove(first);
    int newLevel = bestPairLevel + 1;
    Place(newLevel);
    if (const auto* row = _configs.GetGameItemConfigByLevel(newLevel)) _player->AddExperience(row->ExperienceForMerging);
    SimulatedCreature item(newLevel);
    _player->GameItemMerged(item, newLevel);
    ++_merges;
    return true;
}

// Checks only that the board is full, so the caller should try MergeOnePair first. The refund is
// 1% of the creature's current price, and it is worked out before Remove invalidates the iterator.
bool SimulatedBoard::SellWeakestIfStuck() {
    if (HasFreeSpace() || _creatures.empty() || !_player) return false;
    auto weakest = std::min_element(_creatures.begin(), _creatures.end(),
                                    [](const Creature& a, const Creature& b) { return a.Level < b.Level; });
    game::BigInt refund = _player->GetCurrentGameItemPriceForLevel(weakest->Level);
    refund.Multiply(0.01f);
    _player->AddMoney(refund);
    Remove(static_cast<std::size_t>(weakest - _creatures.begin()));
    ++_sold;
    return true;
}

// Oldest boxes go first. The entry is copied before the pop, and the loop has already found a
// cell, so requeueing is switched off.
void SimulatedBoard::SpawnQueued() {
    while (!_queue.empty() && HasFreeSpace()) {
        auto [level, tier] = _queue.front();
        _queue.pop_front();
        SpawnNewGameItemByLevel(level, tier, false);
    }
}

}  // namespace tools
