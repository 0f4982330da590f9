#pragma once

namespace engine {
class Button;
template <class... Args>
class Event;
}  // namespace engine

namespace game {

class GameWindow;
class ITalkingPerson;
class ITutorialFlyingBonus;
class ITutorialShop;
class ITutorialWindow;
class MainUiCanvasHandler;
class PlayerInfoController;

// What the guide's later steps (from the speed boost on) point at: the main
// screen's buttons and the windows behind them. Anything may be null: a
// window that is not in the scene makes its steps warn and skip, so that the
// guide still reaches its end.
struct TutorialGuideCollaborators {
    PlayerInfoController* PlayerInfo = nullptr;
    MainUiCanvasHandler* MainScreen = nullptr;
    ITalkingPerson* TalkingPerson = nullptr;
    engine::Event<>* OnLevelUpWindowClosed = nullptr;

    engine::Button* SpeedBoostButton = nullptr;
    ITutorialWindow* SpeedBoost = nullptr;
    ITutorialFlyingBonus* FlyingBonus = nullptr;
    engine::Button* TournamentButton = nullptr;
    GameWindow* Tournament = nullptr;
    // The tier-2 currency pill of the head-up display.
    engine::Button* Tier2ExchangeButton = nullptr;
    ITutorialWindow* Exchange = nullptr;
    engine::Button* ShopButton = nullptr;
    ITutorialShop* Shop = nullptr;
};

}  // namespace game
