#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Builds scenes by number from registered builder functions and runs the frame
// loop over the active scene and the scene of objects kept across loads.
// Owns the frame Time shared by all scenes.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const;

    // Swaps scenes at the end of the current frame (or of the next Tick when
    // called between frames). An unknown number is logged and ignored; the last
    // request of a frame wins.
    void LoadScene(int buildIndex);
    bool IsLoadPending() const { return _pendingLoad.has_value(); }

    // Ends the active scene and the objects kept across loads, as the
    // destructor does; for owners of the scenes' services, which must end the
    // components before the services they use.
    void UnloadAll();

    // Null before the first load.
    Scene* ActiveScene() const { return _active.get(); }
    // Holds the objects kept across loads.
    Scene& PersistentScene() { return *_persistent; }
    // Moves a root object (and its subtree) into the persistent scene.
    // Children cannot be kept on their own: logged and ignored.
    void DontDestroyOnLoad(GameObject* object);

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }

    // Runs one frame of every loaded scene phase by phase, renders, then swaps
    // scenes if a load is pending.
    void Tick(float unscaledDeltaSeconds);

    // Active scene first, then the persistent scene.
    std::vector<Scene*> LoadedScenes() const;
    // Across the loaded scenes, active scene first.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : LoadedScenes()) {
            for (T* c : scene->FindObjectsOfType<T>(includeInactive)) out.push_back(c);
        }
        return out;
    }
    void VisitActive(const std::function<void(GameObject&)>& visitor) const;
    void SetRenderer(std::function<void(SceneManager&)> renderer) { _renderer = std::move(renderer); }

    // Raised after a scene has been built and has replaced the old one.
    Event<Scene&> OnSceneLoaded;

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void PerformLoad(int buildIndex);

    Time _time;
    std::map<int, Entry> _builders;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::optional<int> _pendingLoad;
    std::function<void(SceneManager&)> _renderer;
};

}  // namespace engine
