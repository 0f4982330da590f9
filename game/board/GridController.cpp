/*
 * Runs the board as three flows around one shared list of cells. Construct stores the wiring and
 * subscribes to the save, commit, clear and level-up events, so it has to come before loading and
 * updating. LoadGameData then applies the skins, sizes the grid, puts the creatures back cell by
 * cell and reads what is still owed. InternalUpdate does the recurring work: it drops surplus
 * cells, checks the free-box timer and moves waiting boxes onto free cells. New and restored
 * creatures alike are placed by SetNewGameItemOnFreePlatform. On a save, cells and skins go into
 * the save entry, and the owed lists go into the side file.
 */
#include "game/board/GridController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardServices.h"
#include "game/board/GameItem.h"
#include "game/board/IBoardTutorial.h"
#include "game/board/IncomeTriggerHandler.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/ResourcesManager.h"
#include "game/board/SplineWalker.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/SaveCommit.h"
#include "game/persistence/SaveManager.h"
#include "game/visuals/AtlasManager.h"
#include "game/visuals/BackgroundSkins.h"
#include "game/visuals/PlatformsSkins.h"

namespace game {

namespace {

// Decimal integers of a comma-separated text; a piece that is not one makes the whole list empty.
std::vector<int> ParseIntList(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    // The test is <= so that a piece after a final comma is looked at too: "1,2," has an empty
    // third piece and gives an empty list, as does an empty text.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + start, end - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must use up the whole piece: "7x" stops early and a value too large for int
        // sets ec, so both void the list. "3, 5" passes, because the spaces around a piece were
        // cut off before.
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return {};
        values.push_back(value);
        start = end + 1;
    }
    return values;
}

}  // namespace

// With no resources or no configured levels there is nothing to compare with, and the level passes
// unchanged. Otherwise it is pulled to the nearer end: with 30 levels, 42 becomes 30 and 0 becomes
// 1. `where` only names the source in the log line.
int GridController::ConfiguredLevel(int level, std::string_view where) const {
    const int count = _services.Resources ? _services.Resources->GameItemLevelsCount() : 0;
    if (count < 1 || (level >= 1 && level <= count)) return level;
    const int clamped = std::clamp(level, 1, count);
    engine::Log::Error(fmt::format("Loaded GameItem level ({}) of {} is outside the configured levels 1..{}; it is set "
                                   "to {}.",
                                   level, where, count, clamped));
    return clamped;
}

GridController::GridController(BoardServices& services) : _services(services) {}

void GridController::Construct(Wiring wiring) {
    _wiring = std::move(wiring);
    // Must follow the move of the wiring, because Now() asks the wired clock. The first free box
    // is therefore timed from here.
    _lastSpawnTime = Now();
    if (!_wiring.SaveFolder.empty()) _sideFile.emplace(_wiring.SaveFolder, _wiring.FileSystem, _wiring.Clock);
    if (_wiring.Saves) {
        _saveSubscription = _wiring.Saves->OnNeedToSave.Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); });
        _commitSubscription = _wiring.Saves->OnCommit.Subscribe([this](SaveCommit& commit) { StageSideFile(commit); });
        _progressClearedSubscription = _wiring.Saves->OnProgressCleared.Subscribe(
            [this](std::optional<GameEnvironment> world) { ProgressCleared(world); });
    }
    if (_services.Player)
        _levelUpSubscription = _services.Player->OnLevelUp.Subscribe([this](int level) { PlayerLevelUp(level); });
    _currentSecondsBetweenSpawns = GenerateTimeUntilNextSpawn();
}

// The subscribed callbacks capture `this`, so they are dropped before the controller goes away.
// The flag makes a late UpdateCells stop with a log line instead of touching cells.
void GridController::OnDestroy() {
    _destroyed = true;
    _saveSubscription.Reset();
    _commitSubscription.Reset();
    _levelUpSubscription.Reset();
    _progressClearedSubscription.Reset();
    _cashOutSubscriptions.clear();
}

// Without a clock every reading is the same default time, so the free-box timer does not advance
// by itself.
engine::DateTimeOffset GridController::Now() const {
    return _wiring.Clock ? _wiring.Clock->UtcNow() : engine::DateTimeOffset();
}

// ---- Cells ----

