#pragma once
#include <string>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class Clock;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlayerInfoController;
class SaveManager;
struct GameSaveDtoV2;
struct Theme;

// Nine minutes of income, free, every ten minutes (local time). The next time
// lives in the global part of the save, shared by every world; a gift not
// taken never piles up into two.
class FreeGoldTimedWindow : public GameWindow {
public:
    static constexpr int GoldRewardsIntervalSeconds = 600;
    static constexpr float TimeWarpRewardHours = 0.15f;

    static FreeGoldTimedWindow* Build(engine::GameObject& parent, const Theme& theme);

    // saves: answers its save requests and saves at once after a claim.
    void Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, SaveManager* saves);

    void LoadGameData(GameSaveDtoV2& gameSaveDto);
    void SaveGameData(GameSaveDtoV2& gameSaveDto) const;

    bool CanCollect() const;
    // "mm:ss" until the next gift (00:00 once it waits).
    std::string GetTimeLeftForNextReward() const;
    engine::DateTimeOffset GetNextRewardAvailableTimeFromNow() const;
    void Collect();
    // Pays the gift and restarts the timer; does nothing while the timer runs.
    void ClaimReward();
    void UpdateButtonStates();

    engine::DateTimeOffset NextFreeGoldAvailableTime() const { return _nextFreeGoldAvailableTime; }

    std::string WindowName() const override { return "FreeGoldTimedWindow"; }

    engine::Event<> CanCollectUpdate;

    engine::Button* CollectButton = nullptr;
    engine::Text* GoldAmountText = nullptr;
    engine::GameObject* CollectText = nullptr;
    engine::Text* TimerText = nullptr;

protected:
    void OnWindowOpening() override;
    void Update() override;

private:
    void ShowCountdown();

    PlayerInfoController* _playerInfo = nullptr;
    const engine::Clock* _clock = nullptr;
    SaveManager* _saves = nullptr;
    engine::DateTimeOffset _nextFreeGoldAvailableTime;
    bool _canCollect = false;
    bool _loaded = false;
};

}  // namespace game
