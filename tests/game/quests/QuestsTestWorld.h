#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/IConfigTextSource.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/PlayerInfoController.h"
#include "game/quests/QuestsManager.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::questtest {

// One row of a quest table written as the balance configuration writes it.
inline nlohmann::json QuestRow(int id, const char* type, int unlockedAt, const char* criteria, int target,
                               int additional, const char* rewardType = "HardCurrency", int reward = 5) {
    return {{"Id", id},
            {"Text", "quest_" + std::to_string(id)},
            {"QuestType", type},
            {"UnlockedAtLevel", unlockedAt},
            {"CompleteCriteria", {{"CriteriaType", criteria}, {"CriteriaValue", target}, {"AdditionalCriteriaValue", additional}}},
            {"QuestReward", {{"GameRewardType", rewardType}, {"GameRewardValue", reward}}}};
}

// The shipped Dragons configuration, with the quest table optionally replaced.
class QuestConfigTexts final : public IConfigTextSource {
public:
    explicit QuestConfigTexts(std::optional<nlohmann::json> quests = std::nullopt);
    std::optional<std::string> GetTextAsset(std::string_view name) const override;

private:
    std::string _balance;
    std::string _items;
};

struct FakeGameItem final : IGameItemInfo {
    explicit FakeGameItem(int level) : level(level) {}
    int GetLevel() const override { return level; }
    int level;
};

// A loaded player of the test world with the quests listening to it.
class QuestsWorld {
public:
    // Without a table the shipped quests play.
    explicit QuestsWorld(std::optional<nlohmann::json> quests = std::nullopt,
                         engine::TimeSpan offset = engine::TimeSpan::FromHours(2));

    // Loads the save folder anew into a new player and quests, as a restart does.
    void Restart();
    void Save() { saves->SaveNow(); }

    PlayerQuestInfo& Entry(int questId);
    int Progress(int questId) { return Entry(questId).QuestProgress; }
    // Sets the quest entries the player has, in this order.
    void SetActive(std::vector<PlayerQuestInfo> entries) { player->QuestsProgress = std::move(entries); }
    void Merge(int newLevel);

    QuestConfigTexts texts;
    testing::GameTestWorld world;
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<PlayerInfoController> player;
    std::unique_ptr<QuestsManager> quests;
};

}  // namespace game::questtest
