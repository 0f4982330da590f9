#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/SoundId.h"
#include "game/ui/IGameWindow.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class IAudioPlayer;
class MainUiCanvasHandler;

// The convention every main-screen window follows, kept in one place so that
// each window only says what it shows: opening plays ClickBasic, brings the
// window in front of its layer (the last child of its parent: a message opened
// from another window must not hide under it) and shows it (and, for windows
// that cover the board, asks the main screen to show the money at the top
// left); closing checks that the window is open (else logs "Trying to close
// window <name>, but it is not opened."), plays ClickCloseWindow, hides it and
// gives the money display back.
// The component sits on the window's root object: active means open.
class GameWindow : public engine::Component, public IGameWindow {
public:
    // Either may be null (tests of one window, screens without sound).
    void ConstructWindow(IAudioPlayer* audio, MainUiCanvasHandler* mainScreen);

    void OpenWindow() override;
    void CloseWindow() override;
    bool IsOpened() const;

    // Raised after the window has been shown by OpenWindow.
    engine::Event<> OnWindowOpened;
    // Raised after the window has been hidden by CloseWindow.
    engine::Event<> OnWindowClosed;

    // Ties a subscription (a button of the window) to the window's life.
    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

    // The class name, for the logs.
    virtual std::string WindowName() const = 0;

    // Back: closes the open window in front under `layer` (the last open child that is a
    // window; opening brings a window to the front). False when none is open.
    static bool CloseTopmostWindow(engine::GameObject& layer);

protected:
    // Windows that cover the board show the money at the top left while open.
    virtual bool ShowsMoney() const { return false; }
    // Runs just before the window is shown (fill texts, restart animations).
    virtual void OnWindowOpening() {}

    // The opening without its sound: in front of its layer, shown, the money claimed,
    // OnWindowOpened raised. For windows that open their own way (the side menu's slide).
    void ShowInFront();
    void PlaySound(SoundId soundId) const;
    MainUiCanvasHandler* MainScreen() const { return _mainScreen; }
    IAudioPlayer* Audio() const { return _audio; }

private:
    IAudioPlayer* _audio = nullptr;
    MainUiCanvasHandler* _mainScreen = nullptr;
    bool _askedForMoney = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
