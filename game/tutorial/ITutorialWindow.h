#pragma once

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GameWindow;

// A window as the guide drives it: opened when a step needs it, its close
// button and its one action button (buy, claim) framed. The tutorial owns it
// so that its steps need neither the rewards nor the shops module; the root
// implements it over each real window. Every answer may be null: the window
// is not in this scene (a build without the feature) or has no such button.
class ITutorialWindow {
public:
    virtual ~ITutorialWindow() = default;
    virtual GameWindow* Window() = 0;
    virtual engine::Button* CloseButton() = 0;
    // The button the guide's purchase step frames.
    virtual engine::Button* ActionButton() = 0;
    // Readies the window for that step once it is open (an amount of one to
    // exchange, a reward given without a video).
    virtual void PrepareActionForTutorial() {}
};

}  // namespace game
