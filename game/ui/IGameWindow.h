#pragma once

namespace game {

// A window of the main screen: shown by OpenWindow, hidden by CloseWindow.
// There is no window stack; several windows may be open at once.
class IGameWindow {
public:
    virtual ~IGameWindow() = default;
    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;
};

}  // namespace game
