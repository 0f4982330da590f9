#pragma once
#include <array>
#include <string>

#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ITalkingPerson;
class PlayerInfoController;
struct Theme;

// Sells hours of income at once for crystals: 4, 24 or 48 hours of the
// current base income at the income upgrade, with no boost counted. The first
// opening ever has the talking person explain it.
class TimewarpBoostWindowHandler : public GameWindow {
public:
    struct Warp {
        float hours;
        int price;
        const char* source;
    };
    static constexpr std::array<Warp, 3> Warps{
        {{4.0f, 45, "time_warp_1"}, {24.0f, 225, "time_warp_2"}, {48.0f, 400, "time_warp_3"}}};

    static TimewarpBoostWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // talkingPerson may be null: the first opening then has no explanation.
    void Construct(PlayerInfoController& playerInfo, ITalkingPerson* talkingPerson);

    void UpdateTimeWarpRewards();
    void BuyTimeWarp1ForHardCurrency() { BuyTimeWarp(0); }
    void BuyTimeWarp2ForHardCurrency() { BuyTimeWarp(1); }
    void BuyTimeWarp3ForHardCurrency() { BuyTimeWarp(2); }
    void OpenWindow() override;

    std::string WindowName() const override { return "TimewarpBoostWindowHandler"; }

    engine::Text* MoneyText1 = nullptr;
    engine::Text* MoneyText2 = nullptr;
    engine::Text* MoneyText3 = nullptr;
    engine::GameObject* CoinIcon1 = nullptr;
    engine::GameObject* CoinIcon2 = nullptr;
    engine::GameObject* CoinIcon3 = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override { UpdateTimeWarpRewards(); }

private:
    void BuyTimeWarp(int index);

    PlayerInfoController* _playerInfo = nullptr;
    ITalkingPerson* _talkingPerson = nullptr;
};

}  // namespace game
