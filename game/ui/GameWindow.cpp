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
    OnWindowOpening();
    ShowInFront();
}

void GameWindow::ShowInFront() {
    GetGameObject()->GetTransform().SetAsLastSibling();
    GetGameObject()->SetActive(true);
    // The main screen keeps a set, so claiming again (a second OpenWindow) leaves one claim to give back.
    if (ShowsMoney() && _mainScreen) {
        _askedForMoney = true;
        _mainScreen->SetMoneyVisible(true, this);
    }
    OnWindowOpened.Raise();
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

bool GameWindow::CloseTopmostWindow(engine::GameObject& layer) {
    const engine::Transform& parent = layer.GetTransform();
    for (int i = parent.ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent.GetChild(i)->GetGameObject();
        auto* window = child->ActiveSelf() ? child->GetComponent<GameWindow>() : nullptr;
        if (!window) continue;
        // A window may refuse for a moment (the free upgrade's guard): Back is then spent on it all the same.
        window->CloseWindow();
        return true;
    }
    return false;
}

void GameWindow::PlaySound(SoundId soundId) const {
    if (_audio) _audio->PlaySound(soundId);
}

}  // namespace game
