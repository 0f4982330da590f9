/*
 * Moves the player's quest entries forward as game events arrive, reports when a reward can be
 * claimed, and pays it out. An entry holds only progress, a claimed flag and a return time;
 * targets and rewards come from the balance config and are looked up by quest id. Merges, new
 * levels and watched ads change the list owned by PlayerInfoController, and an entry that reaches
 * its target raises the claimable event. Claiming marks the entry and pays without raising that
 * event, so RewardClaimed has to follow to refresh it. Tick brings claimed daily quests back once
 * their time has come.
 */
#include "game/quests/QuestsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/BigInt.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

QuestsManager::QuestsManager(PlayerInfoController& playerInfoController, const ConfigsManager& configsManager)
    : _playerInfoController(playerInfoController), _configsManager(configsManager) {
    // The handlers capture this, so the manager must stay at the same address for as long as the
    // subscriptions live.
    _subscriptions.push_back(playerInfoController.OnMaxGameItemLevelReachedChanged.Subscribe(
        [this](int level) { PlayerOpenedNewMaxLevelGameItem(level); }));
    _subscriptions.push_back(
        playerInfoController.OnGameItemMerged.Subscribe([this](IGameItemInfo& item) { MergedGameItem(item); }));
    _subscriptions.push_back(
        playerInfoController.OnPlayerInfoInitialized.Subscribe([this] { UpdateClaimableRewardAvailableStatus(); }));
    UpdateClaimableRewardAvailableStatus();
}

void QuestsManager::AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                      std::span<const QuestInfoEntryDto> unlockedQuests) {
    for (const auto& quest : unlockedQuests) {
        // Claimed entries count as present too, so a finished quest is not added again with its
        // progress back at 0. The list is searched anew for each quest, so an id that occurs twice
        // in the input is also added once.
        const bool active = std::any_of(activeQuests.begin(), activeQuests.end(),
                                        [&](const PlayerQuestInfo& entry) { return entry.QuestId == quest.Id; });
        if (active) continue;
        activeQuests.push_back(PlayerQuestInfo{quest.Id, 0, false, std::nullopt});
    }
}

void QuestsManager::AddQuestsToActiveByLevel(int newLevel, std::vector<PlayerQuestInfo>& activeQuests) const {
    std::vector<QuestInfoEntryDto> unlocked;
    for (const auto& quest : _configsManager.GetBalanceConfigDto().QuestsInfo) {
        // Takes every quest up to the level, not just those unlocked exactly at it: a jump from 3
        // to 6 also brings in levels 4 and 5. Quests from earlier calls are filtered out by
        // AddQuestsToActive.
        if (quest.UnlockedAtLevel <= newLevel) unlocked.push_back(quest);
    }
    AddQuestsToActive(activeQuests, unlocked);
}

void QuestsManager::PlayerOpenedNewMaxLevelGameItem(int newLevel) {
    AddQuestsToActiveByLevel(newLevel, _playerInfoController.QuestsProgress);
}

void QuestsManager::MergedGameItem(const IGameItemInfo& newGameItem) {
    // One merge can advance two kinds of quest: a merge giving level 5 counts for merge quests,
    // then for collection quests whose qualifier is 5.
    IncrementActiveUserQuestsProgressWithType(LogicCriteriaType::GameItemsMerged, 0);
    NewGameItemCollected(newGameItem.GetLevel());
}

void QuestsManager::NewGameItemCollected(int gameItemLevel) {
    // Level 0 would match every qualifier: no creature has it.
    if (gameItemLevel <= 0) return;
    IncrementActiveUserQuestsProgressWithType(LogicCriteriaType::GameItemsOfLevelCollected, gameItemLevel);
}

void QuestsManager::WatchedRewardedAd() {
    IncrementActiveUserQuestsProgressWithType(LogicCriteriaType::RewardedAdsWatched, 0);
}

void QuestsManager::IncrementActiveUserQuestsProgressWithType(LogicCriteriaType type, int additionalCriteriaValue) {
    for (PlayerQuestInfo& entry : _playerInfoController.QuestsProgress) {
        if (entry.QuestRewardClaimed) continue;
        const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(entry.QuestId);
        if (!quest || quest->CompleteCriteria.CriteriaType != type) continue;
        // An argument of 0 means the event has no qualifier, so quests of the type advance
        // whatever their own qualifier is.
        if (additionalCriteriaValue != 0 && quest->CompleteCriteria.AdditionalCriteriaValue != additionalCriteriaValue) {
            continue;
        }
        // Progress stops at the target, so the claimable event is raised only on the step that
        // reaches it. With a target of 3, going from 2 to 3 raises it and a fourth event changes
        // nothing.
        if (entry.QuestProgress < quest->CompleteCriteria.CriteriaValue) {
            ++entry.QuestProgress;
            CheckIfQuestRewardClaimable(entry);
        }
    }
}

bool QuestsManager::IsClaimable(const PlayerQuestInfo& item) const {
    if (item.QuestRewardClaimed) return false;
    const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(item.QuestId);
    // An entry whose quest is no longer in the config is never claimable.
    return quest && item.QuestProgress >= quest->CompleteCriteria.CriteriaValue;
}

void QuestsManager::CheckIfQuestRewardClaimable(const PlayerQuestInfo& item) {
    // Only ever reports true; the change back to false comes from
    // UpdateClaimableRewardAvailableStatus.
    if (IsClaimable(item)) OnClaimableRewardAvailableChanged.Raise(true);
}