int GridController::GetAvailablePlatformsCount() const {
    // Player level 1 gives 4 + 2 = 6 cells, level 5 gives 8 + 2 = 10, and from level 10 on the
    // count stays at 13 + 2 = 15.
    const int level = _services.Player ? _services.Player->PlayerLevel() : 1;
    return std::clamp(level + 3, 4, 13) + 2;
}

bool GridController::HasFreeSpace() const {
    return std::any_of(ParkingPlatforms.begin(), ParkingPlatforms.end(),
                       [](const ParkingPlatform* p) { return p && p->IsFree(); });
}

// The skin is applied after the cells are updated, so that cells just created get the current look
// as well.
void GridController::RefreshCellsCountStatus() {
    _desiredCellsCount = GetAvailablePlatformsCount();
    UpdateCells();
    UpdatePlatformsSkin();
}

void GridController::PlayerLevelUp(int) { RefreshCellsCountStatus(); }

void GridController::UpdateCells() {
    if (_destroyed || !GetGameObject()) {
        engine::Log::Error(
            "GridController seems to have been destoyed before trying to use it. It is OK if the message is in the "
            "Editor. Check it if you see it in build.");
        return;
    }
    // Indexes must go upwards without gaps: a missing cell is appended to the end of the list, so
    // its index matches its place only when all cells before it exist.
    for (int i = 0; i < _desiredCellsCount; ++i) SetUpParkingPlatform(i);
    DestroyExcessParkingPlatforms();
    UpdatePositionsOfChildren();
}

// Reuses the cell at this index or has the factory make a new one. If there is no factory, or it
// returns null, the list stays as it was, which is why PopulatePlatformsFromSaveData checks the
// size again afterwards.
void GridController::SetUpParkingPlatform(int index) {
    ParkingPlatform* platform = nullptr;
    if (index < static_cast<int>(ParkingPlatforms.size())) {
        platform = ParkingPlatforms[index];
    } else if (_wiring.Platforms) {
        platform = _wiring.Platforms(*GetTransform());
        if (!platform) return;
        platform->GetTransform()->SetParent(GetTransform(), false);
        ParkingPlatforms.push_back(platform);
    }
    if (!platform) return;
    platform->GetGameObject()->SetName("ParkingPlatform_" + std::to_string(index));
    platform->GetGameObject()->SetActive(true);
}

// Removes free cells from the end and steps over occupied ones, so no creature loses its place.
// The list can therefore stay longer than wanted until cells become free, and InternalUpdate tries
// again on each call. With 8 cells, 6 wanted and the last one occupied, indexes 6 and 5 go and the
// old index 7 moves to 5. The wanted count is 0 until RefreshCellsCountStatus has run, so before
// that every free cell counts as surplus.
void GridController::DestroyExcessParkingPlatforms() {
    int excess = static_cast<int>(ParkingPlatforms.size()) - _desiredCellsCount;
    if (excess <= 0) return;
    for (int i = static_cast<int>(ParkingPlatforms.size()) - 1; i >= 0 && excess > 0; --i) {
        ParkingPlatform* platform = ParkingPlatforms[i];
        if (platform && !platform->IsFree()) continue;
        engine::Log::Info(fmt::format("Destroying excess platform with index({})", i));
        // The cell leaves the list before it is destroyed, so the list never holds a pointer to a
        // dead cell. Erasing at i moves only later entries, which the downward loop has already
        // visited.
        ParkingPlatforms.erase(ParkingPlatforms.begin() + i);
        if (platform) GetScene()->DestroyImmediate(platform->GetGameObject());
        --excess;
        UpdatePositionsOfChildren();
    }
}

