/*
 * Carries out the shared open and close sequence, using the active flag of the window's object as
 * its state. Derived windows add their content through OnWindowOpening().
 */
#include "game/ui/GameWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/IAudioPlayer.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void GameWindow::ConstructWindow(IAudioPlayer* audio, MainUiCanvasHandler* mainScreen) {
    _audio = audio;
    _mainScreen = mainScreen;
}

bool GameWindow::IsOpened() const { return GetGameObject()->ActiveSelf(); }

void GameWindow::OpenWindow() {
    PlaySound(SoundId::ClickBasic);
    // The hook runs while the window is still hidden, so the first visible frame already has its
    // content.
    OnWindowOpening();
    GetGameObject()->SetActive(true);
    // Asked once per opening, so a second OpenWindow does not leave a second claim behind.
    if (ShowsMoney() && _mainScreen && !_askedForMoney) {
        _askedForMoney = true;
        _mainScreen->SetMoneyVisible(true, this);
    }
}

void GameWindow::CloseWindow() {
    if (!IsOpened()) {
        engine::Log::Error("Trying to close window " + WindowName() + ", but it is not opened.");
        return;
    }
    PlaySound(SoundId::ClickCloseWindow);
    GetGameObject()->SetActive(false);
    if (_askedForMoney && _mainScreen) {
        _askedForMoney = false;
        _mainScreen->SetMoneyVisible(false, this);
    }
    // Raised last, so listeners find the window inactive and the money display given back.
    OnWindowClosed.Raise();
}

void GameWindow::PlaySound(SoundId soundId) const {
    if (_audio) _audio->PlaySound(soundId);
}

}  // namespace game