bool QuestsManager::IsAnyRewardClaimable() const {
    const auto& quests = _playerInfoController.QuestsProgress;
    return std::any_of(quests.begin(), quests.end(), [this](const PlayerQuestInfo& item) { return IsClaimable(item); });
}

void QuestsManager::UpdateClaimableRewardAvailableStatus() {
    OnClaimableRewardAvailableChanged.Raise(IsAnyRewardClaimable());
}

std::optional<GameReward> QuestsManager::ClaimQuestReward(int questId, engine::DateTimeOffset localNow) {
    PlayerQuestInfo* entry = FindEntry(questId);
    const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(questId);
    if (!entry || !quest || !IsClaimable(*entry)) return std::nullopt;

    // Marked before the payout, so a repeated claim fails the IsClaimable check above and pays
    // nothing.
    entry->QuestRewardClaimed = true;
    // Only daily quests get a return time and lose their progress; other types stay claimed with
    // their progress kept.
    if (quest->QuestType == QuestType::Daily) {
        entry->QuestProgress = 0;
        entry->NextQuestAvailableTime = NextLocalMidnight(localNow);
    }
    const GameReward& reward = quest->QuestReward;
    switch (reward.GameRewardType) {
        case GameRewardType::HardCurrency:
            _playerInfoController.AddHardCurrency(reward.GameRewardValue, "quest_reward");
            break;
        case GameRewardType::SoftCurrency:
            _playerInfoController.AddMoneyNoMultipliers(BigInt(reward.GameRewardValue), false);
            break;
        default:
            engine::Log::Error(
                "Trying to give unknown reward type for quest: " + std::string(EnumName(reward.GameRewardType)) +
                ", amount: " + std::to_string(reward.GameRewardValue));
            break;
    }
    return reward;
}

void QuestsManager::RewardClaimed(int /*questId*/) { UpdateClaimableRewardAvailableStatus(); }

void QuestsManager::Tick(engine::DateTimeOffset localNow) {
    // Daily quests return only through these calls, so a new daily id needs its own line here.
    ReturnDailyQuest(DailyQuest1Id, localNow);
    ReturnDailyQuest(DailyQuest2Id, localNow);
}

void QuestsManager::ReturnDailyQuest(int questId, engine::DateTimeOffset localNow) {
    PlayerQuestInfo* entry = FindEntry(questId);
    if (!entry || !entry->QuestRewardClaimed) return;
    // The bound is inclusive: the quest returns at the stored time itself, and at once when no
    // time is stored.
    if (entry->NextQuestAvailableTime && localNow < *entry->NextQuestAvailableTime) return;
    entry->QuestRewardClaimed = false;
    CheckIfQuestRewardClaimable(*entry);
}

engine::DateTimeOffset QuestsManager::NextLocalMidnight(engine::DateTimeOffset localNow) {
    // The day is added before the time is dropped, so a claim at 15:30 on 31 March gives 00:00 on
    // 1 April.
    return localNow.AddDays(1).Date();
}

// Picks one unclaimed achievement per qualifier value, in the order those values first appear. The
// pointers lead into QuestsProgress and become invalid when that list grows.
std::vector<const PlayerQuestInfo*> QuestsManager::ListedAchievements() const {
    struct Chain {
        int key = 0;
        const PlayerQuestInfo* entry = nullptr;
        const QuestInfoEntryDto* quest = nullptr;
    };
    std::vector<Chain> chains;
    for (const PlayerQuestInfo& entry : _playerInfoController.QuestsProgress) {
        if (entry.QuestRewardClaimed || entry.NextQuestAvailableTime) continue;
        const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(entry.QuestId);
        if (!quest || quest->QuestType != QuestType::Achievement) continue;
        const int key = quest->CompleteCriteria.AdditionalCriteriaValue;
        auto chain = std::find_if(chains.begin(), chains.end(), [key](const Chain& c) { return c.key == key; });
        if (chain == chains.end()) {
            chains.push_back({key, &entry, quest});
            continue;
        }
        const bool claimable = IsClaimable(entry);
        const bool keptClaimable = IsClaimable(*chain->entry);
        // A claimable entry beats one that is not; between equals the lower target wins, and a tie
        // keeps the earlier entry. With targets 10 (done), 25 and 50 (both unfinished), 10 is
        // listed; once it is claimed, 25 takes its place.
        const bool better = claimable != keptClaimable
                                ? claimable
                                : quest->CompleteCriteria.CriteriaValue < chain->quest->CompleteCriteria.CriteriaValue;
        if (better) *chain = {key, &entry, quest};
    }
    std::vector<const PlayerQuestInfo*> listed;
    for (const Chain& chain : chains) listed.push_back(chain.entry);
    return listed;
}

// The result points into the vector, so don't hold it across a call that may add quests.
PlayerQuestInfo* QuestsManager::FindEntry(int questId) {
    auto& quests = _playerInfoController.QuestsProgress;
    const auto it = std::find_if(quests.begin(), quests.end(),
                                 [questId](const PlayerQuestInfo& entry) { return entry.QuestId == questId; });
    return it == quests.end() ? nullptr : &*it;
}

const PlayerQuestInfo* QuestsManager::FindEntry(int questId) const {
    // Dropping const is harmless here because the other overload only searches.
    return const_cast<QuestsManager*>(this)->FindEntry(questId);
}

}  // namespace game
