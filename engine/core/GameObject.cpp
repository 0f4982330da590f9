/*
 * Runs the life of a scene tree node: it owns its transform, components and children, and turns
 * changes of activity or hierarchy into component hooks. Attaching a component and flipping the
 * active flag both lead to Awake and then OnEnable, and per-component flags keep the two paths
 * from running a hook twice. Hooks may change the tree while it is being walked, so the walks go
 * over copied handles and test them again before use.
 */
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : _scene(scene), _name(std::move(name)), _transform(std::move(transform)) {
    _transform->_gameObject = this;
    // The transform is held outside _components, so the activation walk never reaches it; it
    // counts as awake from the start.
    _transform->_awakeCalled = true;
}

GameObject::~GameObject() {
    // Components go before children, newest first; the transform last because
    // everything else may still read it while dying.
    while (!_components.empty()) _components.pop_back();
    while (!_children.empty()) _children.pop_back();
    _transform.reset();
}

void GameObject::SetTag(std::string tag) {
    _tag = std::move(tag);
    _scene->MarkStructureChanged();  // the main camera is chosen by tag
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivation();
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_components.size())) return nullptr;
    return _components[static_cast<size_t>(index)].get();
}

// The component is linked and stored before its hooks run, so Awake can already use its owner. The
// result is null when one of those hooks destroyed the component.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Ref<Component> ref(component.get());
    _components.push_back(std::move(component));
    _scene->MarkStructureChanged();
    Component* c = ref.Get();
    if (_activeInHierarchy && !_destroying && !_scene->IsActivationDeferred()) {
        c->_awakeCalled = true;
        c->Call(Component::Hook::Awake);
        // The handle is tested first because Awake may have destroyed the component. If Awake
        // switched the object off and on again, the nested refresh already ran OnEnable and
        // _enableCalled prevents a second one.
        if (ref && c->_enabled && !c->_enableCalled && !c->_destroying && _activeInHierarchy) {
            c->_enableCalled = true;
            c->Call(Component::Hook::OnEnable);
        }
    }
    return ref.Get();
}

void GameObject::RefreshActivation() {
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    // An object switched on under an inactive parent gets false here, equal to its current state,
    // so no hook runs; activating the parent later reaches it through the recursion below.
    bool target = _activeSelf && !_destroying && parentActive;
    if (target == _activeInHierarchy) return;
    _activeInHierarchy = target;
    _scene->MarkActivationChanged();

    Ref<GameObject> self(this);
    std::vector<Ref<Component>> components;
    components.reserve(_components.size());
    // A component attached by a hook during this walk is missing from the copy; AttachComponent
    // wakes it itself, since _activeInHierarchy is already set.
    for (const auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        // A hook may have flipped this object's activity again; that call handled the rest.
        if (!self || _activeInHierarchy != target) return;
        Component* c = ref.Get();
        if (!c || c->_gameObject != this || c->_destroying) continue;
        if (target) {
            if (_scene->IsActivationDeferred()) continue;  // the batch's end runs them
            if (!c->_awakeCalled) {
                c->_awakeCalled = true;
                c->Call(Component::Hook::Awake);
            }
            if (ref && c->_enabled && !c->_enableCalled && !c->_destroying && _activeInHierarchy) {
                c->_enableCalled = true;
                c->Call(Component::Hook::OnEnable);
            }
        } else {
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->Call(Component::Hook::OnDisable);
            }
            // Outside the check above because a disabled component, whose OnDisable ran earlier,
            // can still have running routines.
            if (ref) c->StopAllRoutines();
        }
    }
    if (!self || _activeInHierarchy != target) return;

    std::vector<Ref<GameObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (!self) return;
        GameObject* child = ref.Get();
        // The child works out its state from this object's current flag, so a flip made by a
        // sibling's hook is respected.
        if (child && child->_parent == this) child->RefreshActivation();
    }
}

// Tells the whole subtree, inactive objects included: transform first, then components, then
// children.
void GameObject::NotifyParentChanged() {
    if (_destroying) return;
    Ref<GameObject> self(this);
    _transform->Call(Component::Hook::TransformParentChanged);
    std::vector<Ref<Component>> components;
    for (const auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && self) c->Call(Component::Hook::TransformParentChanged);
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : _children) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (GameObject* child = ref.Get(); child && self && child->_parent == this) child->NotifyParentChanged();
    }
}

// Stays on this object, unlike a parent change, which also concerns the descendants.
void GameObject::NotifyChildrenChanged() {
    if (_destroying) return;
    Ref<GameObject> self(this);
    _transform->Call(Component::Hook::TransformChildrenChanged);
    std::vector<Ref<Component>> components;
    for (const auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && self) c->Call(Component::Hook::TransformChildrenChanged);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

}  // namespace engine
