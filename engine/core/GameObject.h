#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, an active flag, a transform, owned components
// and owned children (through its transform). Created by a Scene
// (Scene::CreateGameObject) or by its parent (CreateChild).
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable/OnDisable (and a first Awake) through the subtree whose
    // activity changes; deactivation stops the routines of that subtree.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    // Marked by Destroy; removed at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

    template <class TTransform = Transform>
    GameObject* CreateChild(std::string name);

    // Constructs T with `args`; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the ancestors.
    template <class T>
    T* GetComponentInParent() const;

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int index) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Brings the cached hierarchy activity in line with the parent chain,
    // running the hooks of the objects whose activity changes.
    void RefreshActivation();
    void SetSceneRecursive(Scene* scene);
    // Hierarchy hooks on the transform and every component.
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "the transform is chosen when the object is created");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if (auto* t = dynamic_cast<T*>(_transform.get())) return t;
    for (const auto& c : _components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(_transform.get())) out.push_back(t);
    for (const auto& c : _components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    if (firstOnly) {
        if (T* found = GetComponent<T>()) {
            out.push_back(found);
            return;
        }
    } else {
        for (T* c : GetComponents<T>()) out.push_back(c);
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

// CreateChild needs the complete Scene; it is defined there.
#include "engine/core/Scene.h"
