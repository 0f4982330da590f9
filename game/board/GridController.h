#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Subscription.h"
#include "game/board/BoardSideFile.h"
#include "game/board/QueuedLootBox.h"
#include "game/core/BigInt.h"
#include "game/core/GameEnvironment.h"
#include "game/core/LootBoxTier.h"
#include "game/economy/IBoardService.h"

namespace engine {
class Clock;
class IFileSystem;
class Settings;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameItem;
class IncomeTriggerHandler;
class ParkingPlatform;
class SaveManager;
class SplineWalker;
struct BoardServices;
struct GameSaveDtoV2;
struct SaveCommit;
struct PlayerInfoSaveEntryDtoV2;

// The board: its cells, how many the player may have, where they sit, the
// creatures that arrive in loot boxes (bought, won or free on a timer), the
// boxes waiting while the board is full, the income of every flier, the
// skins, and the board's part of the save.
//
// The waiting boxes are kept beside the save (BoardSideFile) so that a box
// the player paid for or won survives a restart; so are creatures paid for
// while the upgrade offer is open, which are delivered at the next start as
// the declined offer would deliver them. The side file is written with each
// save as one commit, so that either both files hold the old state or both
// the new one.
class GridController : public engine::Component, public IBoardService {
public:
    using PlatformFactory = std::function<ParkingPlatform*(engine::Transform& parent)>;

    struct Wiring {
        GridController::PlatformFactory Platforms;
        game::SaveManager* Saves = nullptr;
        game::IncomeTriggerHandler* IncomeTrigger = nullptr;
        engine::Clock* Clock = nullptr;
        engine::Settings* Settings = nullptr;  // the event index of the event world's background
        GameEnvironment World = GameEnvironment::Dragons;
        // Quests count collected creatures by level; the bonus splash follows bonus boxes.
        std::function<void(int level)> NewGameItemCollected;
        std::function<void()> ShowLootBoxBonusSplash;
        // Where the side file lives; empty keeps the waiting boxes in memory only.
        std::filesystem::path SaveFolder;
        engine::IFileSystem* FileSystem = nullptr;
    };

    explicit GridController(BoardServices& services);

    static constexpr int MaxBonusLootBoxes = 50;

    // ---- Layout ----
    float GridSpacingX = 2.05f;
    float GridSpacingY = 2.05f;
    float GridOffsetX = 0.0f;
    float GridOffsetY = 0.0f;
    std::vector<ParkingPlatform*> ParkingPlatforms;
    engine::SpriteRenderer* BackgroundImage = nullptr;
    std::vector<std::string> bgNames = {"0001background_v3", "0000background", "0001background_v7",
                                        "0001background_v10"};
    int Columns() const { return _columns; }

    void Construct(Wiring wiring);

    void LoadGameData(GameSaveDtoV2& save);
    void SaveGameData(GameSaveDtoV2& save);
    void InternalUpdate();

    int GetAvailablePlatformsCount() const;
    bool HasFreeSpace() const override;
    void RefreshCellsCountStatus();
    void PlayerLevelUp(int playerLevel);

    // SpawnNewGameItemByLevel, answering with the creature placed (none when it was queued or refused).
    GameItem* SpawnGameItem(int level, LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace);
    void SpawnNewGameItemByLevel(int level, LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace) override {
        SpawnGameItem(level, lootBoxTier, addToQueueIfNoFreeSpace);
    }
    void SpawnBonusLootBoxes(int count) override;
    bool SetNewGameItemOnFreePlatform(GameItem& gameItem, ParkingPlatform* parkingPlatform);

    int GetCurrentRandomGameItemLevelSpawn();
    int GenerateTimeUntilNextSpawn();
    void CheckIfNeedToSpawnFreeGameItem();
    void DoRandomSpawn();

    void StartGeneratingIncome(SplineWalker& flyingItem);
    void StopGeneratingIncome(SplineWalker& flyingItem);
    void CashOut(const BigInt& amount);

