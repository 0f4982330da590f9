#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
class Settings;
}  // namespace engine

namespace game {

class IEventWorldLoader;
struct Theme;

// What the event is and how long it runs: the time to its start or to its end,
// a help panel with the rewards, and the play button that takes the player to
// the event world (pressable only while an event runs and the player's world
// has a creature above level 10).
class EventInfoWindow : public GameWindow {
public:
    static EventInfoWindow* Build(engine::GameObject& parent, const Theme& theme);

    // `canStartEvent` and `eventStarted` are asked each time the window is laid out.
    void Construct(IEventWorldLoader* loader, engine::Settings* settings, std::function<bool()> canStartEvent,
                   std::function<bool()> eventStarted);

    void OpenWindow() override;
    void SetButtonState();
    void SetTimerText(const std::string& text);
    void ShowInfo();
    void GoToEvent();

    std::string WindowName() const override { return "EventInfoWindow"; }
    const std::string& TimerTextShown() const { return _timerText; }

    // Raised by the play button before the world changes: the rating stores the event's end.
    engine::Event<> onEventStartedButtonClicked;

    engine::Button* playButton = nullptr;
    engine::GameObject* gemsInfoObj = nullptr;
    engine::LocalizedText* timeLeftToStart = nullptr;
    engine::LocalizedText* timeLeftToEnd = nullptr;
    engine::GameObject* timerText = nullptr;
    engine::GameObject* textSoon = nullptr;

private:
    IEventWorldLoader* _loader = nullptr;
    engine::Settings* _settings = nullptr;
    std::function<bool()> _canStartEvent;
    std::function<bool()> _eventStarted;
    std::string _timerText;
};

}  // namespace game
