/*
 * Keeps one replaceable active scene beside a persistent one and drives both from a single Time.
 * LoadScene only records a number; Tick performs the swap after all phases and rendering, so no
 * scene is replaced by a load while its phases run.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// _time is declared before _persistent, so its address is valid here.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, &_time)) {
    _persistent->_manager = this;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    _pendingLoad.reset();
    // The active scene ends first, while the persistent objects its hooks may use still exist.
    _active.reset();
    if (_persistent) {
        _persistent.reset();
        // An empty replacement keeps PersistentScene valid after the unload.
        _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, &_time);
        _persistent->_manager = this;
    }
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    // Registering a number again replaces its earlier entry.
    _builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) const { return _builders.count(buildIndex) != 0; }

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error(fmt::format("Scene {} is not registered", buildIndex));
        return;
    }
    _pendingLoad = buildIndex;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->Parent()) {
        Log::Warning(fmt::format("DontDestroyOnLoad only works for root objects: '{}'", object->Name()));
        return;
    }
    Scene* scene = object->GetScene();
    if (scene == _persistent.get()) return;
    scene->MoveRootTo(object, *_persistent);
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (_active) scenes.push_back(_active.get());
    scenes.push_back(_persistent.get());
    return scenes;
}

void SceneManager::VisitActive(const std::function<void(GameObject&)>& visitor) const {
    for (Scene* scene : LoadedScenes()) scene->VisitActive(visitor);
}

void SceneManager::Tick(float unscaledDeltaSeconds) {
    _time.Advance(unscaledDeltaSeconds);
    // Phase by phase across the scenes: every Update runs before any LateUpdate.
    std::vector<Scene*> scenes = LoadedScenes();
    for (Scene::Phase phase : Scene::Phases) {
        for (Scene* scene : scenes) scene->RunPhase(phase);
    }
    if (_renderer) _renderer(*this);
    if (_pendingLoad) PerformLoad(*_pendingLoad);
}

void SceneManager::PerformLoad(int buildIndex) {
    // Cleared first, so a LoadScene call made by a teardown hook, the builder or an OnSceneLoaded
    // handler survives until the next Tick.
    _pendingLoad.reset();
    // LoadScene accepts only registered numbers and entries are never removed, so the lookup
    // succeeds.
    const Entry& entry = _builders.at(buildIndex);
    // The old scene's OnDisable/OnDestroy run before anything of the new scene exists.
    _active.reset();
    _active = std::make_unique<Scene>(entry.name, buildIndex, &_time);
    _active->_manager = this;
    try {
        // The batch closes at the end of this block, so Awake and OnEnable run before
        // OnSceneLoaded. After a builder exception the objects built so far remain and the event
        // is still raised.
        Scene::ActivationBatch batch(*_active);
        entry.builder(*_active);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in building scene {}: {}", entry.name, e.what()));
    }
    OnSceneLoaded.Raise(*_active);
}

}  // namespace engine
