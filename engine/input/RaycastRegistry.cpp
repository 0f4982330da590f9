/*
 * Keeps a scene's raycasters and colliders in two lists of references that can die, and ranks
 * objects by their place in the hierarchy. Registration goes through two shared helpers, so both
 * lists follow the same rules. Dead references are dropped when a list is read, when an entry is
 * removed and when a subtree moves to another scene, which also hands that subtree's entries to
 * the destination's registry. The ordering works on sibling indices alone and uses neither list.
 */
#include "engine/input/RaycastRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"

namespace engine {

namespace {

void Add(std::vector<Ref<Component>>& list, Component* component) {
    if (!component) return;
    // A repeated add changes nothing, so a component is listed at most once and a raycast does not
    // visit it twice.
    for (const auto& ref : list) {
        if (ref.Get() == component) return;
    }
    list.emplace_back(component);
}

void Remove(std::vector<Ref<Component>>& list, Component* component) {
    std::erase_if(list, [&](const Ref<Component>& ref) { return !ref || ref.Get() == component; });
}

// Sibling indices from the scene root down to the object.
std::vector<int> PathOf(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->GetTransform().GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void RaycastRegistry::AddRaycaster(Component* raycaster) { Add(_raycasters, raycaster); }
void RaycastRegistry::RemoveRaycaster(Component* raycaster) { Remove(_raycasters, raycaster); }
void RaycastRegistry::AddCollider(BoxCollider2D* collider) { Add(_colliders, collider); }
void RaycastRegistry::RemoveCollider(BoxCollider2D* collider) { Remove(_colliders, collider); }

std::vector<Component*> RaycastRegistry::Raycasters() {
    std::erase_if(_raycasters, [](const Ref<Component>& ref) { return !ref; });
    std::vector<Component*> out;
    out.reserve(_raycasters.size());
    for (const auto& ref : _raycasters) out.push_back(ref.Get());
    return out;
}

std::vector<BoxCollider2D*> RaycastRegistry::Colliders() {
    std::erase_if(_colliders, [](const Ref<Component>& ref) { return !ref; });
    std::vector<BoxCollider2D*> out;
    out.reserve(_colliders.size());
    for (const auto& ref : _colliders) out.push_back(static_cast<BoxCollider2D*>(ref.Get()));
    return out;
}

void RaycastRegistry::OnSubtreeMoved(GameObject& root, Scene& destination) {
    auto& other = destination.GetSystem<RaycastRegistry>();
    const auto moves = [&](std::vector<Ref<Component>>& mine, std::vector<Ref<Component>>& theirs) {
        // Returning true drops the entry here: either the reference is dead, or the other registry
        // has just taken the component.
        std::erase_if(mine, [&](const Ref<Component>& ref) {
            Component* c = ref.Get();
            if (!c) return true;
            if (!c->GetGameObject()->GetTransform().IsChildOf(&root.GetTransform())) return false;
            Add(theirs, c);
            return true;
        });
    };
    moves(_raycasters, other._raycasters);
    moves(_colliders, other._colliders);
}

int RaycastRegistry::CompareHierarchyOrder(const GameObject& a, const GameObject& b) {
    if (&a == &b) return 0;
    const auto pa = PathOf(a), pb = PathOf(b);
    // The first differing index decides: paths 0,2,1 and 0,3 differ at 2 against 3, so the first
    // object comes earlier. Passing both ends stops the search at the shorter path when the depths
    // differ.
    const auto [ia, ib] = std::mismatch(pa.begin(), pa.end(), pb.begin(), pb.end());
    if (ia == pa.end()) return -1;  // `a` is an ancestor of `b`: drawn first
    if (ib == pb.end()) return 1;
    return *ia < *ib ? -1 : 1;
}

}  // namespace engine
