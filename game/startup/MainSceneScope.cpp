#include "game/startup/MainSceneScope.h"

#include <algorithm>

#include "engine/content/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalConstants.h"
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

// The main camera shows the 1080 x 1920 reference screen at 100 pixels a unit.
constexpr float kCameraSize = 9.6f;
constexpr engine::Vector2 kScreenUnits{10.8f, 19.2f};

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
engine::EventSystem* MainSceneScope::Events() const { return _events.Get(); }

void MainSceneScope::Build(engine::Scene& scene) {
    const ProjectScope::Services& services = _project.GetServices();
    AssetBundlesManager& bundles = _project.AssetBundles();
    const auto atlas = bundles.CurrentBundle() ? bundles.GetAtlasFromBundle("MainUiItems") : nullptr;

    // ---- Objects ----
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>(kCameraSize)->SetBackgroundColor({0.36f, 0.62f, 0.93f, 1.0f});
    _events = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    if (auto background = atlas ? atlas->TryGetSprite("0000background") : nullptr) {
        engine::GameObject* object = scene.CreateGameObject("Background");
        object->AddComponent<engine::SpriteRenderer>(background, GlobalConstants::RenderingLayers::Background);
        const engine::Vector2 size = background->Size();
        const float scale = std::max(kScreenUnits.x / size.x, kScreenUnits.y / size.y);
        object->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }

    engine::GameObject* mainCanvas = ScreenCanvas(scene, "MainCanvas", GlobalConstants::RenderingLayers::Default);
    engine::GameObject* popupCanvas = ScreenCanvas(scene, "PopupCanvas", GlobalConstants::RenderingLayers::PopupCanvas);

    const Theme theme = Theme::Make(atlas, _project.Font(), _project.BoldFont(), &_project.Localization());
    MapWindowBuilder::Inputs mapInputs;
    mapInputs.theme = &theme;
    mapInputs.random = services.random;
    mapInputs.buttonIsland = IslandOf(_world);
    MapWindowHandler* map = MapWindowBuilder::BuildWindow(*popupCanvas, mapInputs);
    MapWindowBuilder::BuildMapButton(*mainCanvas, *map, mapInputs);
    _map = map;

    const TutorialCanvas tutorial = TutorialCanvasBuilder::Build(scene, theme);
    _tutorialManager = tutorial.Manager;

    auto* gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    _gameManager = gameManager;

    // ---- Services ----
    _saveManager = std::make_unique<SaveManager>(_configsManager, bundles, *tutorial.Manager,
                                                 &QuestsManager::AddQuestsToActive, *services.clock,
                                                 *services.fileSystem, services.paths->PersistentDataPath());
    _playerInfoController = std::make_unique<PlayerInfoController>(_configsManager, *services.clock, *services.random,
                                                                   _world, &_saveManager->OnNeedToSave);

    // ---- Wiring ----
    MainGameLoader* loader = _project.Loader();
    PlayerInfoCollaborators player;
    player.Tutorial = tutorial.Manager;
    _playerInfoController->Construct(player);
    map->Construct(nullptr, loader, _saveManager.get(), _playerInfoController.get());

    TutorialStepCollaborators steps;
    steps.PlayerInfo = _playerInfoController.get();
    steps.OnNewGameItemBought = &_playerInfoController->OnNewGameItemBought;
    steps.GameItemLevelsCount = static_cast<int>(_configsManager.GetGameItemsDto().GameItems.size());
    TutorialCanvas canvas = tutorial;
    TutorialStepHandlersBuilder::Build(canvas, steps);
    tutorial.Manager->Construct(&_saveManager->OnNeedToSave, gameManager, nullptr, tutorial.TalkingPerson);
    if (auto* badge = map->_attentionGO ? map->_attentionGO->GetComponent<MapWindowAttentionHandler>() : nullptr) {
        badge->Construct(_playerInfoController.get());
    }

    GameManager::Collaborators game;
    game.clock = services.clock;
    game.configs = &_configsManager;
    game.saveManager = _saveManager.get();
    game.playerInfo = _playerInfoController.get();
    game.load.tutorial = [manager = tutorial.Manager](GameSaveDtoV2& save) { manager->LoadGameData(save); };
    game.loadingScreen = _project.LoadingScreen();
    game.display = services.display;
    game.events = _events.Get();
    game.application = &_project.Application();
    game.isAnyPopupOpen = [mapRef = engine::Ref<MapWindowHandler>(map)] { return mapRef && mapRef->IsOpen(); };
    if (_contentFailure) {
        game.reportContentFailure = [loader, world = _world, file = *_contentFailure] {
            if (loader) loader->ReportContentFailure(world, file);
        };
    }
    gameManager->Construct(std::move(game));
}

}  // namespace game
