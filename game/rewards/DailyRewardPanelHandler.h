#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/rewards/DailyRewardPanelState.h"

namespace engine {
class CanvasGroup;
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// One day card of the daily ladder: its number, its crystals, the tick once
// taken and the marker of today.
class DailyRewardPanelHandler : public engine::Component {
public:
    static constexpr float ClaimedAlpha = 0.65f;

    static DailyRewardPanelHandler* Build(engine::GameObject& parent, const std::string& name, const Theme& theme,
                                          float x, float y, float width, float height);

    void Init(int dayNumber, DailyRewardPanelState state, int rewardAmount, bool isToday);
    // The tick pops in: shown at scale 1, punched to 2 for 0.35 s.
    void ClaimAnimation();

    DailyRewardPanelState State() const { return _state; }
    bool IsToday() const { return _isToday; }

    engine::Text* DayText = nullptr;
    engine::LocalizedText* DayTextLocalizedParam = nullptr;
    engine::Text* RewardText = nullptr;
    std::vector<engine::GameObject*> TodayMarkerObjects;
    engine::GameObject* MarkIcon = nullptr;
    engine::CanvasGroup* Group = nullptr;

private:
    DailyRewardPanelState _state = DailyRewardPanelState::CanNotBeClaimed;
    bool _isToday = false;
};

}  // namespace game
