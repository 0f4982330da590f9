#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Clock;
class GameObject;
class LayoutGroup;
class LocalizedText;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

class RankingTableManager;
class TournamentPlayerPanelHandler;
struct Theme;

// The week's standings: the top 100 with the player's own row at their place
// (highlighted, and scrolled into view), the player's row again under the
// list wherever they stand, the time left and a help panel with the rewards.
// Opening re-scores the opponents at most every 120 s.
class TournamentWindowHandler : public GameWindow {
public:
    static constexpr int PlayersListLength = 100;
    static constexpr const char* RowPrefix = "PlayerStatsPanel";
    static constexpr const char* PlayerName = "YOU";

    static TournamentWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // The clock may be null: the time left is then not shown.
    void Construct(RankingTableManager& rankingTableManager, const engine::Clock* clock);

    void OpenWindow() override;
    void Init();
    void ToggleInfoPanel();

    std::string WindowName() const override { return "TournamentWindowHandler"; }

    // The list's rows, index 0 the template; null when there is no such row.
    TournamentPlayerPanelHandler* Row(int index) const;

    engine::Transform* ParentForPlayersList = nullptr;
    TournamentPlayerPanelHandler* CurrentPlayerPanel = nullptr;
    engine::GameObject* InfoPanel = nullptr;
    engine::ScrollRect* PlayersListScroll = nullptr;
    engine::LayoutGroup* PlayersListLayout = nullptr;
    engine::LocalizedText* TimeLeftText = nullptr;

protected:
    void Update() override;

private:
    void ScrollToPlace(int place);
    void ShowTimeLeft();

    RankingTableManager* _ranking = nullptr;
    const engine::Clock* _clock = nullptr;
    long long _shownSecondsLeft = -1;
};

}  // namespace game
