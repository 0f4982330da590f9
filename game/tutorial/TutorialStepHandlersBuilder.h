#pragma once

namespace engine {
class Button;
class GameObject;
template <class... Args>
class Event;
}  // namespace engine

namespace game {

class ITutorialBoard;
class PlayerInfoController;
struct TutorialCanvas;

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
class TutorialStepHandlersBuilder {
public:
    static void Build(TutorialCanvas& canvas, const TutorialStepCollaborators& collaborators);
};

}  // namespace game