// Lays the cells out in rows of three, centred on the grid offset, with row 0 at the top. It
// depends on the list size alone, so it has to run again after each cell added or removed.
void GridController::UpdatePositionsOfChildren() {
    const int n = static_cast<int>(ParkingPlatforms.size());
    const int c = _columns;
    if (n == 0) return;
    const int lastRow = (n - 1) / c;
    const int r = n % c;
    const float centre = static_cast<float>(c - 1) / 2.0f;
    for (int i = 0; i < n; ++i) {
        ParkingPlatform* platform = ParkingPlatforms[i];
        if (!platform) continue;
        const int column = i % c;
        const int row = i / c;
        // Centres an incomplete last row. With 8 cells r is 2, so cells 6 and 7 shift by half a
        // column and land at x = -1.025 and 1.025 for a spacing of 2.05 and no offset. A full last
        // row has r = 0 and does not shift.
        const float shift = r > 0 && i >= n - r ? static_cast<float>(c - r) / 2.0f : 0.0f;
        engine::Transform& t = *platform->GetTransform();
        const float x = (shift + static_cast<float>(column) - centre) * GridSpacingX + GridOffsetX;
        // With 8 cells lastRow is 2, so rows 0, 1 and 2 get y = 2.05, 0 and -2.05 with the default
        // spacing and offset.
        const float y = GridOffsetY + GridSpacingY * (static_cast<float>(lastRow) / 2.0f - static_cast<float>(row));
        t.SetLocalPosition({x, y, t.LocalPosition().z});
    }
}

std::vector<GameItem*> GridController::GameItems() const {
    std::vector<GameItem*> items;
    for (const ParkingPlatform* platform : ParkingPlatforms) {
        if (platform && platform->ParkedItem()) items.push_back(platform->ParkedItem());
    }
    return items;
}

// ---- Save and load ----

void GridController::LoadGameData(GameSaveDtoV2& save) {
    // The save manager is asked for this world's entry first; if it is missing or finds none, the
    // list in the save is searched by world.
    PlayerInfoSaveEntryDtoV2* entry =
        _wiring.Saves ? _wiring.Saves->GetCurrentGameEnvironmentDtoFromSaveFile(save) : nullptr;
    if (!entry) {
        for (auto& candidate : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
            if (candidate.GameEnvironment == _wiring.World) {
                entry = &candidate;
                break;
            }
        }
    }
    // Without an entry for this world the board just gets its empty cells; the side file is not
    // read either.
    if (!entry) {
        RefreshCellsCountStatus();
        return;
    }
    const int saved = static_cast<int>(entry->PlatformInfoDtos.size());
    // A different count is only reported. Extra saved cells are created while the creatures are
    // put back, so that creatures on them are kept.
    if (saved != GetAvailablePlatformsCount())
        engine::Log::Warning(fmt::format("Saved platforms count ({}) differs from the available platforms count ({}).",
                                         saved, GetAvailablePlatformsCount()));
    // Skins come first, because the refresh below dresses the cells with the skin id set here.
    LoadSkins(*entry);
    RefreshCellsCountStatus();
    PopulatePlatformsFromSaveData(*entry);
    // The second refresh handles cells that the restore added beyond the allowed count: free ones
    // are removed, and occupied ones stay and get the skin.
    RefreshCellsCountStatus();

    if (_sideFile) {
        // What was owed when the save just loaded was written, not what a later, unfinished save staged.
        const auto onDisk = _wiring.Saves ? _wiring.Saves->SaveTimeOnDisk() : std::optional(save.SaveTime);
        const BoardSideFile::WorldEntry owed = _sideFile->Read(_wiring.World, onDisk);
        // Waiting boxes only join the queue here, and InternalUpdate places them later. The paid
        // creatures below are spawned directly, so they take free cells ahead of these boxes and
        // go to the end of the queue only when the board is full.
        for (const QueuedLootBox& box : owed.LootBoxes)
            _lootBoxesToSpawnWhenAbleByLevel.push_back({ConfiguredLevel(box.Level, "a waiting loot box"), box.Tier});
        // Paid for while the upgrade offer was open and never settled: delivered as a declined offer delivers.
        // The side file keeps them until the next save, which then holds the creatures instead.
        for (int level : owed.PendingPurchases)
            SpawnGameItem(ConfiguredLevel(level, "a creature paid for during the upgrade offer"), LootBoxTier::Tier2, true);
    }
}

