#pragma once
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// Shows the place of a finished week and its hard-currency reward. The reward
// has been credited before the window opens (the tournament settles it), so
// closing the game with the window open neither loses nor repeats it; closing
// the window only plays the crystals flying to their counter.
class TournamentRewardWindowHandler : public GameWindow {
public:
    static TournamentRewardWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    void OpenWindowWithReward(int rank, int tournamentHardCurrencyReward);
    // Rank 0 (below every opponent) shows as "9999+".
    void Init(int rank, int reward);
    void CloseWindow() override;

    std::string WindowName() const override { return "TournamentRewardWindowHandler"; }
    int CurrentHardCurrencyToAdd() const { return _currentHardCurrencyToAdd; }

    engine::Text* RankText = nullptr;
    engine::Text* HardCurrencyRewardText = nullptr;
    engine::GameObject* HardCurrencyRewardRoot = nullptr;

protected:
    bool ShowsMoney() const override { return true; }

private:
    int _currentHardCurrencyToAdd = 0;
};

}  // namespace game
