#include "game/startup/MainSceneScope.h"

#include <algorithm>

#include "engine/content/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalConstants.h"
#include "engine/ui/Button.h"
#include "game/tutorial/UiTipsHandler.h"
#include "game/tutorial/AnalyticsTutorialReports.h"
#include "game/tutorial/GridTutorialBoard.h"
#include "game/ads/AdsManager.h"
#include "game/common/CoroutinesHelper.h"
#include "game/services/NotificationManager.h"
#include "game/services/BundleAudioContentSource.h"
#include "game/services/AudioManager.h"
#include "game/persistence/BuildConstants.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GameItemWindows.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/AdsRewardedVideo.h"
#include "game/ui/AudioManagerSwitch.h"
#include "game/ui/MainScreenBuilder.h"
#include "game/ui/SpinnerPopupHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/GridController.h"
#include "game/board/TrashCanHandler.h"
#include "game/board/BoardSceneBuilder.h"
#include "game/quests/QuestsManager.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepHandlersBuilder.h"
#include "game/startup/GameManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MapWindowBuilder.h"
#include "game/startup/MapWindowAttentionHandler.h"
#include "game/startup/MapWindowHandler.h"
#include "game/startup/ProjectScope.h"
#include "game/common/Theme.h"


namespace game {

namespace {

const char* IslandOf(GameEnvironment world) {
    switch (world) {
        case GameEnvironment::Monsters: return "map_island_monsters";
        case GameEnvironment::BabyDragons: return "map_island_babydragons";
        case GameEnvironment::DragonsEvent: return "map_island_event";
        case GameEnvironment::Dragons: break;
    }
    return "map_island_dragons";
}

engine::GameObject* ScreenCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
    engine::GameObject* object = scene.CreateGameObject<engine::RectTransform>(name);
    object->AddComponent<engine::CanvasScaler>();
    object->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay, sortingOrder);
    return object;
}

}  // namespace

MainSceneScope::MainSceneScope(ProjectScope& project)
    : _project(project),
      _world(project.AssetBundles().CurrentGameEnvironment()) {
    if (!_configsManager.Load(project.AssetBundles())) {
        _contentFailure = project.AssetBundles().BundlePath(_world).value_or(std::string());
    }
}

MainSceneScope::~MainSceneScope() = default;

TutorialManager& MainSceneScope::Tutorial() const { return *_tutorialManager; }
GameManager* MainSceneScope::GetGameManager() const { return _gameManager.Get(); }
MapWindowHandler* MainSceneScope::Map() const { return _map.Get(); }
GridController* MainSceneScope::Grid() const { return _grid.Get(); }
engine::EventSystem* MainSceneScope::Events() const { return _events.Get(); }
AdsManager* MainSceneScope::Ads() const { return _ads.Get(); }
IRewardedVideo* MainSceneScope::RewardedVideo() const { return _ads ? _rewardedVideo.get() : nullptr; }
IAudioSwitch* MainSceneScope::GetAudioSwitch() const { return _audio ? _audioSwitch.get() : nullptr; }

void MainSceneScope::MuteSound() {
    if (AudioManager* audio = _audio.Get()) audio->SetMute(true);
}