// The position in the saved list is the cell index, so each creature returns to the cell it was
// saved on. Cells missing at that index are created on the way.
void GridController::PopulatePlatformsFromSaveData(const PlayerInfoSaveEntryDtoV2& entry) {
    for (int i = 0; i < static_cast<int>(entry.PlatformInfoDtos.size()); ++i) {
        if (i >= static_cast<int>(ParkingPlatforms.size())) {
            SetUpParkingPlatform(i);
            if (i >= static_cast<int>(ParkingPlatforms.size())) {
                engine::Log::Error(
                    "Something went wrong when trying to add more platforms from save file that should be available "
                    "to user based on his level.");
                continue;
            }
        }
        const auto& saved = entry.PlatformInfoDtos[i].ParkedItem;
        if (!saved) continue;
        ParkingPlatform* platform = ParkingPlatforms[i];
        if (!platform->IsFree()) {
            engine::Log::Error(fmt::format("Trying to spawn GameItem at platform ({}) but it's not free.", i));
            return;
        }
        const int level = ConfiguredLevel(saved->Level, fmt::format("the saved platform ({})", i));
        GameItem* item = _services.Resources ? _services.Resources->GenerateGameItemWithLevel(level, !saved->IsFlying)
                                             : nullptr;
        if (!item) {
            engine::Log::Error("gameItem == null");
            continue;
        }
        // Naming the cell skips both the random choice and the NewGameItemCollected call, so a
        // restored creature is not counted as newly collected.
        SetNewGameItemOnFreePlatform(*item, platform);
        // The save holds a creature's level and whether it flies, not whether its box was open.
        // Every restored creature is opened here without animation or sound, even one saved in a
        // closed box.
        item->OpenLootBox(false, false, false);
    }
    UpdatePositionsOfChildren();
}

void GridController::SaveGameData(GameSaveDtoV2& save) {
    PlayerInfoSaveEntryDtoV2* entry =
        _wiring.Saves ? _wiring.Saves->GetCurrentGameEnvironmentDtoFromSaveFile(save) : nullptr;
    if (entry) {
        entry->PlatformInfoDtos.clear();
        // Empty cells are written too, since loading matches entries to cells by position.
        for (const ParkingPlatform* platform : ParkingPlatforms) {
            ParkingPlatformSaveEntryDto cell;
            if (platform && platform->ParkedItem()) {
                const GameItem& item = *platform->ParkedItem();
                cell.ParkedItem = GameItemSaveEntryDto{item.Level, item.IsFlying()};
            }
            entry->PlatformInfoDtos.push_back(cell);
        }
        if (entry->GameEnvironmentOptions) {
            entry->GameEnvironmentOptions->PlatformSkinId = _currentPlatformSkinId;
            entry->GameEnvironmentOptions->PlatformSkinsBought = _platformSkinsBought;
            entry->GameEnvironmentOptions->BackgroundSkinId = _currentBackgroundSkinId;
            entry->GameEnvironmentOptions->BackgroundSkinsBought = _backgroundSkinsBought;
        }
    }
}

// Runs for each commit and adds the side file's text to the files of that commit. When Stage
// returns nothing, the commit gets no side file from here.
void GridController::StageSideFile(SaveCommit& commit) {
    if (!_sideFile) return;
    BoardSideFile::WorldEntry entry;
    entry.LootBoxes.assign(_lootBoxesToSpawnWhenAbleByLevel.begin(), _lootBoxesToSpawnWhenAbleByLevel.end());
    entry.PendingPurchases = _pendingPurchases;
    if (auto text = _sideFile->Stage(_wiring.World, entry, commit.SaveTime, commit.OnDisk))
        commit.Files.push_back({_sideFile->Path(), std::move(*text)});
}

// Does nothing while there is no latest save file. The change to the list stays in memory, and the
// next commit stages it.
void GridController::SaveOwedNow() {
    // The money paid and the creature owed for it go to disk in one commit:
    // the app may be ended during the offer's video.
    if (_wiring.Saves && _wiring.Saves->GetLatestSaveFile()) _wiring.Saves->SaveNow();
}

// No world means all worlds. The lists in memory belong to this board's world and are emptied only
// when it is affected; otherwise the next commit would write the cleared boxes back. The side file
// is told in either case, as it holds entries for other worlds as well.
void GridController::ProgressCleared(std::optional<GameEnvironment> world) {
    if (!world || *world == _wiring.World) {
        _lootBoxesToSpawnWhenAbleByLevel.clear();
        _pendingPurchases.clear();
    }
    if (_sideFile) _sideFile->Clear(world);
}

void GridController::RecordPendingPurchase(int level) {
    // Added before saving, because the commit callback copies this list into the side file.
    _pendingPurchases.push_back(level);
    SaveOwedNow();
}