    // ---- Skins ----
    void ApplyPlatformsSkin(int skinId);
    void ApplyBackgroundSkin(int skinId);
    void AddPlatformSkinToBoughtList(int platformSkinId) override { _platformSkinsBought.insert(platformSkinId); }
    void AddBackgroundSkinToBoughtList(int backgroundSkinId) override { _backgroundSkinsBought.insert(backgroundSkinId); }
    bool IsPlatofrmSkinOwned(int skinId) const { return _platformSkinsBought.count(skinId) > 0; }
    bool IsPlatofrmSkinSelected(int skinId) const { return _currentPlatformSkinId == skinId; }
    bool IsBackgroundSkinOwned(int skinId) const { return _backgroundSkinsBought.count(skinId) > 0; }
    bool IsBackgroundSkinSelected(int skinId) const { return _currentBackgroundSkinId == skinId; }
    void LoadSkins(const PlayerInfoSaveEntryDtoV2& entry);
    void UpdatePlatformsSkin();
    void UpdateBackgroundSkin();

    // ---- Layout steps ----
    void UpdateCells();
    void SetUpParkingPlatform(int index);
    void DestroyExcessParkingPlatforms();
    void UpdatePositionsOfChildren();
    void PopulatePlatformsFromSaveData(const PlayerInfoSaveEntryDtoV2& entry);

    // ---- Creatures bought while the upgrade offer is open ----
    // Saved at once, with the money paid: the app may be ended during the offer's video.
    void RecordPendingPurchase(int level) override;
    void SettlePendingPurchase(int level) override;

    // ---- State for the screens, the tutorial and tests ----
    int DesiredCellsCount() const { return _desiredCellsCount; }
    int CurrentSecondsBetweenSpawns() const { return _currentSecondsBetweenSpawns; }
    engine::DateTimeOffset LastSpawnTime() const { return _lastSpawnTime; }
    void SetLastSpawnTime(engine::DateTimeOffset time) { _lastSpawnTime = time; }
    const std::deque<QueuedLootBox>& LootBoxesToSpawnWhenAble() const { return _lootBoxesToSpawnWhenAbleByLevel; }
    const std::vector<int>& PendingPurchases() const { return _pendingPurchases; }
    int CurrentPlatformSkinId() const { return _currentPlatformSkinId; }
    int CurrentBackgroundSkinId() const { return _currentBackgroundSkinId; }
    // Every creature on the board, in cell order.
    std::vector<GameItem*> GameItems() const;

protected:
    void OnDestroy() override;

private:
    engine::DateTimeOffset Now() const;
    // A level read from the save or the side file, brought into the configured levels with one error line.
    int ConfiguredLevel(int level, std::string_view where) const;
    void StageSideFile(SaveCommit& commit);
    void SaveOwedNow();
    void ProgressCleared(std::optional<GameEnvironment> world);

    BoardServices& _services;
    Wiring _wiring;
    std::optional<BoardSideFile> _sideFile;
    int _desiredCellsCount = 0;
    const int _columns = 3;
    int _minSecondsBetweenSpawns = 12;
    int _maxSecondsBetweenSpawns = 27;
    int _currentSecondsBetweenSpawns = 15;
    engine::DateTimeOffset _lastSpawnTime;
    std::deque<QueuedLootBox> _lootBoxesToSpawnWhenAbleByLevel;
    std::vector<int> _pendingPurchases;
    int _currentPlatformSkinId = 1;
    std::set<int> _platformSkinsBought;
    int _currentBackgroundSkinId = 1;
    std::set<int> _backgroundSkinsBought;
    bool _destroyed = false;
    engine::Subscription _saveSubscription;
    engine::Subscription _commitSubscription;
    engine::Subscription _levelUpSubscription;
    engine::Subscription _progressClearedSubscription;
    std::vector<std::pair<SplineWalker*, engine::Subscription>> _cashOutSubscriptions;
};

}  // namespace game
