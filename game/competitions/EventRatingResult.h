#pragma once
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class Random;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// The final place of an event and its crystals. The reward has been credited
// (and the event world reset) when the event button was grabbed, before this
// window opens: a game killed with it open neither loses nor repeats it, and
// closing it only plays the crystals flying to their counter.
class EventRatingResult : public GameWindow {
public:
    static EventRatingResult* Build(engine::GameObject& parent, const Theme& theme);

    // The place that the best event creature level deserves; some bands draw the place at random.
    static int CalculateRatingPlace(int maxLevelOnEvent, engine::Random& random);
    static int GetRewardAmountForRank(int rank);

    void OpenWindowWithResult(int place, int reward);
    void Init(int place, int reward);
    void CloseWindow() override;

    std::string WindowName() const override { return "EventRatingResult"; }
    int CurrentHardCurrencyToAdd() const { return _currentHardCurrencyToAdd; }

    engine::Text* rankText = nullptr;
    engine::Text* rewardText = nullptr;
    engine::GameObject* HardCurrencyRewardRoot = nullptr;

protected:
    bool ShowsMoney() const override { return true; }

private:
    int _currentHardCurrencyToAdd = 0;
};

}  // namespace game
