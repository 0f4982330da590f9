#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/common/Theme.h"
#include "game/ui/CanvasSafeAreaHelper.h"
#include "game/ui/GameItemSkeletons.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace engine {
class Camera;
class Clock;
class GameObject;
class IUrlOpener;
class Random;
class Scene;
class Screen;
class Settings;
}  // namespace engine

namespace game {

class BonusEffectSplashScreenWindowHandler;
class ConfigsManager;
class CrossPromoAttentionHandler;
class FreeGameItemUpgradeWindowHandler;
class GameItemWindows;
class IAudioPlayer;
class IAudioSwitch;
class IRewardedVideo;
class InfoMessageWindowHandler;
class LevelUpWindowHandler;
class MainScreenButtons;
class MainScreenTimersHandler;
class MovingSpritesEmitter;
class NewMaxLevelGameItemReachedWindowHandler;
class PlayerInfoController;
class SettingsWindowHandler;
class SideMenuWindowHandler;
class SpinnerPopupHandler;
class WarningPopupHandler;

// Builds the main screen into the main scene and wires it: two screen
// canvases over the board, each keeping its content inside the safe area.
//
//   "MainUiCanvas" (sort order PopupCanvas): "SafeArea" with the head-up display
//       ("Hud": "LevelRoot", "MoneyPanel", "HardCurrencyPanel", "Tier2CurrencyPanel",
//       "SpeedBoostPanel", "IncomeMultiplierPanel") and "SideMenuButton" under it on the
//       right edge, the round buttons of the later windows (MainScreenButtons, hidden until
//       attached); then "FlyingBonusLayer"; then "PopupWindowsParent", the parent of every popup window
//       ("LevelUpWindow", "NewMaxLevelGameItemWindow", "FreeGameItemUpgradeWindow",
//       "SettingsWindow", "InfoMessageWindow", "SideMenu"; later windows go here too).
//   "MainUiOverlayCanvas" (sort order FullScreenGlobalCanvas): "SafeArea" with the
//       top-left money shown over windows ("MoneyRoot") and the warning; the two
//       flying-currency emitters, the bonus splash and the spinner.
//
// The layout keeps to the shared bands of the theme: the display in the top
// band, the board's middle and bottom bands left free. Call it inside the
// scene's activation batch (a scene builder is). The caller then hands
// `Main` (IMainScreen) and `ItemWindows` (IGameItemWindows) to the player
// state's Construct. Every collaborator except PlayerInfo, Configs and
// Theme may be null; what it drives is then left out or hidden.
class MainScreenBuilder {
public:
    struct Collaborators {
        PlayerInfoController* PlayerInfo = nullptr;
        const ConfigsManager* Configs = nullptr;
        const Theme* Look = nullptr;
        IAudioPlayer* Audio = nullptr;
        engine::Random* Random = nullptr;
        engine::Clock* Clock = nullptr;
        // The screen's size and safe area; a 1080 x 1920 screen without insets when null.
        const engine::Screen* Screen = nullptr;
        engine::Settings* Settings = nullptr;
        // The board camera, fitted to the screen's shape when given.
        engine::Camera* MainCamera = nullptr;
        IAudioSwitch* AudioSwitch = nullptr;
        engine::IUrlOpener* UrlOpener = nullptr;
        std::string VersionText;
        std::string PrivacyPolicyUrl;
        IRewardedVideo* Video = nullptr;
        GameItemSkeletons Skeletons;
        std::function<bool()> IsGameLoaded;
        MainUiCanvasHandler::Sources Sources;
    };

    struct MainScreen {
        engine::GameObject* Canvas = nullptr;
        engine::GameObject* OverlayCanvas = nullptr;
        engine::GameObject* SafeArea = nullptr;
        engine::GameObject* SideMenuButton = nullptr;
        // "PopupWindowsParent": every popup window is built under it.
        engine::GameObject* Popups = nullptr;
        // The buttons of the windows attached later; see MainScreenButtons.
        MainScreenButtons* Buttons = nullptr;
        // Stretched over the screen above the display and below "PopupWindowsParent".
        engine::GameObject* FlyingBonusLayer = nullptr;
        MainUiCanvasHandler* Main = nullptr;
        GameItemWindows* ItemWindows = nullptr;
        MainScreenTimersHandler* Timers = nullptr;
        WarningPopupHandler* Warning = nullptr;
        InfoMessageWindowHandler* InfoMessage = nullptr;
        SpinnerPopupHandler* Spinner = nullptr;
        BonusEffectSplashScreenWindowHandler* Splash = nullptr;
        SideMenuWindowHandler* SideMenu = nullptr;
        SettingsWindowHandler* Settings = nullptr;
        LevelUpWindowHandler* LevelUp = nullptr;
        NewMaxLevelGameItemReachedWindowHandler* NewMaxLevel = nullptr;
        FreeGameItemUpgradeWindowHandler* FreeUpgrade = nullptr;
        MovingSpritesEmitter* SoftCurrencyEmitter = nullptr;
        MovingSpritesEmitter* HardCurrencyEmitter = nullptr;
        CrossPromoAttentionHandler* CrossPromoBadge = nullptr;
        std::shared_ptr<CanvasSafeAreaHelper::State> SafeAreaState;
        std::shared_ptr<engine::Screen> OwnScreen;  // the stand-in when no screen was given
    };

    static MainScreen Build(engine::Scene& scene, const Collaborators& collaborators);
};

}  // namespace game
