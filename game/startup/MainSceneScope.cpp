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
#include "game/startup/GameManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MapWindowBuilder.h"
#include "game/startup/MapWindowAttentionHandler.h"
#include "game/startup/MapWindowHandler.h"
#include "game/startup/ProjectScope.h"
#include "game/startup/StartupUi.h"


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
      _world(project.AssetBundles().CurrentGameEnvironment()),
      _saveManager(_configsManager, project.AssetBundles(), _tutorialManager, &QuestsManager::AddQuestsToActive,
                   *project.GetServices().clock, *project.GetServices().fileSystem,
                   project.GetServices().paths->PersistentDataPath()),
      _playerInfoController(_configsManager, *project.GetServices().clock, *project.GetServices().random, _world,
                            &_saveManager.OnNeedToSave) {
    if (!_configsManager.Load(project.AssetBundles())) {
        _contentFailure = project.AssetBundles().BundlePath(_world).value_or(std::string());
    }
}

MainSceneScope::~MainSceneScope() = default;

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
    cameraObject->AddComponent<engine::Camera>(kCameraSize)->SetBackgroundColor(StartupUi::kSkyTop);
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

    MapWindowBuilder::Inputs mapInputs;
    mapInputs.atlas = atlas;
    mapInputs.font = _project.Font();
    mapInputs.localization = &_project.Localization();
    mapInputs.random = services.random;
    mapInputs.buttonIsland = IslandOf(_world);
    MapWindowHandler* map = MapWindowBuilder::BuildWindow(*popupCanvas, mapInputs);
    MapWindowBuilder::BuildMapButton(*mainCanvas, *map, mapInputs);
    _map = map;

    auto* gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    _gameManager = gameManager;

    // ---- Wiring ----
    MainGameLoader* loader = _project.Loader();
    _playerInfoController.Construct(PlayerInfoCollaborators{});
    map->Construct(nullptr, loader, &_saveManager, &_playerInfoController);
    if (auto* badge = map->_attentionGO ? map->_attentionGO->GetComponent<MapWindowAttentionHandler>() : nullptr) {
        badge->Construct(&_playerInfoController);
    }

    GameManager::Collaborators game;
    game.clock = services.clock;
    game.configs = &_configsManager;
    game.saveManager = &_saveManager;
    game.playerInfo = &_playerInfoController;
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
