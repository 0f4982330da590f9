#pragma once

namespace engine {

class GameObject;
class Scene;
class Time;

// A per-scene service stepped by the frame loop after routines and before
// LateUpdate (the tween manager is one). Found or created with Scene::GetSystem<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void Step(const Time& time) = 0;
    // `root` and its subtree now belong to `destination` (kept alive across a
    // scene load, or parented under an object of another scene): hand over
    // whatever is bound to them.
    virtual void OnSubtreeMoved(GameObject& root, Scene& destination) {
        (void)root;
        (void)destination;
    }
};

}  // namespace engine