// Removes one entry per call, so two purchases of the same level need two settlements. A level
// that is not pending changes nothing and causes no save.
void GridController::SettlePendingPurchase(int level) {
    const auto it = std::find(_pendingPurchases.begin(), _pendingPurchases.end(), level);
    if (it == _pendingPurchases.end()) return;
    _pendingPurchases.erase(it);
    SaveOwedNow();
}

// ---- Spawning ----

GameItem* GridController::SpawnGameItem(int level, LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace) {
    // A box goes straight onto the board when any cell is free. On a full board it is either
    // queued silently or refused with a warning, depending on the flag.
    if (HasFreeSpace()) {
        GameItem* item = _services.Resources ? _services.Resources->GenerateGameItemWithLevel(level, true) : nullptr;
        if (!item) {
            engine::Log::Error("gameItem == null");
            return nullptr;
        }
        SetNewGameItemOnFreePlatform(*item, nullptr);
        item->SetLootBoxTier(lootBoxTier);
        return item;
    }
    if (addToQueueIfNoFreeSpace) {
        _lootBoxesToSpawnWhenAbleByLevel.push_back({level, lootBoxTier});
        return nullptr;
    }
    _services.ShowWarning(WarningMessages::NoFreePlatforms);
    return nullptr;
}

// With a null platform a random free cell is chosen and the creature counts as newly collected. A
// platform passed in is used without checking that it is free, so the caller must do that first.
// On false the creature has been handed over for destruction and must not be used again.
bool GridController::SetNewGameItemOnFreePlatform(GameItem& gameItem, ParkingPlatform* parkingPlatform) {
    std::vector<ParkingPlatform*> free;
    for (ParkingPlatform* platform : ParkingPlatforms) {
        if (platform && platform->IsFree()) free.push_back(platform);
    }
    if (free.empty()) {
        _services.ShowWarning(WarningMessages::NoFreePlatforms);
        engine::Log::Error("Spawned a new GameItem but there is no free space left.");
        // The creature has nowhere to stand: it must not linger invisible in the scene.
        gameItem.GetGameObject()->SetActive(false);
        GetScene()->Destroy(gameItem.GetGameObject());
        return false;
    }
    if (!parkingPlatform) {
        const int index = _services.Random ? _services.Random->Range(0, static_cast<int>(free.size())) : 0;
        parkingPlatform = free[index];
        if (_wiring.NewGameItemCollected) _wiring.NewGameItemCollected(gameItem.Level);
    }
    parkingPlatform->PlaceItem(gameItem);
    gameItem.ResetLocalPosition(true);
    return true;
}

// All boxes of one call share a single level, one above the level rolled: a roll of 4 gives only
// level 5 boxes. A request for 80 is cut to 50, and those that find no free cell are queued. The
// splash is shown even for a count of zero or less.
void GridController::SpawnBonusLootBoxes(int count) {
    if (count > MaxBonusLootBoxes) {
        engine::Log::Error("Trying to spawn more than 50 bonus lootboxes. It must be an error.");
        count = MaxBonusLootBoxes;
    }
    if (count > 0) {
        const int level = GetCurrentRandomGameItemLevelSpawn() + 1;
        for (int i = 0; i < count; ++i) SpawnGameItem(level, LootBoxTier::Tier3, true);
    }
    if (_wiring.ShowLootBoxBonusSplash) _wiring.ShowLootBoxBonusSplash();
}

// Takes the config row for the highest creature level reached and picks from its level list, using
// the weight at the same position for each level. Levels "1,2,3" with weights "70,20,10" make
// level 1 the likeliest. A single level needs no weights. A missing row, an unreadable list,
// unequal list lengths or no random source ends in the error line and level 1.
int GridController::GetCurrentRandomGameItemLevelSpawn() {
    const int maxLevel = _services.Player ? _services.Player->MaxGameItemLevelReached() : 0;
    const RandomGameItemGenerationEntryDto* row =
        _services.Configs ? _services.Configs->GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(maxLevel)
                          : nullptr;
    if (row) {
        const std::vector<int> levels = ParseIntList(row->LevelsToGenerate);
        if (levels.size() == 1) return levels.front();
        if (levels.size() > 1) {
            const std::vector<int> weights = ParseIntList(row->Weights);
            if (weights.size() == levels.size() && _services.Random)
                return levels[VelkStaticHelpers::GetRandomWeightedIndex(weights, *_services.Random)];
        }
    }
    engine::Log::Error("Config file corruption on random GameItem creation info for level " + std::to_string(maxLevel));
    return 1;
}