void MainSceneScope::Build(engine::Scene& scene) {
    const ProjectScope::Services& services = _project.GetServices();
    AssetBundlesManager& bundles = _project.AssetBundles();
    const auto atlas = bundles.CurrentBundle() ? bundles.GetAtlasFromBundle("MainUiItems") : nullptr;
    const Theme theme = Theme::Make(atlas, _project.Font(), _project.BoldFont(), &_project.Localization());

    // ---- Objects, in drawing layers: the board, the main screen, popups, the tutorial ----
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>(BoardSceneBuilder::ViewHalfHeight)
        ->SetBackgroundColor({0.36f, 0.62f, 0.93f, 1.0f});
    _events = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    // The tutorial first: the save manager asks it for its order when it is created.
    TutorialCanvas tutorial = TutorialCanvasBuilder::Build(scene, theme);
    _tutorialManager = tutorial.Manager;
    auto* gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    _gameManager = gameManager;

    _saveManager = std::make_unique<SaveManager>(_configsManager, bundles, *tutorial.Manager,
                                                 &QuestsManager::AddQuestsToActive, *services.clock,
                                                 *services.fileSystem, services.paths->PersistentDataPath());
    _saveManager->WriteInBackground(services.saveInBackground);
    _playerInfoController = std::make_unique<PlayerInfoController>(_configsManager, *services.clock, *services.random,
                                                                   _world, &_saveManager->OnNeedToSave);

    if (services.mixer && services.music && services.sfx) {
        _audio = scene.CreateGameObject("AudioManager")
                     ->AddComponent<AudioManager>(*services.mixer, *services.music, *services.sfx);
        _audioSwitch = std::make_unique<AudioManagerSwitch>(*_audio);
    }
    _coroutines = scene.CreateGameObject("CoroutinesHelper")->AddComponent<CoroutinesHelper>();
    _questsManager = std::make_unique<QuestsManager>(*_playerInfoController, _configsManager);
    if (services.ads) {
        _ads = scene.CreateGameObject("AdsManager")
                   ->AddComponent<AdsManager>(*services.ads, *services.clock, services.adUnitRewardedId);
        _rewardedVideo = std::make_unique<AdsRewardedVideo>(*_ads);
    }

    // The head-up display and the main screen's windows, over the board.
    MainScreenBuilder::Collaborators screenParts;
    screenParts.PlayerInfo = _playerInfoController.get();
    screenParts.Configs = &_configsManager;
    screenParts.Look = &theme;
    screenParts.Audio = _audio.Get();
    screenParts.Random = services.random;
    screenParts.Clock = services.clock;
    screenParts.Settings = services.settings;
    screenParts.MainCamera = cameraObject->GetComponent<engine::Camera>();
    screenParts.VersionText = BuildConstants(*services.paths).GetFullVersionString();
    screenParts.UrlOpener = services.urlOpener;
    screenParts.PrivacyPolicyUrl = services.privacyPolicyUrl;
    screenParts.Skeletons = [&bundles, configs = &_configsManager](int level) -> std::shared_ptr<engine::SkeletonData> {
        const std::string& name = configs->GetSkeletonDataById(level);
        return name.empty() ? nullptr : bundles.GetSkeletonDataAsset(name);
    };
    screenParts.IsGameLoaded = [gameManager = engine::Ref<GameManager>(gameManager)] {
        return gameManager && gameManager->IsGameLoaded();
    };
    screenParts.Sources.Tutorial = tutorial.Manager;
    screenParts.Sources.Saves = _saveManager.get();
    screenParts.Sources.Clock = services.clock;
    screenParts.AudioSwitch = GetAudioSwitch();
    screenParts.Video = RewardedVideo();
    const MainScreenBuilder::MainScreen screen = MainScreenBuilder::Build(scene, screenParts);
    _mainScreen = screen.Main;
    // The screen's components keep plain pointers into these: they live as long as the scene.
    _screenState = {screen.OwnScreen, screen.SafeAreaState};

    BoardCollaborators boardParts;
    boardParts.Player = _playerInfoController.get();
    boardParts.Configs = &_configsManager;
    boardParts.Atlas = &_project.Atlases();
    boardParts.Bundles = &bundles;
    boardParts.Clock = services.clock;
    boardParts.Random = services.random;
    boardParts.World = _world;
    boardParts.Saves = _saveManager.get();
    boardParts.Settings = services.settings;
    boardParts.Audio = _audio.Get();
    boardParts.MainScreen = screen.Main;
    boardParts.Tutorial = tutorial.Manager;
    boardParts.Look = &theme;
    boardParts.Font = _project.Font();
    boardParts.IsGameLoaded = screenParts.IsGameLoaded;
    boardParts.SaveFolder = services.paths->PersistentDataPath() / SaveManager::SaveFileLocalFolderName;
    boardParts.FileSystem = services.fileSystem;
    const BoardSceneHandles board = BoardSceneBuilder::Build(scene, boardParts);
    _grid = board.Grid;

    engine::GameObject* mainCanvas = ScreenCanvas(scene, "MainCanvas", GlobalConstants::RenderingLayers::Default);
    engine::GameObject* popupCanvas = ScreenCanvas(scene, "PopupCanvas", GlobalConstants::RenderingLayers::PopupCanvas);
    MapWindowBuilder::Inputs mapInputs;
    mapInputs.theme = &theme;
    mapInputs.random = services.random;
    mapInputs.buttonIsland = IslandOf(_world);
    MapWindowHandler* map = MapWindowBuilder::BuildWindow(*popupCanvas, mapInputs);
    MapWindowBuilder::BuildMapButton(*mainCanvas, *map, mapInputs);
    _map = map;

    // ---- Wiring ----
    MainGameLoader* loader = _project.Loader();
    PlayerInfoCollaborators player;
    player.Board = board.Grid;
    player.Audio = _audio.Get();
    player.Tutorial = tutorial.Manager;
    player.MainScreen = screen.Main;
    player.GameItemWindows = screen.ItemWindows;
    _playerInfoController->Construct(player);
    if (AudioManager* audio = _audio.Get()) {
        _audioContent = std::make_unique<BundleAudioContentSource>(bundles.CurrentBundle());
        audio->Construct(boardParts.IsGameLoaded, _saveManager->OnNeedToSave, *_audioContent);
    }
    if (AdsManager* ads = _ads.Get()) {
        ads->Construct({_coroutines.Get(), _audio.Get(), _project.Analytics(), _questsManager.get(),
                        _playerInfoController.get(), screen.Spinner});
    }
    map->Construct(_audio.Get(), loader, _saveManager.get(), _playerInfoController.get());
    if (auto* badge = map->_attentionGO ? map->_attentionGO->GetComponent<MapWindowAttentionHandler>() : nullptr) {
        badge->Construct(_playerInfoController.get());
    }

    engine::Button* buyButton = nullptr;
    if (engine::GameObject* buy = scene.Find("BoardCanvas/BuyButton/Button")) buyButton = buy->GetComponent<engine::Button>();
    const int levels = static_cast<int>(_configsManager.GetGameItemsDto().GameItems.size());
    if (board.Grid) _tutorialBoard = std::make_unique<GridTutorialBoard>(*board.Grid);
    TutorialStepCollaborators steps;
    steps.Board = _tutorialBoard.get();
    steps.BuyButton = buyButton;
    steps.PlayerInfo = _playerInfoController.get();
    steps.OnNewGameItemBought = &_playerInfoController->OnNewGameItemBought;
    steps.GameItemLevelsCount = levels;
    if (screen.LevelUp) steps.OnLevelUpWindowClosed = &screen.LevelUp->OnWindowClosed;
    if (NewMaxLevelGameItemReachedWindowHandler* window = screen.NewMaxLevel) {
        // The tutorial frames the window's frame and waits for it to close.
        engine::Transform* frame = window->GetTransform()->Find("Frame");
        steps.NewGameItemWindowPanel = frame ? frame->GetGameObject() : window->GetGameObject();
        window->Keep(window->OnWindowClosed.Subscribe([manager = engine::Ref<TutorialManager>(tutorial.Manager)] {
            if (manager) manager->NewGameItemMergedWindowClosed();
        }));
    }
    TutorialStepHandlersBuilder::Build(tutorial, steps);
    tutorial.Manager->Construct(&_saveManager->OnNeedToSave, gameManager, _project.TutorialReports(),
                                tutorial.TalkingPerson);
    if (_tutorialBoard && tutorial.Tips) {
        tutorial.Tips->Init(*tutorial.Manager, *_tutorialBoard, gameManager->OnShowTipsStart,
                            gameManager->OnShowTipsStop, levels);
        tutorial.Tips->BuyGameItemButton = buyButton;
        // A full board with nothing to merge points at the trash can.
        if (board.TrashCan) tutorial.Tips->TrashBin = board.TrashCan->GetComponent<engine::BoxCollider2D>();
        if (board.FlyStarter) tutorial.Tips->FlyStarterPlatformCollider = board.FlyStarter->GetComponent<engine::BoxCollider2D>();
    }

    GameManager::Collaborators game;
    game.clock = services.clock;
    game.configs = &_configsManager;
    game.saveManager = _saveManager.get();
    game.playerInfo = _playerInfoController.get();
    game.loadingScreen = _project.LoadingScreen();
    game.display = services.display;
    game.events = _events.Get();
    game.application = &_project.Application();
    game.initAtlases = [this] { _project.Atlases().Init(); };
    game.load.tutorial = [manager = tutorial.Manager](GameSaveDtoV2& save) { manager->LoadGameData(save); };
    if (GridController* grid = board.Grid) {
        game.load.board = [grid](GameSaveDtoV2& save) { grid->LoadGameData(save); };
        game.frame.board = [grid] { grid->InternalUpdate(); };
    }
    if (AudioManager* audio = _audio.Get()) {
        game.load.audio = [audio](GameSaveDtoV2& save) { audio->LoadGameDate(save); };
    }
    if (AnalyticsManager* analytics = _project.Analytics()) {
        game.beforeFirstFrame = [analytics, this] { analytics->Initialize(*_playerInfoController); };
    }
    if (NotificationManager* notifications = _project.Notifications()) {
        game.load.notificationsReady = [notifications, this] {
            notifications->InitGameWorldState(*_playerInfoController, *_saveManager);
        };
        game.scheduleNotifications = [notifications] { notifications->CreateNotifications(); };
    }
    game.isAnyPopupOpen = [mapRef = engine::Ref<MapWindowHandler>(map),
                           screenRef = engine::Ref<MainUiCanvasHandler>(screen.Main)] {
        return (mapRef && mapRef->IsOpen()) || (screenRef && screenRef->IsAnyPopupWindowsActive());
    };
    if (_contentFailure) {
        game.reportContentFailure = [loader, world = _world, file = *_contentFailure] {
            if (loader) loader->ReportContentFailure(world, file);
        };
    }
    gameManager->Construct(std::move(game));
}

}  // namespace game
