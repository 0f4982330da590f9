#pragma once
#include <optional>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Vector3.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Clock;
class GameObject;
}  // namespace engine

namespace game {

class ConfigsManager;
class ITalkingPerson;
class PlayerInfoController;
class QuestListItemWindowHandler;
class QuestsManager;
struct Theme;

// The two daily quests on top and, below, the next goal of every achievement
// chain, each with its claim button once reached. The window keeps no state:
// it is refilled from the player's quest entries on every opening and after
// every claim. The first opening ever lets the talking person explain it.
class AchievementsWindowHandler : public GameWindow {
public:
    static constexpr const char* RowPrefix = "QuestItemPanel";

    static AchievementsWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // talkingPerson may be null (the first-open line is then left out).
    void Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs, QuestsManager& quests,
                   const engine::Clock& clock, ITalkingPerson* talkingPerson);

    void OpenWindow() override;
    void Init();
    void InitDailyQuests();
    void InitAchievements();
    // A row's claim: pays through the quests (once), flies the coins from the
    // icon, refills the rows and lets the badge follow.
    void OnQuestRewardClaimed(int questId, std::optional<engine::DateTimeOffset> nextQuestAvailableTime,
                              engine::Vector3 rewardIconPosition);

    // The achievement rows shown, in list order.
    std::vector<QuestListItemWindowHandler*> ShownAchievementRows() const;

    std::string WindowName() const override { return "AchievementsWindowHandler"; }

    QuestListItemWindowHandler* DailyQuest1 = nullptr;
    QuestListItemWindowHandler* DailyQuest2 = nullptr;
    engine::GameObject* ParentForAchievementsList = nullptr;

protected:
    bool ShowsMoney() const override { return true; }

private:
    void InitDailyQuest(QuestListItemWindowHandler* row, int questId);
    void Claim(int questId, std::optional<engine::DateTimeOffset> next, engine::Vector3 from);

    const Theme* _theme = nullptr;
    PlayerInfoController* _playerInfo = nullptr;
    const ConfigsManager* _configs = nullptr;
    QuestsManager* _quests = nullptr;
    const engine::Clock* _clock = nullptr;
    ITalkingPerson* _talkingPerson = nullptr;
};

}  // namespace game