int GridController::GenerateTimeUntilNextSpawn() {
    if (!_services.Random) return _minSecondsBetweenSpawns;
    // The upper bound is treated as exclusive, as in the index draws, so the + 1 lets the longest
    // wait of 27 seconds come up too.
    return _services.Random->Range(_minSecondsBetweenSpawns, _maxSecondsBetweenSpawns + 1);
}

void GridController::CheckIfNeedToSpawnFreeGameItem() {
    const engine::DateTimeOffset now = Now();
    // A stamp from the future (the clock was set back) counts as now, or free boxes would wait for the clock.
    if (_lastSpawnTime > now) _lastSpawnTime = now;
    const double elapsed = (now - _lastSpawnTime).TotalSeconds();
    // Until the tutorial step is finished the time stamp is not moved forward, so the wait keeps
    // adding up and a free box can arrive at the first check after the step. Without a tutorial
    // service this check starts no spawn.
    if (elapsed > _currentSecondsBetweenSpawns && _services.Tutorial &&
        _services.Tutorial->IsStepFinished(TutorialSteps::GameItemStartFly2))
        DoRandomSpawn();
}

void GridController::DoRandomSpawn() {
    // On a full board the free box is skipped, not queued, and the timer below still restarts.
    if (HasFreeSpace()) {
        const int level = GetCurrentRandomGameItemLevelSpawn();
        // Index 0, 1 or 2 stands for one, two or three boxes, so the weights make a single box by
        // far the most common. All boxes of one round share the level rolled above.
        static constexpr int CountWeights[] = {85, 12, 3};
        const int count = 1 + (_services.Random ? VelkStaticHelpers::GetRandomWeightedIndex(CountWeights, *_services.Random) : 0);
        for (int i = 0; i < count; ++i) {
            // Checked again for each box, because the one before may have filled the last cell,
            // and spawning without the queue flag would then show the player a warning.
            if (HasFreeSpace()) SpawnGameItem(level, LootBoxTier::Tier1, false);
        }
    }
    _lastSpawnTime = Now();
    _currentSecondsBetweenSpawns = GenerateTimeUntilNextSpawn();
}

// Surplus cells go first, so that nothing is placed on a cell about to be removed. The timer is
// checked before the queue, so a free box can take the last cell ahead of a waiting one.
void GridController::InternalUpdate() {
    DestroyExcessParkingPlatforms();
    CheckIfNeedToSpawnFreeGameItem();
    while (!_lootBoxesToSpawnWhenAbleByLevel.empty() && HasFreeSpace()) {
        // Copied, because pop_front ends the life of the front element. Each pass takes one box
        // out, so the loop ends when either the boxes or the free cells run out.
        const QueuedLootBox box = _lootBoxesToSpawnWhenAbleByLevel.front();
        _lootBoxesToSpawnWhenAbleByLevel.pop_front();
        SpawnGameItem(box.Level, box.Tier, false);
    }
}

// ---- Income ----

void GridController::StartGeneratingIncome(SplineWalker& flyingItem) {
    // Kept under the flier's address so that StopGeneratingIncome can find it. Each start needs
    // one matching stop before the flier is destroyed.
    _cashOutSubscriptions.emplace_back(&flyingItem,
                                       flyingItem.OnCashOut.Subscribe([this](const BigInt& amount) { CashOut(amount); }));
    if (_services.Player) _services.Player->AddIncome(flyingItem.GetBaseIncomePerSecond());
    _services.PlaySound(SoundId::GameItemStartFlying);
}

void GridController::StopGeneratingIncome(SplineWalker& flyingItem) {
    std::erase_if(_cashOutSubscriptions, [&](const auto& entry) { return entry.first == &flyingItem; });
    // The rate is read again here, so it must be the same as at the start, or the player's total
    // income drifts.
    if (_services.Player) _services.Player->RemoveIncome(flyingItem.GetBaseIncomePerSecond());
}

