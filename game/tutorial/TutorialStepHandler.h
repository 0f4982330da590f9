#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/core/TutorialSteps.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TutorialDarkPanelHandler;
class TutorialManager;

// One tutorial step carried out on screen: started by the tutorial manager
// once the game is loaded, it points at one thing (focus panel, pointing hand
// or speech bubble), waits for one game event and reports the step completed.
// A handler is idle (its object hidden) until started, active until its
// trigger fires, then idle for good in this scene; it keeps no progress, so a
// step interrupted by closing the game starts over.
//
// Every completion has the same shape, so it lives here: ignore a second
// trigger, hide, drop the step's subscriptions, hide the panel and the hand,
// the class's own extra (OnStepCompleted), then tell the manager.
class TutorialStepHandler : public engine::Component {
public:
    virtual TutorialSteps TutorialStep() const = 0;
    virtual void StartStep() = 0;
    void CompleteStep();

    bool IsActive = false;

protected:
    // Reads the shared focus panel and pointing hand of the manager.
    void ConstructStepHandler(TutorialManager& tutorialManager);

    virtual void OnStepCompleted() {}

    // Shows the handler's object and marks the step active.
    void Activate();
    // Kept until the step completes.
    void KeepUntilCompleted(engine::Subscription subscription);
    // The hand fades out and in over a point (button steps, boxes).
    void PulseCursorAt(engine::Vector2 screenPoint);
    // The hand slides from one point to another (merges).
    void SlideCursor(engine::Vector2 from, engine::Vector2 to);
    void HideFocusAndCursor();
    // Frames a screen element (its image when it has one) and pulses the hand on it.
    void FocusAndPulse(engine::GameObject& target);
    // A target that is not in the scene (a window this build lacks): warned
    // about, and the step completed, since no tap could ever complete it.
    void SkipMissing(const char* what);
    // A precondition on the best creature is tested again as each new-creature window closes.
    void RetestWhenNewGameItemWindowCloses(std::function<void()> test);

    TutorialManager* _tutorialManager = nullptr;
    TutorialDarkPanelHandler* _darkPanel = nullptr;
    engine::Image* _swipeCursor = nullptr;
    engine::Tween _cursorTween;

private:
    std::vector<engine::Subscription> _stepSubscriptions;
};

}  // namespace game
