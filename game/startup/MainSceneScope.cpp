/*
 * Builds the main scene of one world and owns the services that live as long as it does. The
 * constructor reads the world's configuration; Build then creates the objects, connects them
 * through a MainSceneContext and constructs the game manager last. The context exists only during
 * Build, so whatever is needed later is kept in members or captured by the hooks. Sound, ads and
 * the board's grid may be absent, and the steps that use them then leave null pointers or empty
 * hooks. A configuration that fails to load does not stop the build: the failure is stored and
 * reaches the loader through the game manager.
 */
#include "game/startup/MainSceneScope.h"

#include "engine/content/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsManager.h"
#include "game/board/BoardSceneBuilder.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/GridController.h"
#include "game/board/TrashCanHandler.h"
#include "game/common/CoroutinesHelper.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/persistence/BuildConstants.h"
#include "game/quests/QuestsManager.h"
#include "game/services/AudioManager.h"
#include "game/startup/FeatureWirings.h"
#include "game/startup/GameManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MainSceneContext.h"
#include "game/startup/MapWindowHandler.h"
#include "game/startup/ProjectScope.h"
#include "game/tutorial/AnalyticsTutorialReports.h"
#include "game/tutorial/GridTutorialBoard.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepHandlersBuilder.h"
#include "game/tutorial/UiTipsHandler.h"
#include "game/ui/AdsRewardedVideo.h"
#include "game/ui/AudioManagerSwitch.h"
#include "game/ui/GameItemWindows.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/MainScreenBuilder.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"