void GridController::CashOut(const BigInt& amount) {
    if (!_services.Player) return;
    // The effect shows the amount AddMoney returns, which is what was really credited and may
    // differ from the amount asked for.
    const BigInt paid = _services.Player->AddMoney(amount);
    if (_wiring.IncomeTrigger) _wiring.IncomeTrigger->TriggerIncomeFx(paid.ToString());
    _services.PlaySound(SoundId::CoinsFinishCashOut);
}

// ---- Skins ----

void GridController::LoadSkins(const PlayerInfoSaveEntryDtoV2& entry) {
    // A save without options leaves the current ids as they are, which is skin 1 for both on a new
    // board.
    if (!entry.GameEnvironmentOptions) return;
    _currentPlatformSkinId = entry.GameEnvironmentOptions->PlatformSkinId;
    // An id this world's table does not have would leave every cell without
    // its look and log once per cell, on every skin update.
    const auto platformSkins = PlatformsSkins::SkinsListForEnvironments(_wiring.World);
    // With an empty table there is no first skin to fall back on, so the saved id is kept.
    if (!platformSkins.empty() && !PlatformsSkins::Find(_wiring.World, _currentPlatformSkinId)) {
        engine::Log::Error(fmt::format("Saved platform skin id ({}) is not a skin of {}; the first skin ({}) is used.",
                                       _currentPlatformSkinId, EnumName(_wiring.World), platformSkins.front().SkinId));
        _currentPlatformSkinId = platformSkins.front().SkinId;
    }
    _platformSkinsBought = entry.GameEnvironmentOptions->PlatformSkinsBought;
    _currentBackgroundSkinId = entry.GameEnvironmentOptions->BackgroundSkinId;
    _backgroundSkinsBought = entry.GameEnvironmentOptions->BackgroundSkinsBought;
    UpdatePlatformsSkin();
    UpdateBackgroundSkin();
}

void GridController::UpdatePlatformsSkin() {
    for (ParkingPlatform* platform : ParkingPlatforms) {
        if (platform) platform->ApplySkin(_currentPlatformSkinId);
    }
}

// In ordinary worlds the chosen background skin decides the image, and an unknown id clears it.
// The event world ignores that id and takes a name from bgNames by the stored event index.
void GridController::UpdateBackgroundSkin() {
    if (!BackgroundImage || !_services.Atlas) return;
    if (_wiring.World != GameEnvironment::DragonsEvent) {
        const BackgroundSkin* skin = BackgroundSkins::Find(_wiring.World, _currentBackgroundSkinId);
        BackgroundImage->SetSprite(skin ? _services.Atlas->GetSpriteByName(skin->SpriteName) : nullptr);
        return;
    }
    int index = _wiring.Settings ? _wiring.Settings->GetInt(ResourcesManager::EventIndexKey, 0) : 0;
    engine::Log::Info("event index:" + std::to_string(index));
    // With the four default names, indexes 0 to 3 are used as they are. Any other value draws a
    // name at random, again on each call, so the image can change between updates.
    if (index < 0 || index >= static_cast<int>(bgNames.size()))
        index = _services.Random ? _services.Random->Range(0, static_cast<int>(bgNames.size())) : 0;
    BackgroundImage->SetSprite(_services.Atlas->GetSpriteByName(bgNames[index]));
}

// The id is set before SaveNow, because the save callback writes the current id into the entry. A
// skin that is not owned changes nothing and saves nothing.
void GridController::ApplyPlatformsSkin(int skinId) {
    if (!IsPlatofrmSkinOwned(skinId)) {
        engine::Log::Warning(fmt::format("Trying to apply a platform skin with id({}) but it is not owned.", skinId));
        return;
    }
    _currentPlatformSkinId = skinId;
    UpdatePlatformsSkin();
    if (_wiring.Saves) _wiring.Saves->SaveNow();
}

// In the event world the new id is stored and saved, but the image shown there does not depend on
// it.
void GridController::ApplyBackgroundSkin(int skinId) {
    if (!IsBackgroundSkinOwned(skinId)) {
        engine::Log::Warning(fmt::format("Trying to apply a background skin with id({}) but it is not owned.", skinId));
        return;
    }
    _currentBackgroundSkinId = skinId;
    UpdateBackgroundSkin();
    if (_wiring.Saves) _wiring.Saves->SaveNow();
}

}  // namespace game
