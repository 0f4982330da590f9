#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/BoardCollaborators.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GameEnvironment.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/tutorial/TutorialManager.h"

namespace engine {
class EventSystem;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AdsManager;
class AdsRewardedVideo;
class AudioManager;
class AudioManagerSwitch;
class CoroutinesHelper;
class IAudioSwitch;
class IRewardedVideo;
class QuestsManager;
class GameManager;
class GridController;
class GridTutorialBoard;
class MainUiCanvasHandler;
class MapWindowHandler;
class ProjectScope;
struct MainSceneContext;
struct Theme;

// The services and scene components of one world visit, built when the main
// scene opens and ended when it closes, so every per-world state is read from
// the save again. Build creates every object of the scene first and wires
// them afterwards, so mutual references are fine. It is a short list of named
// steps over one MainSceneContext; each feature adds its part in its own
// wiring file (FeatureWirings.cpp), not here. The configuration is read from
// the world's bundle when the scope is created; a configuration that cannot be
// read is kept as the reason the start sequence reports instead of waiting for it.
class MainSceneScope {
public:
    explicit MainSceneScope(ProjectScope& project);
    ~MainSceneScope();
    MainSceneScope(const MainSceneScope&) = delete;
    MainSceneScope& operator=(const MainSceneScope&) = delete;

    // Creates the scene's objects, then wires every service and component.
    void Build(engine::Scene& scene);
    // Before a world change: the world's sound fades out.
    void MuteSound();

    GameEnvironment World() const { return _world; }
    ConfigsManager& Configs() { return _configsManager; }
    // The services below exist once Build has run.
    SaveManager& Save() { return *_saveManager; }
    PlayerInfoController& PlayerInfo() { return *_playerInfoController; }
    TutorialManager& Tutorial() const;
    GameManager* GetGameManager() const;
    MapWindowHandler* Map() const;
    // Null when the board could not be built.
    GridController* Grid() const;
    engine::EventSystem* Events() const;
    // For the main screen's windows and settings: null without an ads SDK / sound output.
    AdsManager* Ads() const;
    IRewardedVideo* RewardedVideo() const;
    IAudioSwitch* GetAudioSwitch() const;
    QuestsManager* Quests() const { return _questsManager.get(); }
    // The text that could not be read ("<bundle>/Balance.json"); none when the configuration loaded.
    const std::optional<std::string>& ContentFailure() const { return _contentFailure; }

private:
    void BuildCameraAndInput(MainSceneContext& context);
    void BuildTutorial(MainSceneContext& context);
    void BuildWorldServices(MainSceneContext& context);
    void BuildMainScreen(MainSceneContext& context);
    void BuildBoard(MainSceneContext& context);
    void WirePlayerInfo(MainSceneContext& context);
    void WireTutorial(MainSceneContext& context);
    void DescribeGameLoop(MainSceneContext& context);
    static std::function<bool()> IsGameLoadedFlag(const MainSceneContext& context);

    ProjectScope& _project;
    GameEnvironment _world;
    ConfigsManager _configsManager;
    std::optional<std::string> _contentFailure;
    // Created by Build: the save manager asks the tutorial (a scene component) for its order.
    std::unique_ptr<SaveManager> _saveManager;
    std::unique_ptr<PlayerInfoController> _playerInfoController;
    engine::Ref<TutorialManager> _tutorialManager;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<MapWindowHandler> _map;
    engine::Ref<AudioManager> _audio;
    engine::Ref<GridController> _grid;
    engine::Ref<MainUiCanvasHandler> _mainScreen;
    std::unique_ptr<Theme> _theme;
    // Filled once by Build; the board calls its feature hooks through it.
    BoardCollaborators _boardParts;
    // What the steps and the feature wirings made for the scene's life (MainSceneContext::Own).
    std::vector<std::shared_ptr<void>> _owned;
    std::unique_ptr<AudioManagerSwitch> _audioSwitch;
    std::unique_ptr<QuestsManager> _questsManager;
    engine::Ref<CoroutinesHelper> _coroutines;
    engine::Ref<AdsManager> _ads;
    std::unique_ptr<AdsRewardedVideo> _rewardedVideo;
    std::unique_ptr<GridTutorialBoard> _tutorialBoard;
    engine::Ref<engine::EventSystem> _events;
};

}  // namespace game
