/*
 * Keeps a set of windows that want the money shown and derives from it which root is active, money
 * or level. SetMoneyVisible edits the set, then ApplyMoneyRoot switches the roots and runs the
 * callback. Popup windows are not tracked here: they are looked up in the scene at each request.
 */
#include "game/ui/MainScreenWindowRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainScreenViews.h"

namespace game {

MainScreenWindowRegistry::MainScreenWindowRegistry(const MainScreenViews& views,
                                                   std::function<void()> moneyPlaceChanged)
    : _views(views), _moneyPlaceChanged(std::move(moneyPlaceChanged)) {}

std::string MainScreenWindowRegistry::WindowText(IGameWindow* window) {
    if (auto* named = dynamic_cast<GameWindow*>(window)) return named->WindowName();
    return "IGameWindow";
}

void MainScreenWindowRegistry::SetMoneyVisible(bool moneyVisible, IGameWindow* window) {
    if (moneyVisible) {
        // A set holds a window once however often it asks. With A and B open, closing A leaves B
        // in the set, so the money stays at the top left.
        _windowsOpened.insert(window);
    } else if (_windowsOpened.erase(window) == 0) {
        engine::Log::Error("Window is closed, but it was not opened: " + WindowText(window));
    }
    ApplyMoneyRoot();
}

void MainScreenWindowRegistry::ApplyMoneyRoot() {
    const bool top = IsMoneyVisibleOnTopLeft();
    if (_views.MoneyRoot) _views.MoneyRoot->SetActive(top);
    if (_views.LevelRoot) _views.LevelRoot->SetActive(!top);
    if (_moneyPlaceChanged) _moneyPlaceChanged();
}

std::vector<IGameWindow*> MainScreenWindowRegistry::GetAllActivePopupWindows() const {
    std::vector<IGameWindow*> windows;
    if (!_views.PopupWindowsParent) return windows;
    for (GameWindow* window : _views.PopupWindowsParent->GetComponentsInChildren<GameWindow>(false))
        windows.push_back(window);
    return windows;
}

void MainScreenWindowRegistry::CloseAllPopupWindowsExcept(const IGameWindow* windowToLeftopen) {
    // The list is a snapshot taken before the first close, so the loop does not depend on what
    // closing changes in the scene. A null argument matches no window and spares none.
    for (IGameWindow* window : GetAllActivePopupWindows()) {
        if (window == windowToLeftopen) continue;
        auto* component = dynamic_cast<engine::Component*>(window);
        if (!component || !component->GetGameObject()) {
            engine::Log::Error("Can't close popup window " + WindowText(window) + ": it is not a scene object.");
            continue;
        }
        // Closing one window may close another (a menu closing its sub-window): skip what is no longer open.
        if (component->GetGameObject()->ActiveInHierarchy()) window->CloseWindow();
    }
}

}  // namespace game
