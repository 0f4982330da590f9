#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/ui/MainScreenButton.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class IGameWindow;
struct Theme;

// The event button's pieces: its two looks (before the event and once the result can be
// grabbed), the countdown and the two plates behind it (green while it runs, red near the end).
struct EventButtonParts {
    engine::GameObject* StartLook = nullptr;
    engine::GameObject* GrabLook = nullptr;
    engine::Text* TimerText = nullptr;
    engine::GameObject* TimerPlateGreen = nullptr;
    engine::GameObject* TimerPlateRed = nullptr;
};

// What the head-up display drives on the speed-boost button.
struct SpeedBoostButtonParts {
    engine::GameObject* Icon = nullptr;
    engine::Text* TimerText = nullptr;  // shown instead of the icon while the boost runs
    engine::Slider* ProgressBar = nullptr;
};

// Every main-screen button of a window, laid out once with a stable name and
// hidden until its window is attached, so that each window's feature only
// builds the window and calls Attach. Round buttons stand in two columns at the
// screen's edges between the head-up display and the buy button: on the right
// under the side-menu button, on the left under the map button and around the
// fly starter strip (the group below the strip keeps to the screen's middle, as
// the board does, so that taller screens move both alike). The tier-2 currency
// pill of the display is the exchange button: always shown, tappable once attached.
class MainScreenButtons : public engine::Component {
public:
    static constexpr float Size = 140.0f;
    static constexpr float RowPitch = 160.0f;

    // Lays the buttons out under `safeArea` and adds the component to `canvas`.
    static MainScreenButtons* Build(engine::GameObject& canvas, engine::GameObject& safeArea,
                                    engine::GameObject& tier2CurrencyPanel, const Theme& theme);

    // The button's root; hidden until attached.
    engine::GameObject* Object(MainScreenButton id) const { return Slot(id).Root; }
    engine::Button* Button(MainScreenButton id) const { return Slot(id).Tap; }
    // The child "AttentionBadge", hidden; null for buttons without one.
    engine::GameObject* Badge(MainScreenButton id) const { return Slot(id).Badge; }
    bool IsAttached(MainScreenButton id) const { return Slot(id).Attached; }

    // Shows the button; a tap opens the window.
    void Attach(MainScreenButton id, IGameWindow& window);
    // Shows the button with a custom tap (the event button's start and grab).
    void Attach(MainScreenButton id, std::function<void()> onTap);

    // Test-only switch for the layout screenshot: shows every button and badge.
    void ShowAllForLayoutCheck();

    engine::Text* TournamentPlaceText() const { return _tournamentPlace; }
    engine::GameObject* SpeedBoostRewardIndicator() const { return _speedBoostRewardIndicator; }
    EventButtonParts EventButton() const { return _event; }
    SpeedBoostButtonParts SpeedBoostButton() const { return _speedBoost; }
    // The free creature's countdown on the shop button.
    engine::Slider* FreeGameItemBar() const { return _freeGameItemBar; }

    static const char* ObjectName(MainScreenButton id);

private:
    struct ButtonSlot {
        engine::GameObject* Root = nullptr;
        engine::Button* Tap = nullptr;
        engine::GameObject* Badge = nullptr;
        engine::Subscription OnTap;
        bool Attached = false;
    };
    const ButtonSlot& Slot(MainScreenButton id) const { return _slots[static_cast<std::size_t>(id)]; }
    ButtonSlot& Slot(MainScreenButton id) { return _slots[static_cast<std::size_t>(id)]; }

    std::array<ButtonSlot, MainScreenButtonCount> _slots{};
    engine::Text* _tournamentPlace = nullptr;
    engine::GameObject* _speedBoostRewardIndicator = nullptr;
    EventButtonParts _event;
    SpeedBoostButtonParts _speedBoost;
    engine::Slider* _freeGameItemBar = nullptr;
};

}  // namespace game
