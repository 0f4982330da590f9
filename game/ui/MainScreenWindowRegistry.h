#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game {

class IGameWindow;
struct MainScreenViews;

// The windows of the main screen: the ones below "PopupWindowsParent", and the
// set of windows that cover the board and asked for the money display. While
// that set is not empty the money shows at the top left instead of the level;
// the flying coins hear of every switch, their target moves with the money.
class MainScreenWindowRegistry {
public:
    MainScreenWindowRegistry(const MainScreenViews& views, std::function<void()> moneyPlaceChanged);

    void SetMoneyVisible(bool moneyVisible, IGameWindow* window);
    bool IsMoneyVisibleOnTopLeft() const { return !_windowsOpened.empty(); }
    // Shows the money root or the level root as the set says.
    void ApplyMoneyRoot();

    std::vector<IGameWindow*> GetAllActivePopupWindows() const;
    void CloseAllPopupWindowsExcept(const IGameWindow* windowToLeftopen);

    // The window's class name for the logs.
    static std::string WindowText(IGameWindow* window);

private:
    const MainScreenViews& _views;
    std::function<void()> _moneyPlaceChanged;
    std::set<IGameWindow*> _windowsOpened;
};

}  // namespace game
