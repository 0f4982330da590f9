#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class BoxCollider2D;
class Component;
class IRaycaster;

// The enabled raycasters and colliders of a scene, kept by the components
// themselves (OnEnable/OnDisable), so that a raycast does not have to walk
// and type-test every object of the scene.
class RaycastRegistry : public SceneSystem {
public:
    void AddRaycaster(Component* raycaster);
    void RemoveRaycaster(Component* raycaster);
    void AddCollider(BoxCollider2D* collider);
    void RemoveCollider(BoxCollider2D* collider);

    // Live entries; dead ones are dropped on the way.
    std::vector<Component*> Raycasters();
    std::vector<BoxCollider2D*> Colliders();

    void Step(const Time&) override {}
    void OnSubtreeMoved(GameObject& root, Scene& destination) override;

    // Negative when `a` comes before `b` in hierarchy (draw) order, 0 for the same object.
    static int CompareHierarchyOrder(const GameObject& a, const GameObject& b);

private:
    std::vector<Ref<Component>> _raycasters;
    std::vector<Ref<Component>> _colliders;
};

}  // namespace engine
