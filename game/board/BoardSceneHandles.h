#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BezierSpline;
class FlyStarterPlatform;
class GridController;
class IncomeTriggerHandler;
class MainScreenBuyGameItemButtonHandler;
class ResourcesManager;
class TrashCanHandler;

// What BoardSceneBuilder::Build gives back: the objects the game loop, the
// head-up display and the tutorial talk to. They live as long as the scene.
struct BoardSceneHandles {
    engine::GameObject* Root = nullptr;  // "Board"
    GridController* Grid = nullptr;      // "Board/Grid"; cells "Board/Grid/ParkingPlatform_<i>"
    BezierSpline* MainFlightSpline = nullptr;          // "Board/FlightRoute"
    IncomeTriggerHandler* IncomeTrigger = nullptr;     // "Board/IncomePoint"
    FlyStarterPlatform* FlyStarter = nullptr;          // "Board/FlyStarter"
    TrashCanHandler* TrashCan = nullptr;               // "Board/TrashCan"
    MainScreenBuyGameItemButtonHandler* BuyButton = nullptr;  // "BoardCanvas/BuyButton"
    // Its tappable face, "BoardCanvas/BuyButton/Button": the tutorial frames it and waits for its tap.
    engine::Button* BuyGameItemButton = nullptr;
    ResourcesManager* Resources = nullptr;
};

}  // namespace game
