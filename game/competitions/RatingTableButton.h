#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/MainScreenButtons.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// The event button of the main screen: a countdown to the next event
// (`timer`), "soon" while the world's best creature is too low to take part,
// the flag while an event runs (`start`) and the chest once a result waits
// (`grab`). A ping marks a state the player has not tapped yet.
class RatingTableButton : public engine::Component {
public:
    enum class ButtonState { soon = 0, timer = 1, start = 2, grab = 3 };
    static const char* StateName(ButtonState state);

    // Adds the component, the idle look, the ping and the "soon" text to the main screen's event button.
    static RatingTableButton* Build(engine::GameObject& button, EventButtonParts parts, const Theme& theme);

    void Construct(std::function<void()> showRewardWindow, std::function<void()> openInfoWindow);

    void OnButtonClicked();
    void RefreshState(ButtonState state);
    // The countdown on the button and which plate is behind it.
    void SetTimer(const std::string& text, bool canStart, bool started);

    ButtonState State() const { return buttonState; }
    bool PingShown() const;

    engine::GameObject* newPing = nullptr;
    engine::GameObject* startObj = nullptr;
    engine::GameObject* grabObj = nullptr;
    engine::GameObject* idleObj = nullptr;
    engine::GameObject* soonTextObj = nullptr;
    EventButtonParts parts;

private:
    ButtonState buttonState = ButtonState::soon;
    bool _stateKnown = false;
    bool pingClicked = false;
    std::function<void()> _showRewardWindow;
    std::function<void()> _openInfoWindow;
};

}  // namespace game
