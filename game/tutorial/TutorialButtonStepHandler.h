#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace game {

// A step that frames one button with the focus panel, pulses the hand on it
// and completes on its tap: the shape of most steps after the board's
// (speed boost, flying bonus, exchange, shop). A class serves either the
// step its scene object names (constructed with it) or one fixed step
// (`static constexpr TutorialSteps FixedStep`, handed to this constructor).
//
// The button is given, or found when the step starts: a window's button may
// not exist when the tutorial is wired, and the window may be rebuilt. A
// button that is missing or hidden once the screen is prepared cannot be
// tapped, and the panel would lock every other touch out, so the step logs a
// warning and completes rather than waiting for a tap that cannot come.
//
//   class TutorialOpenShopWindowStepHandler : public TutorialButtonStepHandler {
//   public:
//       static constexpr TutorialSteps FixedStep = TutorialSteps::OpenShopWindow;
//       TutorialOpenShopWindowStepHandler() : TutorialButtonStepHandler(FixedStep) {}
//   protected:
//       void PrepareScreen() override { _closeAllPopups(); }
//   };
class TutorialButtonStepHandler : public TutorialStepHandler {
public:
    using ButtonLookup = std::function<engine::Button*()>;

    explicit TutorialButtonStepHandler(TutorialSteps step) : _tutorialStep(step) {}

    void Construct(TutorialManager& tutorialManager, engine::Button& targetButton);
    // findTargetButton runs at every start of the step; null means there is none.
    void Construct(TutorialManager& tutorialManager, ButtonLookup findTargetButton);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;

    // The button the step framed last; null before it started.
    engine::Button* TargetButton() const { return _targetButton.Get(); }

protected:
    // Brings the button on screen before it is looked up: opens its window,
    // closes the popups that would cover it.
    virtual void PrepareScreen() {}
    // What completes the step once the button is framed; by default its tap.
    virtual void ListenForCompletion(engine::Button& targetButton);

private:
    engine::Button* FindTargetButton() const;

    TutorialSteps _tutorialStep;
    engine::Ref<engine::Button> _givenButton;
    ButtonLookup _findTargetButton;
    engine::Ref<engine::Button> _targetButton;
};

}  // namespace game
