/*
 * Ties the player's progress together: calls are passed on to the parts that keep the state, while
 * the order of loading and saving is fixed here. A load finds or creates the world's entry, fills
 * the parts from it, grants what came due during the absence, then announces the results and marks
 * the player as loaded. A save runs the other way, copying the parts and the controller's own
 * fields back into the save, and does nothing until a load has finished. Several public fields are
 * shared with the parts by reference, so a value assigned here is at once the value a part works
 * with.
 */
#include "game/economy/PlayerInfoController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/economy/IBoardService.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/ITutorialState.h"

namespace game {

// The parts keep references to this object's event base, its public fields and one another, so
// their declaration order is also their dependency order. The income callback is the exception: it
// reads _boosts, which is built after _purchases, so it must not run until construction is over.
PlayerInfoController::PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock,
                                           engine::Random& random, GameEnvironment currentGameEnvironment,
                                           engine::Event<GameSaveDtoV2&>* onNeedToSave)
    : _services(configsManager, clock, random, currentGameEnvironment),
      _currencies(_services, *this, {MoneyEarnedAllTime, MoneyEarnedAllTimeGlobal, MoneyEarnedOnEvent}),
      _purchases(_services, *this, _currencies, {TimeWhenGameItemUpgradeAvailable, TimeWhenGameItemForAdsAvailable},
                 [this] { return GetCurrentIncome(); }),
      _boosts(_services, *this, _currencies, _purchases, NextPremiumDailyRewardAvailableTime),
      _offlineEarnings(_services, *this, _currencies, _purchases, _boosts) {
    // With a null event nothing is subscribed, and saving then depends on direct calls to
    // SaveGameData.
    if (onNeedToSave) {
        _saveSubscription = onNeedToSave->Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); });
    }
}

PlayerInfoController::PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock,
                                           engine::Random& random, GameEnvironment currentGameEnvironment,
                                           SaveManager& saveManager)
    : PlayerInfoController(configsManager, clock, random, currentGameEnvironment, &saveManager.OnNeedToSave) {
    // Set after the delegated constructor has already subscribed. The pointer is not owned, so the
    // save manager must outlive its use here.
    _saveManager = &saveManager;
}

void PlayerInfoController::Construct(const PlayerInfoCollaborators& collaborators) {
    _services.Construct(collaborators);
}

// Multiply works in place, so the factor is applied to a copy and the caller's amount stays as it
// was. With a full factor of 2, an input of 100 credits and returns 200. The `true` lets the sum
// count towards the event total, which happens in the event world alone.
BigInt PlayerInfoController::AddMoney(const BigInt& input) {
    BigInt result = input.Clone();
    result.Multiply(_boosts.GetFullIncomeMultiplier());
    _currencies.AddMoneyNoMultipliers(result, true);
    return result;
}

void PlayerInfoController::AnimatehardCurrenccyReceivedDefault() {
    if (auto* mainScreen = _services.Collaborators().MainScreen) mainScreen->AnimateHardCurrencyReceivedDefault();
}

void PlayerInfoController::GameItemMerged(IGameItemInfo& newGameItem, int newGameItemLevel) {
    // The record is raised first, so the tutorial and the merge listeners already see the new
    // highest level. A level that is no higher changes nothing here, but the merge is still
    // reported.
    _currencies.UpdateMaxGameItemLevelReached(newGameItemLevel);
    if (auto* tutorial = _services.Collaborators().Tutorial) tutorial->GameItemMerged(newGameItem);
    OnGameItemMerged.Raise(newGameItem);
}

void PlayerInfoController::SpawnBonusLootBoxes(int count) {
    if (auto* board = _services.Collaborators().Board) board->SpawnBonusLootBoxes(count);
}

// ---------------------------------------------------------------- flags

void PlayerInfoController::SetRateUsCompleted() {
    if (_rateUsCompleted) {
        engine::Log::Error(
            "Got a signal that user has rated our app on the market store. But user already did that.");
    }
    _rateUsCompleted = true;
}

void PlayerInfoController::SetOpenedCrossPromoWindow(bool value) {
    // Setting the same value again raises no event.
    if (_openedCrossPromoWindow == value) return;
    _openedCrossPromoWindow = value;
    OnOpenedCrossPromoWindowChanged.Raise();
}

// ---------------------------------------------------------------- persistence

