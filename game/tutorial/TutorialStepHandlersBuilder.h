#pragma once
#include <concepts>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/TutorialSteps.h"

namespace engine {
class Button;
template <class... Args>
class Event;
}  // namespace engine

namespace game {

class ITutorialBoard;
class PlayerInfoController;
struct TutorialCanvas;
class TutorialStepHandler;

// What the steps point at and wait for. A step whose collaborator is missing
// gets no handler (logged); the chain then waits at it.
struct TutorialStepCollaborators {
    ITutorialBoard* Board = nullptr;
    // The main screen's buy button and the player state's purchase event.
    engine::Button* BuyButton = nullptr;
    engine::Event<>* OnNewGameItemBought = nullptr;
    const PlayerInfoController* PlayerInfo = nullptr;
    // The new-best-creature window's panel (visible while it is open).
    engine::GameObject* NewGameItemWindowPanel = nullptr;
    engine::Event<>* OnLevelUpWindowClosed = nullptr;
    int GameItemLevelsCount = 0;
};

// Creates and wires the handlers of the steps the game has screens for (the
// first eighteen), one object each under the canvas's handlers parent, named
// after its step. Call it before TutorialManager::Construct, which collects them.
//
// A feature's own steps are added the same way, also after the manager is
// constructed (it is told of each), and wired by the caller:
//
//   TutorialStepHandlersBuilder::Add<TutorialSpeedBoostOpenStepHandler>(canvas, TutorialSteps::SpeedBoostOpen1)
//       ->Construct(*canvas.Manager, *buttons.Button(MainScreenButton::SpeedBoost));
//   TutorialStepHandlersBuilder::Add<TutorialOpenShopWindowStepHandler>(canvas)->Construct(...);   // fixed step
class TutorialStepHandlersBuilder {
public:
    static void Build(TutorialCanvas& canvas, const TutorialStepCollaborators& collaborators);

    // A handler of a class that serves the step its object is made for.
    template <class THandler, class... Args>
    requires std::constructible_from<THandler, TutorialSteps, Args...>
    static THandler* Add(TutorialCanvas& canvas, TutorialSteps step, Args&&... args) {
        THandler* handler =
            HandlerObject(canvas, step)->template AddComponent<THandler>(step, std::forward<Args>(args)...);
        Register(canvas, *handler);
        return handler;
    }

    // A handler of a class bound to one step (`THandler::FixedStep`).
    template <class THandler, class... Args>
    requires std::constructible_from<THandler, Args...> && requires { THandler::FixedStep; }
    static THandler* Add(TutorialCanvas& canvas, Args&&... args) {
        THandler* handler =
            HandlerObject(canvas, THandler::FixedStep)->template AddComponent<THandler>(std::forward<Args>(args)...);
        Register(canvas, *handler);
        return handler;
    }

private:
    // A hidden object under the handlers' parent, named after the step.
    static engine::GameObject* HandlerObject(TutorialCanvas& canvas, TutorialSteps step);
    static void Register(TutorialCanvas& canvas, TutorialStepHandler& handler);
};

}  // namespace game
