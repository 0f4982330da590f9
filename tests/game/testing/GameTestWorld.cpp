/*
 * Builds the surroundings that game tests share: configs, a headless scene with camera and event
 * system, a settable clock, and save managers over a data folder. The constructor makes the
 * configs and the scene, while the save manager of Saves() waits for its first use. Managers from
 * NewSaves() and LoadedSaves() are separate objects over that same folder, so one can read what
 * another wrote. Wait() moves clock and scene together; the other two stepping methods hand only
 * the scene to FrameStepper.
 */
#include "tests/game/testing/GameTestWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/testing/FrameStepper.h"
#include "game/common/SceneBasics.h"
#include "game/core/FolderTextSource.h"
#include "game/quests/QuestsManager.h"

namespace game::testing {

namespace {

// The first source given wins: texts, then a folder, then the shipped world. Both folder sources
// are locals that end on return, so ConfigsManager has to finish reading them in its constructor.
std::unique_ptr<ConfigsManager> LoadConfigs(const GameTestWorld::Options& options) {
    if (options.ConfigTexts) return std::make_unique<ConfigsManager>(*options.ConfigTexts);
    if (!options.ConfigFolder.empty()) {
        FolderTextSource folder(options.ConfigFolder);
        return std::make_unique<ConfigsManager>(folder);
    }
    FolderTextSource shipped(std::string(PROJECT_SOURCE_ROOT) + "/content/" + options.ShippedWorld);
    return std::make_unique<ConfigsManager>(shipped);
}

// The camera the game's scenes use, and the event system taps go through.
engine::EventSystem* BuildHeadlessScene(engine::Scene& scene) {
    engine::Scene::ActivationBatch batch(scene);
    SceneBasics::AddMainCamera(scene);
    return SceneBasics::AddEventSystem(scene);
}

}  // namespace

GameTestWorld::GameTestWorld() : GameTestWorld(Options{}) {}

// Members are initialised in the order the class declares them, not the order listed here: scene
// must be declared before _events, and _events before pointer, which dereferences it.
GameTestWorld::GameTestWorld(const Options& options)
    : clock(options.Now, options.Offset),
      _configs(LoadConfigs(options)),
      _events(BuildHeadlessScene(scene)),
      pointer(*_events) {
    worldProvider.value = options.World;
}

SaveManager& GameTestWorld::Saves() {
    if (!_saves) _saves = NewSaves();
    return *_saves;
}

std::unique_ptr<SaveManager> GameTestWorld::NewSaves() {
    return std::make_unique<SaveManager>(*_configs, worldProvider, tutorial, &QuestsManager::AddQuestsToActive, clock,
                                         fileSystem, dataFolder.Path());
}

// Loading is done before the manager is returned, so the caller gets one already filled from the
// file.
std::unique_ptr<SaveManager> GameTestWorld::LoadedSaves(const std::function<void(GameSaveDtoV2&)>& onLoaded) {
    auto saves = NewSaves();
    saves->LoadNow(onLoaded);
    return saves;
}

std::filesystem::path GameTestWorld::SaveFolder() const {
    return dataFolder / std::string(SaveManager::SaveFileLocalFolderName);
}

std::filesystem::path GameTestWorld::SavePath() const { return SaveFolder() / std::string(SaveManager::SaveFileName); }

void GameTestWorld::PutSaveFile(const std::string& text) const { engine::testing::TempFolder::Write(SavePath(), text); }

std::string GameTestWorld::SaveFileText() const { return engine::testing::TempFolder::Read(SavePath()); }

nlohmann::ordered_json GameTestWorld::SaveFileJson() const { return nlohmann::ordered_json::parse(SaveFileText()); }

std::vector<std::string> GameTestWorld::OtherSaveFolderFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
        if (entry.path().filename() != SaveManager::SaveFileName) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

BoardCollaborators GameTestWorld::BoardParts(PlayerInfoController& player, AtlasManager& atlas,
                                             const IContentBundleProvider& bundles, SaveManager& saves) {
    BoardCollaborators c;
    c.Player = &player;
    c.Configs = _configs.get();
    c.Atlas = &atlas;
    c.Bundles = &bundles;
    c.Clock = &clock;
    c.Random = &random;
    // A copy of the current value: changing worldProvider afterwards does not reach parts already
    // handed out.
    c.World = worldProvider.value;
    c.Saves = &saves;
    c.SaveFolder = std::filesystem::path(saves.GetSaveFilePath()).parent_path();
    c.FileSystem = &fileSystem;
    return c;
}

void GameTestWorld::StepFrames(int frames, float delta) { engine::testing::FrameStepper::StepFrames(scene, frames, delta); }

void GameTestWorld::AdvanceSeconds(float seconds, float delta) {
    engine::testing::FrameStepper::AdvanceSeconds(scene, seconds, delta);
}

void GameTestWorld::Wait(float seconds, float delta) {
    // The clock is set from the start each frame, so that rounding does not add up.
    const auto start = clock.UtcNow();
    double passed = 0;
    // The last frame is cut to fit: 0.05 seconds at a delta of 0.02 gives frames of 0.02, 0.02 and
    // 0.01. The tolerance keeps a rounding remainder from adding one more tiny frame. A delta of
    // zero would never end the loop.
    while (seconds - passed > 1e-7) {
        const float step = static_cast<float>(std::min<double>(delta, seconds - passed));
        passed += step;
        // The clock moves before the tick, so code run in the frame sees its end time, capped at
        // the requested seconds.
        clock.SetUtcNow(start + engine::TimeSpan::FromSeconds(passed < seconds ? passed : seconds));
        scene.Tick(step);
    }
}

}  // namespace game::testing