void PlayerInfoController::LoadGameData(GameSaveDtoV2& gameSaveDto) {
    auto& global = gameSaveDto.GlobalPlayerInfoSaveEntryDto;
    PlayerInfoSaveEntryDtoV2* entry = _services.FindWorldEntry(gameSaveDto);
    if (!entry) {
        // The save manager adds every world's entry; should one be missing, start
        // the world afresh in a new entry rather than touch another world's.
        engine::Log::Error(fmt::format("There is no save entry for the world {0}. Starting it with a new entry.",
                                       EnumName(_services.World())));
        entry = &AddMissingWorldEntry(gameSaveDto);
    }

    // 1. Currencies. 2. Level and experience (not yet initialized: a level-up here is silent).
    _currencies.LoadCurrencies(global, *entry);
    _currencies.LoadLevel(*entry);

    // 3.-5. Best creature, rating, lucky-wheel attempts, quests.
    _currencies.LoadMaxGameItemLevel(*entry);
    _rateUsCompleted = global.RateUsCompleted;
    _boosts.LoadSpinAttempts(*entry);
    FreeLuckySpinAvailabilityTime = entry->FreeLuckySpinAvailabilityTime;
    QuestsProgress = entry->QuestsProgress;

    // 6. Upgrades, boosts, cooldowns, the daily-gift time.
    _purchases.LoadUpgrades(*entry);
    _boosts.LoadBoosts(*entry);
    _purchases.LoadOfferTimes(*entry);
    // The boosts part holds a reference to this field, so it must be filled before the daily gift
    // below is decided.
    NextPremiumDailyRewardAvailableTime = global.NextPremiumDailyRewardAvailableTime;

    // 7. Prices, the earnings of the absence, the daily gift.
    _purchases.InitGameItemPrices(*entry);
    // Must follow LoadCurrencies, which assigns the balances and would overwrite a reward credited
    // earlier. Coming before AnnounceCurrencies, it also lets the screens get totals that include
    // the reward.
    _offlineEarnings.GiveOfflineReward(&gameSaveDto, std::nullopt);
    _boosts.GivePremiumDailyReward();

    // 8. Tell the screens; a boost still running comes back with its factor and music.
    _currencies.AnnounceCurrencies();
    _boosts.ResumeBoosts();
    _purchases.AnnounceUpgrades();

    // 9. A window once opened stays opened, in every world.
    const auto& flags = global.NotificationsStatuses;
    OpenedAchievementsWindow = OpenedAchievementsWindow || flags.OpenedAchievementsWindow;
    OpenedLuckySpinWindow = OpenedLuckySpinWindow || flags.OpenedLuckySpinWindow;
    OpenedTimeWarpsWindow = OpenedTimeWarpsWindow || flags.OpenedTimeWarpsWindow;
    OpenedSkinsWindow = OpenedSkinsWindow || flags.OpenedSkinsWindow;
    OpenedMapWindow = OpenedMapWindow || flags.OpenedMapWindow;
    // Goes through the setter, unlike the plain flags above, so that listeners hear of a change.
    SetOpenedCrossPromoWindow(_openedCrossPromoWindow || flags.OpenedCrossPromoWindow);

    // 10.
    _isInitialized = true;
    // The flag is set before the event, so a listener that saves or adds experience is already
    // treated as working on a loaded player.
    OnPlayerInfoInitialized.Raise();
}

void PlayerInfoController::SaveGameData(GameSaveDtoV2& gameSaveDto) {
    // Before loading, this object holds start values only: writing them would
    // wipe the player's progress in this world.
    if (!_isInitialized) {
        engine::Log::Warning("Player info is not loaded yet; its part of the save is left as it was.");
        return;
    }
    auto& global = gameSaveDto.GlobalPlayerInfoSaveEntryDto;
    PlayerInfoSaveEntryDtoV2* entry = _services.FindWorldEntry(gameSaveDto);
    // The entry may have been absent at save time too; adding one keeps this world's progress from
    // being dropped.
    if (!entry) entry = &AddMissingWorldEntry(gameSaveDto);
    _currencies.Save(global, *entry);
    _boosts.Save(*entry);
    _purchases.Save(*entry);
    entry->FreeLuckySpinAvailabilityTime = FreeLuckySpinAvailabilityTime;
    entry->QuestsProgress = QuestsProgress;

    global.RateUsCompleted = _rateUsCompleted;
    global.NextPremiumDailyRewardAvailableTime = NextPremiumDailyRewardAvailableTime;

    auto& flags = global.NotificationsStatuses;
    // Flags are merged, not overwritten: true in the save and false here stays true, so a window
    // opened in another world is not forgotten.
    flags.OpenedAchievementsWindow = flags.OpenedAchievementsWindow || OpenedAchievementsWindow;
    flags.OpenedLuckySpinWindow = flags.OpenedLuckySpinWindow || OpenedLuckySpinWindow;
    flags.OpenedTimeWarpsWindow = flags.OpenedTimeWarpsWindow || OpenedTimeWarpsWindow;
    flags.OpenedCrossPromoWindow = flags.OpenedCrossPromoWindow || _openedCrossPromoWindow;
    flags.OpenedSkinsWindow = flags.OpenedSkinsWindow || OpenedSkinsWindow;
    flags.OpenedMapWindow = flags.OpenedMapWindow || OpenedMapWindow;
}

// Call it only after the lookup has failed, or the world gets a second entry. The returned
// reference points into the list's storage, and a later append may invalidate it.
PlayerInfoSaveEntryDtoV2& PlayerInfoController::AddMissingWorldEntry(GameSaveDtoV2& gameSaveDto) {
    // The new-world entry of the save manager, not an empty record: that has
    // no lucky-wheel attempts, and once saved the wheel of this world would
    // stay unusable for good.
    PlayerInfoSaveEntryDtoV2 fresh;
    if (_saveManager) {
        fresh = _saveManager->GenerateDefaultGameEnvironmentSaveEntryDtoV2(_services.World());
    } else {
        engine::Log::Error("PlayerInfoController is built without the save manager; the new world entry is empty.");
        // An empty record does not know its world, so it is marked here, and its save time starts
        // at the present moment.
        fresh.GameEnvironment = _services.World();
        fresh.SaveTime = _services.Clock().UtcNow();
    }
    auto& entries = gameSaveDto.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    entries.push_back(std::move(fresh));
    return entries.back();
}

}  // namespace game
