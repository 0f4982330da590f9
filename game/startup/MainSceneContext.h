#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/board/BoardCollaborators.h"
#include "game/board/BoardSceneHandles.h"
#include "game/core/GameEnvironment.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/startup/GameManager.h"
#include "game/startup/ProjectScope.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/ui/MainScreenBuilder.h"

namespace engine {
class Camera;
class EventSystem;
class Scene;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class AudioManager;
class ConfigsManager;
class CoroutinesHelper;
class IAudioPlayer;
class IRewardedVideo;
class ITalkingPerson;
class MainGameLoader;
class MainUiCanvasHandler;
class MapWindowHandler;
class NotificationManager;
class PlayerInfoController;
class QuestsManager;
class RankingTableManager;
class SaveManager;
class TutorialManager;
struct Theme;

// What the main scene's root has built, handed to every feature's wiring
// (Wire<Feature>(context), called from WireFeatures). A wiring builds its
// own objects into Scene (a window under Screen.Popups), connects them to
// what is here, and adds its steps to Game before the game manager is
// constructed with it:
//
//     void WireDailyRewards(MainSceneContext& context) {
//         auto* window = DailyRewardsWindowBuilder::Build(*context.Screen.Popups, context.Look);
//         window->ConstructWindow(context.AudioPlayer, context.MainScreen);
//         window->Construct(context.PlayerInfo, *context.Services.clock);
//         context.Screen.Buttons->Attach(MainScreenButton::DailyRewards, *window);
//         context.Game.load.dailyRewards = [window](GameSaveDtoV2& save) { window->LoadGameData(save); };
//     }
//
// Everything lives as long as the main scene: pointers may be kept. Optional
// services (sound, ads, analytics, notifications, a board whose content is
// missing) are null when the run has none; a wiring then leaves its part out.
//
// Hooks that a feature's wiring fills (nothing else calls them):
//   Game.load.tournament, Game.load.dailyRewards, Game.load.freeGold,
//   Game.load.speedBoost                       - the windows' share of a loaded save
//   PlayerParts                                - the player state's collaborators (event bots, skins)
//   Game.openShopWindow, Game.shopWindowOpenedBefore, Game.closeShopWindow
//                                              - the shop's first opening before the game shows
//   Game.frame.quests                          - the quests' per-frame step
//   BoardParts.NewGameItemCollected            - the achievements' count of collected creatures
//   BoardParts.ShowLootBoxBonusSplash          - the flying bonus's loot-box splash
// The board hooks may be set after the board is built: the board calls them
// through the root, which reads BoardParts at the moment of the call.
struct MainSceneContext {
    MainSceneContext(engine::Scene& scene, const Theme& look, ProjectScope& project, GameEnvironment world,
                     ConfigsManager& configs, BoardCollaborators& boardParts, GameManager::Collaborators& game,
                     std::vector<std::shared_ptr<void>>& owned)
        : Scene(scene),
          Look(look),
          Project(project),
          Services(project.GetServices()),
          World(world),
          Configs(configs),
          BoardParts(boardParts),
          Game(game),
          _owned(owned) {}

    engine::Scene& Scene;
    const Theme& Look;
    ProjectScope& Project;
    // Clock, random, settings, file system, paths, display, URL opener and
    // the other platform services of the run.
    const ProjectScope::Services& Services;
    GameEnvironment World;
    ConfigsManager& Configs;
    // The board's collaborators, filled once by the root.
    BoardCollaborators& BoardParts;
    // The game manager's collaborators: steps of a loaded save, of a frame and of the start.
    GameManager::Collaborators& Game;

    engine::Camera* MainCamera = nullptr;
    engine::EventSystem* Events = nullptr;
    MainGameLoader* Loader = nullptr;
    SaveManager* Saves = nullptr;
    PlayerInfoController* PlayerInfo = nullptr;
    CoroutinesHelper* Coroutines = nullptr;
    QuestsManager* Quests = nullptr;
    AudioManager* Audio = nullptr;
    // The sound as windows play it: the audio manager, or null without sound output.
    IAudioPlayer* AudioPlayer = nullptr;
    AdsManager* Ads = nullptr;
    IRewardedVideo* Video = nullptr;
    AnalyticsManager* Analytics = nullptr;
    NotificationManager* Notifications = nullptr;
    TutorialCanvas TutorialParts;
    TutorialManager* Tutorial = nullptr;
    // The tutorial's talking person as the windows below the tutorial use it.
    ITalkingPerson* TalkingPerson = nullptr;
    GameManager* GameLoop = nullptr;
    MainScreenBuilder::MainScreen Screen;
    MainUiCanvasHandler* MainScreen = nullptr;
    BoardSceneHandles Board;
    // Set by the map's wiring.
    MapWindowHandler* Map = nullptr;
    // The player state's collaborators: the core's are filled before the features are
    // wired, a feature adds its own (the event bots), and the player state is constructed
    // with them once every feature is wired.
    PlayerInfoCollaborators PlayerParts;
    // Set by the tournament's wiring.
    RankingTableManager* Tournament = nullptr;

    // Runs `action` when the main scene's scope ends, while its services still exist:
    // a service of the whole run lets go of this world there.
    void AtScopeEnd(std::function<void()> action) {
        _owned.push_back(std::shared_ptr<void>(nullptr, [action = std::move(action)](void*) { action(); }));
    }

    // Keeps a helper object the wiring made (an adapter, a content source) for the scene's life.
    template <class T>
    T* Own(std::shared_ptr<T> object) {
        T* raw = object.get();
        _owned.push_back(std::move(object));
        return raw;
    }

private:
    std::vector<std::shared_ptr<void>>& _owned;
};

}  // namespace game
