#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneManager;

// Owns the root objects of one scene and runs its frame:
//   Start (components not yet started), Update, routines, scene systems (tweens),
//   LateUpdate, EndOfFrame routines, deferred destruction, then render.
// Every list is walked through a snapshot, so hooks may create, reparent or
// destroy objects and components while a phase runs; what is created during a
// phase takes part from the next frame on.
class Scene {
public:
    enum class Phase { Start, Update, Routines, Systems, LateUpdate, EndOfFrame, Destroy };
    static constexpr Phase Phases[] = {Phase::Start,      Phase::Update,     Phase::Routines, Phase::Systems,
                                        Phase::LateUpdate, Phase::EndOfFrame, Phase::Destroy};

    // Without a shared time (the scene manager's) the scene keeps its own.
    explicit Scene(std::string name = "Scene", int buildIndex = -1, Time* sharedTime = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    Time& GetTime() { return *_time; }
    const Time& GetTime() const { return *_time; }
    SceneManager* GetSceneManager() const { return _manager; }

    // While a batch is open, components added to (or activated in) this scene
    // get no Awake/OnEnable yet; when the last batch closes they all get them,
    // parents before children. Builders of scenes and templates wire their
    // objects inside a batch so that Awake sees every field set, as it would
    // for a loaded scene. The scene manager opens one around every scene builder.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Scene& scene);
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Scene& _scene;
    };
    bool IsActivationDeferred() const { return _activationDepth > 0; }

    // A new active object at the end of `parent`'s children (or of the roots).
    // An object under a parent of another scene is created in that scene.
    template <class TTransform = Transform>
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    int RootCount() const { return static_cast<int>(_roots.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    // "Root/Child/Grandchild", inactive objects included; null when absent.
    GameObject* Find(std::string_view path) const;

    // Components of type T in the whole scene, depth-first in sibling order
    // (single-instance objects use it to find duplicates of themselves).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Standalone use (tests, tools): advance the scene's time and run one frame with render.
    void Tick(float unscaledDeltaSeconds);
    // One frame without advancing time (the caller advanced it).
    void RunFrame();
    void RunPhase(Phase phase);

    // Active objects depth-first in sibling order (parents before children): the draw order walk.
    void VisitActive(const std::function<void(GameObject&)>& visitor) const;
    // The render hook of standalone frames (Tick/RunFrame).
    void SetRenderer(std::function<void(Scene&)> renderer) { _renderer = std::move(renderer); }
    void Render();

    // The scene's instance of a system, created on first use (T(Scene&) or T()).
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // Bumped whenever the set or order of active components may have changed:
    // objects created, destroyed, reparented, reordered or (de)activated;
    // components added, removed or enabled; tags changed. The per-frame walks
    // and the main-camera lookup are cached against it, so a frame in which
    // nothing changed does not rebuild them.
    std::uint64_t StructureVersion() const { return _structureVersion; }
    void MarkStructureChanged() {
        ++_structureVersion;
        ++_hierarchyVersion;
    }
    // The same without (de)activations: pooled objects (floating texts, coins)
    // come and go several times a second, and a walk that checks each object's
    // activity as it goes stays valid across them.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void MarkActivationChanged() { ++_structureVersion; }
    // The main-camera lookup's memo: the camera found and the version it was found at.
    struct ComponentMemo {
        Ref<Component> value;
        std::uint64_t version = ~std::uint64_t{0};
    };
    ComponentMemo& MainCameraMemo() const { return _mainCameraMemo; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    GameObject* CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void CollectActiveComponents(std::vector<Ref<Component>>& out) const;
    // The active components for a phase: the cache, rebuilt when the structure
    // changed; a phase run from inside another phase gets a fresh list in
    // `scratch`, because the outer phase is still walking the cache.
    const std::vector<Ref<Component>>& ActiveComponents(std::vector<Ref<Component>>& scratch);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* object);
    // Moves a root (with its subtree) into `destination`'s roots.
    void MoveRootTo(GameObject* root, Scene& destination);
    void NotifyMoved(GameObject& root, Scene& destination);
    void DestroyAll();
    void ActivatePending();
    static void ActivatePendingIn(GameObject& object);
    static void MarkDestroying(GameObject& object, std::vector<Ref<GameObject>>& order);

    std::string _name;
    int _buildIndex;
    std::unique_ptr<Time> _ownTime;
    Time* _time;
    SceneManager* _manager = nullptr;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::function<void(Scene&)> _renderer;
    int _activationDepth = 0;
    std::uint64_t _structureVersion = 0;
    std::uint64_t _hierarchyVersion = 0;
    std::vector<Ref<Component>> _componentCache;
    std::uint64_t _componentCacheVersion = ~std::uint64_t{0};
    int _walkDepth = 0;
    mutable ComponentMemo _mainCameraMemo;
};

template <class TTransform>
GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "the transform type must derive from Transform");
    return CreateInternal(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class TTransform>
GameObject* GameObject::CreateChild(std::string name) {
    return _scene->CreateGameObject<TTransform>(std::move(name), _transform.get());
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : _roots) {
        for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
    return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : _roots) {
        if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
T* Scene::FindSystem() const {
    for (const auto& s : _systems) {
        if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
    }
    return nullptr;
}

template <class T>
T& Scene::GetSystem() {
    static_assert(std::is_base_of_v<SceneSystem, T>, "a scene system derives from SceneSystem");
    if (T* found = FindSystem<T>()) return *found;
    std::unique_ptr<T> created;
    if constexpr (std::is_constructible_v<T, Scene&>) {
        created = std::make_unique<T>(*this);
    } else {
        created = std::make_unique<T>();
    }
    T& ref = *created;
    _systems.push_back(std::move(created));
    return ref;
}

}  // namespace engine