namespace game {

// The world is read once here and stays fixed for this scope, even when the bundle manager moves
// on to another world.
MainSceneScope::MainSceneScope(ProjectScope& project)
    : _project(project),
      _world(project.AssetBundles().CurrentGameEnvironment()) {
    if (!_configsManager.Load(project.AssetBundles())) {
        // A bundle without a path is stored as an empty string and still counts as a failure.
        // MainGameLoader::Failed has a separate message for an empty file.
        _contentFailure = project.AssetBundles().BundlePath(_world).value_or(std::string());
    }
}

// Defined where the owned types are complete, which unique_ptr needs in order to delete them.
MainSceneScope::~MainSceneScope() = default;

// Valid only once Build has created the tutorial, because it dereferences; the getters below
// return pointers that may be null.
TutorialManager& MainSceneScope::Tutorial() const { return *_tutorialManager; }
GameManager* MainSceneScope::GetGameManager() const { return _gameManager.Get(); }
MapWindowHandler* MainSceneScope::Map() const { return _map.Get(); }
GridController* MainSceneScope::Grid() const { return _grid.Get(); }
engine::EventSystem* MainSceneScope::Events() const { return _events.Get(); }
AdsManager* MainSceneScope::Ads() const { return _ads.Get(); }
// The adapter is made from the ads component, so it is handed out only while that component
// exists. Its own pointer would stay set after the component is gone. The audio switch below
// follows the same rule.
IRewardedVideo* MainSceneScope::RewardedVideo() const { return _ads ? _rewardedVideo.get() : nullptr; }
IAudioSwitch* MainSceneScope::GetAudioSwitch() const { return _audio ? _audioSwitch.get() : nullptr; }

void MainSceneScope::MuteSound() {
    // Without sound output, or once the component is gone, there is nothing to mute and the call
    // does nothing.
    if (AudioManager* audio = _audio.Get()) audio->SetMute(true);
}

// Objects first, in drawing layers (the board, the main screen, popups, the
// tutorial), then the wiring; each step reads what the steps before it left
// in the context.
void MainSceneScope::Build(engine::Scene& scene) {
    AssetBundlesManager& bundles = _project.AssetBundles();
    // With no bundle loaded the theme is made without an atlas, and the build goes on.
    const auto atlas = bundles.CurrentBundle() ? bundles.GetAtlasFromBundle("MainUiItems") : nullptr;
    _theme =
        std::make_unique<Theme>(Theme::Make(atlas, _project.Font(), _project.BoldFont(), &_project.Localization()));
    // Filled through the context's reference by the steps below and moved into the game manager at
    // the end of Build. A hook added after that move would not reach it.
    GameManager::Collaborators game;
    MainSceneContext context(scene, *_theme, _project, _world, _configsManager, _boardParts, game, _owned);

    BuildCameraAndInput(context);
    BuildTutorial(context);
    BuildWorldServices(context);
    BuildMainScreen(context);
    // Comes after the main screen because the board's collaborators include it.
    BuildBoard(context);

    WirePlayerInfo(context);
    WireTutorial(context);
    DescribeGameLoop(context);
    WireFeatures(context);
    context.PlayerInfo->Construct(context.PlayerParts);

    // Only the map's wiring sets this, so it can be copied no earlier than after WireFeatures.
    _map = context.Map;
    context.GameLoop->Construct(std::move(game));
}

void MainSceneScope::BuildCameraAndInput(MainSceneContext& context) {
    context.MainCamera = SceneBasics::AddMainCamera(context.Scene);
    context.Events = SceneBasics::AddEventSystem(context.Scene);
    _events = context.Events;
    // These three come from the project scope, not from this scene; only their pointers are
    // copied.
    context.Loader = _project.Loader();
    context.Analytics = _project.Analytics();
    context.Notifications = _project.Notifications();
}

// The tutorial first: the save manager asks it for its order when it is created.
void MainSceneScope::BuildTutorial(MainSceneContext& context) {
    context.TutorialParts = TutorialCanvasBuilder::Build(context.Scene, context.Look);
    context.Tutorial = context.TutorialParts.Manager;
    context.TalkingPerson = context.TutorialParts.TalkingPerson;
    _tutorialManager = context.Tutorial;
    // Created long before its Construct at the end of Build, because the screens, the board and
    // the tutorial need a pointer to it while they are being wired.
    context.GameLoop = context.Scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    _gameManager = context.GameLoop;
}

// The plain services of the world and the service components the screens use.
void MainSceneScope::BuildWorldServices(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    // The quests' part is passed as a function, so the save manager can be made before the quests
    // manager exists.
    _saveManager = std::make_unique<SaveManager>(_configsManager, _project.AssetBundles(), *context.Tutorial,
                                                 &QuestsManager::AddQuestsToActive, *services.clock,
                                                 *services.fileSystem, services.paths->PersistentDataPath());
    _saveManager->WriteInBackground(services.saveInBackground);
    // Takes the address of the save manager's event, so the save manager has to be created first.
    _playerInfoController = std::make_unique<PlayerInfoController>(_configsManager, *services.clock, *services.random,
                                                                   _world, &_saveManager->OnNeedToSave);
    context.Saves = _saveManager.get();
    context.PlayerInfo = _playerInfoController.get();

    // All three sound services are needed. If one is missing no audio component is made, and both
    // audio pointers in the context are null.
    if (services.mixer && services.music && services.sfx) {
        _audio = context.Scene.CreateGameObject("AudioManager")
                     ->AddComponent<AudioManager>(*services.mixer, *services.music, *services.sfx);
        _audioSwitch = std::make_unique<AudioManagerSwitch>(*_audio);
    }
    context.Audio = _audio.Get();
    context.AudioPlayer = _audio.Get();
    context.Coroutines = context.Scene.CreateGameObject("CoroutinesHelper")->AddComponent<CoroutinesHelper>();
    // Comes after the player info controller, which it takes by reference.
    _questsManager = std::make_unique<QuestsManager>(*_playerInfoController, _configsManager);
    context.Quests = _questsManager.get();
    if (services.ads) {
        _ads = context.Scene.CreateGameObject("AdsManager")
                   ->AddComponent<AdsManager>(*services.ads, *services.clock, services.adUnitRewardedId);
        _rewardedVideo = std::make_unique<AdsRewardedVideo>(*_ads);
    }
    context.Ads = _ads.Get();
    // Null when the run has no ads, since the adapter is made only together with the ads
    // component.
    context.Video = RewardedVideo();
}

// The head-up display and the main screen's windows, over the board.
void MainSceneScope::BuildMainScreen(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    AssetBundlesManager& bundles = _project.AssetBundles();
    MainScreenBuilder::Collaborators parts;
    parts.PlayerInfo = context.PlayerInfo;
    parts.Configs = &_configsManager;
    parts.Look = &context.Look;
    parts.Audio = context.AudioPlayer;
    parts.Random = services.random;
    parts.Clock = services.clock;
    parts.Settings = services.settings;
    parts.MainCamera = context.MainCamera;
    parts.VersionText = BuildConstants(*services.paths).GetFullVersionString();
    parts.UrlOpener = services.urlOpener;
    parts.PrivacyPolicyUrl = services.privacyPolicyUrl;
    // Called after this function has returned, so it refers to the project's bundle manager and
    // the configuration member, not to locals. A level without a skeleton name gives null and
    // skips the bundle lookup.
    parts.Skeletons = [&bundles, configs = &_configsManager](int level) -> std::shared_ptr<engine::SkeletonData> {
        const std::string& name = configs->GetSkeletonDataById(level);
        return name.empty() ? nullptr : bundles.GetSkeletonDataAsset(name);
    };
    parts.IsGameLoaded = IsGameLoadedFlag(context);
    parts.Sources.Tutorial = context.Tutorial;
    parts.Sources.Saves = context.Saves;
    parts.Sources.Clock = services.clock;
    parts.AudioSwitch = GetAudioSwitch();
    parts.Video = context.Video;
    context.Screen = MainScreenBuilder::Build(context.Scene, parts);
    context.MainScreen = context.Screen.Main;
    _mainScreen = context.MainScreen;
    // The screen's components keep plain pointers into these: they live as long as the scene.
    context.Own(context.Screen.OwnScreen);
    context.Own(context.Screen.SafeAreaState);
}

// The one set of the board's collaborators. The board copies its hooks when it
// is built; it gets forwarders, so that a feature wired later can still set them.
void MainSceneScope::BuildBoard(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    BoardCollaborators& board = context.BoardParts;
    board.Player = context.PlayerInfo;
    board.Configs = &_configsManager;
    board.Atlas = &_project.Atlases();
    board.Bundles = &_project.AssetBundles();
    board.Clock = services.clock;
    board.Random = services.random;
    board.World = _world;
    board.Saves = context.Saves;
    board.Settings = services.settings;
    board.Audio = context.AudioPlayer;
    board.MainScreen = context.MainScreen;
    board.Tutorial = context.Tutorial;
    board.Look = &context.Look;
    board.Font = _project.Font();
    board.IsGameLoaded = IsGameLoadedFlag(context);
    board.SaveFolder = services.paths->PersistentDataPath() / SaveManager::SaveFileLocalFolderName;
    board.FileSystem = services.fileSystem;

    // The forwarders go into a copy, because they read the hooks from the original at each call.
    // Placed in the original, a forwarder would find itself there and call itself without end.
    BoardCollaborators built = board;
    // `board` refers to a member of this scope, so the pointer stays good after Build returns.
    // While no feature has set the hook, the call does nothing.
    built.NewGameItemCollected = [parts = &board](int level) {
        if (parts->NewGameItemCollected) parts->NewGameItemCollected(level);
    };
    built.ShowLootBoxBonusSplash = [parts = &board] {
        if (parts->ShowLootBoxBonusSplash) parts->ShowLootBoxBonusSplash();
    };
    context.Board = BoardSceneBuilder::Build(context.Scene, built);
    _grid = context.Board.Grid;
}

// The player state and the board need each other. The board was built with a pointer to a player
// state that is not constructed yet; here the finished grid goes the other way, and Build
// constructs the player state after the features are wired.
void MainSceneScope::WirePlayerInfo(MainSceneContext& context) {
    PlayerInfoCollaborators& player = context.PlayerParts;
    player.Board = context.Board.Grid;
    player.Audio = context.AudioPlayer;
    player.Tutorial = context.Tutorial;
    player.MainScreen = context.MainScreen;
    player.GameItemWindows = context.Screen.ItemWindows;
}

// The step handlers, the manager and the idle tips, over the board and the main screen.
void MainSceneScope::WireTutorial(MainSceneContext& context) {
    TutorialCanvas& tutorial = context.TutorialParts;
    const BoardSceneHandles& board = context.Board;
    // One level for each game item in the configuration: a list of 40 items gives 40. The step
    // handlers and the idle tips share this count.
    const int levels = static_cast<int>(_configsManager.GetGameItemsDto().GameItems.size());
    // Without a grid this stays null: the steps get no board and the idle tips are not set up.
    if (board.Grid) _tutorialBoard = std::make_unique<GridTutorialBoard>(*board.Grid);

    TutorialStepCollaborators steps;
    steps.Board = _tutorialBoard.get();
    steps.BuyButton = board.BuyGameItemButton;
    steps.PlayerInfo = context.PlayerInfo;
    // The steps receive the addresses of events, not copies, so the player state and the windows
    // that own them must outlive the step handlers.
    steps.OnNewGameItemBought = &context.PlayerInfo->OnNewGameItemBought;
    steps.GameItemLevelsCount = levels;
    if (LevelUpWindowHandler* window = context.Screen.LevelUp) steps.OnLevelUpWindowClosed = &window->OnWindowClosed;
    if (NewMaxLevelGameItemReachedWindowHandler* window = context.Screen.NewMaxLevel) {
        // The tutorial frames the window's frame and waits for it to close.
        engine::Transform* frame = window->GetTransform()->Find("Frame");
        // A window without a child called "Frame" is framed as a whole.
        steps.NewGameItemWindowPanel = frame ? frame->GetGameObject() : window->GetGameObject();
        // The subscription is handed to the window, while the callback holds a Ref to the tutorial
        // manager and tests it, since nothing here fixes which of the two goes first.
        window->Keep(window->OnWindowClosed.Subscribe([manager = engine::Ref<TutorialManager>(tutorial.Manager)] {
            if (manager) manager->NewGameItemMergedWindowClosed();
        }));
    }
    TutorialStepHandlersBuilder::Build(tutorial, steps);
    // The game manager is passed as a bare pointer here; its own Construct has not run yet.
    tutorial.Manager->Construct(&context.Saves->OnNeedToSave, context.GameLoop, _project.TutorialReports(),
                                tutorial.TalkingPerson);

    // The tips need both the board and their own component. A buy button, trash can or fly starter
    // the board lacks is simply not pointed at.
    if (_tutorialBoard && tutorial.Tips) {
        GameManager& gameLoop = *context.GameLoop;
        tutorial.Tips->Init(*tutorial.Manager, *_tutorialBoard, gameLoop.OnShowTipsStart, gameLoop.OnShowTipsStop,
                            levels);
        tutorial.Tips->BuyGameItemButton = board.BuyGameItemButton;
        // A full board with nothing to merge points at the trash can.
        if (board.TrashCan) tutorial.Tips->TrashBin = board.TrashCan->GetComponent<engine::BoxCollider2D>();
        if (board.FlyStarter) {
            tutorial.Tips->FlyStarterPlatformCollider = board.FlyStarter->GetComponent<engine::BoxCollider2D>();
        }
    }
}

// The game manager's own collaborators and the core's load and frame steps;
// the features add theirs in WireFeatures.
void MainSceneScope::DescribeGameLoop(MainSceneContext& context) {
    GameManager::Collaborators& game = context.Game;
    const ProjectScope::Services& services = context.Services;
    game.clock = services.clock;
    game.configs = &_configsManager;
    game.saveManager = context.Saves;
    game.playerInfo = context.PlayerInfo;
    game.loadingScreen = _project.LoadingScreen();
    game.display = services.display;
    game.targetFrameRate = services.targetFrameRate;
    game.events = context.Events;
    game.application = &_project.Application();
    game.initAtlases = [atlases = &_project.Atlases()] { atlases->Init(); };
    game.load.tutorial = [manager = context.Tutorial](GameSaveDtoV2& save) { manager->LoadGameData(save); };
    // Without a grid both board hooks stay empty, in the load of a save as well as in the frame.
    if (GridController* grid = context.Board.Grid) {
        game.load.board = [grid](GameSaveDtoV2& save) { grid->LoadGameData(save); };
        game.frame.board = [grid] { grid->InternalUpdate(); };
    }
    // The screen is held by a Ref, so once it is gone the answer is "no popup open" instead of a
    // call on a dead object. The hook below treats the popups' root in the same way.
    game.isAnyPopupOpen = [screen = engine::Ref<MainUiCanvasHandler>(context.MainScreen)] {
        return screen && screen->IsAnyPopupWindowsActive();
    };
    game.closeTopmostWindow = [popups = engine::Ref<engine::GameObject>(context.Screen.Popups)] {
        return popups && GameWindow::CloseTopmostWindow(*popups);
    };
    // Set only after a failed configuration load, so an empty hook means the content was read.
    if (_contentFailure) {
        // The world and the path are copied into the hook, so the report does not depend on this
        // scope. The loader then ends the load and shows the message on the loading screen.
        game.reportContentFailure = [loader = context.Loader, world = _world, file = *_contentFailure] {
            if (loader) loader->ReportContentFailure(world, file);
        };
    }
}

std::function<bool()> MainSceneScope::IsGameLoadedFlag(const MainSceneContext& context) {
    // Reads the state at each call, so a flag handed out during the build turns true once the game
    // is loaded. The context's GameLoop must be set before this runs: a Ref made from null would
    // answer false for good. It also answers false after the game manager is destroyed.
    return [gameLoop = engine::Ref<GameManager>(context.GameLoop)] { return gameLoop && gameLoop->IsGameLoaded(); };
}

}  // namespace game
