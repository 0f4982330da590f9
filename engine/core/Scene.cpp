/*
 * Builds, activates, steps and tears down a scene's tree of objects. Creation links an object
 * under its parent or the roots, then refreshes its activation; an open batch holds back Awake and
 * OnEnable until it closes. A frame runs the phases in order over a cached list of component refs,
 * which is rebuilt when the structure version has moved. Destroy merely queues, and the last phase
 * drains that queue before the render. Hooks may change the tree in the middle of a step, so the
 * walks around them hold Refs rather than bare pointers.
 */
#include "engine/core/Scene.h"

#include <atomic>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Destruction hooks may queue more destruction; a few rounds settle any sane cascade.
constexpr int DestroyRounds = 8;

void CollectFrom(const GameObject& object, std::vector<Ref<Component>>& out);
}  // namespace

Scene::Scene(std::string name, int buildIndex, Time* sharedTime)
    : _name(std::move(name)), _buildIndex(buildIndex), _ownTime(sharedTime ? nullptr : std::make_unique<Time>()),
      _time(sharedTime ? sharedTime : _ownTime.get()) {
    // Every scene counts its versions in a range of its own, so a cache keyed
    // by (scene address, version) cannot mistake a new scene at a freed
    // address for the old one.
    static std::atomic<std::uint64_t> epochs{0};
    // The first scene starts at 1 << 32 = 4294967296 and the second at 2 << 32, so two ranges meet
    // only after 2^32 changes in one scene.
    _structureVersion = (epochs.fetch_add(1) + 1) << 32;
    _hierarchyVersion = _structureVersion;
}

Scene::~Scene() { DestroyAll(); }

// Runs in rounds because an OnDestroy hook may create new roots. Systems go last, so hooks that
// run during the rounds can still reach them.
void Scene::DestroyAll() {
    for (int round = 0; round < DestroyRounds && !_roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : _roots) roots.emplace_back(r.get());
        for (auto& r : roots) DestroyGameObjectNow(r.Get());
    }
    _destroyQueue.clear();
    // Objects created by OnDestroy hooks during teardown go without hooks.
    _roots.clear();
    _systems.clear();
}

Scene::ActivationBatch::ActivationBatch(Scene& scene) : _scene(scene) { ++_scene._activationDepth; }

// Batches nest: with two open, closing the inner one takes the depth from 2 to 1 and wakes
// nothing; the outer one takes it to 0 and starts the walk.
Scene::ActivationBatch::~ActivationBatch() {
    if (--_scene._activationDepth == 0) _scene.ActivatePending();
}

void Scene::ActivatePending() {
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : _roots) roots.emplace_back(r.get());
    // Objects kept across loads may have left the batch's scene before it closed.
    if (_manager && &_manager->PersistentScene() != this) {
        for (GameObject* r : _manager->PersistentScene().GetRootGameObjects()) roots.emplace_back(r);
    }
    for (auto& r : roots) {
        if (GameObject* root = r.Get()) ActivatePendingIn(*root);
    }
}

// Gives each component Awake and then OnEnable before the next component gets either, and finishes
// an object before its children. The two flags make the walk repeatable: objects that are already
// awake are passed over.
void Scene::ActivatePendingIn(GameObject& object) {
    if (!object._activeInHierarchy || object._destroying) return;
    // The object may belong to another scene, whose own open batch will wake it on closing.
    if (object._scene->_activationDepth > 0) return;
    Ref<GameObject> self(&object);
    std::vector<Ref<Component>> components;
    for (const auto& c : object._components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!self || !object._activeInHierarchy) return;
        if (!c || c->_destroying || c->_gameObject != &object) continue;
        if (!c->_awakeCalled) {
            // Set before the call, so a walk started from inside the hook does not call Awake a
            // second time.
            c->_awakeCalled = true;
            c->Call(Component::Hook::Awake);
        }
        // Tested afresh because Awake may have destroyed or disabled the component, or deactivated
        // its object.
        if (ref && c->_enabled && !c->_enableCalled && !c->_destroying && object._activeInHierarchy) {
            c->_enableCalled = true;
            c->Call(Component::Hook::OnEnable);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object._children) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (!self) return;
        // A hook may have moved the child to another parent since the snapshot; it is then no
        // longer this object's to wake.
        if (GameObject* child = ref.Get(); child && child->_parent == &object) ActivatePendingIn(*child);
    }
}

GameObject* Scene::CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    // The parent's scene must own the object, since its child lists and version counters are the
    // ones that change.
    if (parentObject && parentObject->_scene != this) {
        return parentObject->_scene->CreateInternal(std::move(name), std::move(transform), parent);
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), std::move(transform)));
    GameObject* raw = object.get();
    raw->_parent = parentObject;
    (parentObject ? parentObject->_children : _roots).push_back(std::move(object));
    MarkStructureChanged();
    // Must follow the linking above, because activity in the hierarchy depends on the parent.
    raw->RefreshActivation();
    if (parentObject) parentObject->NotifyChildrenChanged();
    return raw;
}

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return _roots[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

// For "/A/B/C" the root name is "A" and "B/C" is left to the transform's search. Roots may share a
// name: when the rest is absent under one, the next root of that name is tried.
GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : _roots) {
        if (root->Name() != first) continue;
        if (Transform* found = root->GetTransform().Find(rest)) return found->GetGameObject();
    }
    return nullptr;
}

// Goes by the object's own scene rather than this one, so removal also works on an object that
// lives elsewhere.
std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* object) {
    return object->_parent ? object->_parent->_children : object->_scene->_roots;
}

void Scene::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_destroyPending || go->_destroying) return;
        // Keeps repeated calls from queueing the object twice. The queue holds Refs, so an object
        // freed before the Destroy phase simply reads as null there.
        go->_destroyPending = true;
        _destroyQueue.emplace_back(go);
        MarkStructureChanged();  // the cached draw walk skips it from now on
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(fmt::format("Cannot destroy the transform of '{}'; destroy the object instead", c->Name()));
            return;
        }
        if (c->_destroyPending || c->_destroying) return;
        c->_destroyPending = true;
        _destroyQueue.emplace_back(c);
    }
}

// Works at once even on an object already queued by Destroy, because only _destroying, not
// _destroyPending, stops the removal.
void Scene::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(fmt::format("Cannot destroy the transform of '{}'; destroy the object instead", c->Name()));
            return;
        }
        DestroyComponentNow(c);
    }
}

// The order is: mark the subtree, disable it, call OnDestroy from parents to children, then unlink
// and free the top object, which takes its descendants with it.
void Scene::DestroyGameObjectNow(GameObject* object) {
    if (!object || object->_destroying) return;
    Ref<GameObject> ref(object);
    // The whole subtree is marked first: hooks that destroy a descendant find it already going.
    std::vector<Ref<GameObject>> subtree;
    MarkDestroying(*object, subtree);
    object->RefreshActivation();  // OnDisable through the subtree, routines stopped
    for (auto& member : subtree) {
        GameObject* go = member.Get();
        if (!go) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : go->_components) components.emplace_back(c.get());
        for (auto& cr : components) {
            Component* c = cr.Get();
            if (!c || c->_destroying) continue;
            c->_destroying = true;
            c->StopAllRoutines();
            // OnDestroy pairs with Awake: a component created and destroyed inside one open batch
            // gets neither.
            if (c->_awakeCalled) c->Call(Component::Hook::OnDestroy);
        }
    }
    // A hook may have destroyed an ancestor at once, which frees this object too; the pointer must
    // not be used then.
    if (!ref) return;
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
    if (it == siblings.end()) return;
    Ref<GameObject> parent(object->_parent);
    // Ownership leaves the list before the object is freed, so destructors never run while the
    // vector is being edited. The scene pointer is read first, as it is gone after the reset.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    Scene* scene = owned->_scene;
    owned.reset();
    scene->MarkStructureChanged();
    if (GameObject* p = parent.Get()) p->NotifyChildrenChanged();
}

void Scene::DestroyComponentNow(Component* component) {
    if (!component || component->_destroying) return;
    Ref<Component> ref(component);
    component->_destroying = true;
    // OnDisable goes only to a component that had OnEnable. The flag is cleared before the call,
    // so it already reads as disabled inside the hook.
    if (component->_enableCalled) {
        component->_enableCalled = false;
        component->Call(Component::Hook::OnDisable);
    }
    if (!ref) return;
    component->StopAllRoutines();
    if (component->_awakeCalled) component->Call(Component::Hook::OnDestroy);
    if (!ref) return;
    GameObject* owner = component->_gameObject;
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
    owner->_scene->MarkStructureChanged();
}

void Scene::CollectActiveComponents(std::vector<Ref<Component>>& out) const {
    for (const auto& root : _roots) CollectFrom(*root, out);
}

const std::vector<Ref<Component>>& Scene::ActiveComponents(std::vector<Ref<Component>>& scratch) {
    if (_walkDepth > 0) {
        CollectActiveComponents(scratch);
        return scratch;
    }
    // Many changes between two phases cost one rebuild. A component added during Update is
    // therefore in LateUpdate's list already, but gets no LateUpdate until the next frame's Start
    // phase has set _startCalled.
    if (_componentCacheVersion != _structureVersion) {
        _componentCache.clear();
        CollectActiveComponents(_componentCache);
        _componentCacheVersion = _structureVersion;
    }
    return _componentCache;
}

// Time moves first, so all phases of the frame see the new time. With a shared Time this advances
// it for every scene that uses it.
void Scene::Tick(float unscaledDeltaSeconds) {
    _time->Advance(unscaledDeltaSeconds);
    RunFrame();
}

void Scene::RunFrame() {
    for (Phase phase : Phases) RunPhase(phase);
    Render();
}

void Scene::Render() {
    if (_renderer) _renderer(*this);
}

void Scene::RunPhase(Phase phase) {
    std::vector<Ref<Component>> scratch;
    // Counts the walks in progress; the destructor lowers the count even when an exception leaves
    // the phase.
    struct WalkGuard {
        int& depth;
        explicit WalkGuard(int& d) : depth(d) { ++depth; }
        ~WalkGuard() { --depth; }
    };
    switch (phase) {
        case Phase::Start: {
            const auto& components = ActiveComponents(scratch);
            // Must come after the list is fetched: with the depth already raised, ActiveComponents
            // would bypass the cache and collect into scratch.
            WalkGuard guard(_walkDepth);
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].Get();
                // A component that is disabled now stays unstarted and is tried again each frame,
                // so Start comes in the first frame that finds it active.
                if (c && !c->_startCalled && c->_awakeCalled && c->IsActiveAndEnabled()) {
                    c->_startCalled = true;
                    c->Call(Component::Hook::Start);
                }
            }
            break;
        }
        case Phase::Update:
        case Phase::LateUpdate: {
            auto hook = phase == Phase::Update ? Component::Hook::Update : Component::Hook::LateUpdate;
            const auto& components = ActiveComponents(scratch);
            WalkGuard guard(_walkDepth);
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].Get();
                if (c && c->_startCalled && c->IsActiveAndEnabled()) c->Call(hook);
            }
            break;
        }
        case Phase::Routines:
        case Phase::EndOfFrame: {
            const auto& components = ActiveComponents(scratch);
            WalkGuard guard(_walkDepth);
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].Get();
                // The flag tells the two passes apart: false for the one after Update, true for
                // the one after LateUpdate.
                if (c && c->HasRoutines()) c->StepRoutines(phase == Phase::EndOfFrame);
            }
            break;
        }
        case Phase::Systems:
            // By index: a system may create another one while stepping.
            for (size_t i = 0; i < _systems.size(); ++i) {
                // One system's std::exception is logged and the remaining systems still step.
                try {
                    _systems[i]->Step(*_time);
                } catch (const std::exception& e) {
                    Log::Error(fmt::format("Exception in scene system: {}", e.what()));
                }
            }
            break;
        case Phase::Destroy:
            for (int round = 0; round < DestroyRounds && !_destroyQueue.empty(); ++round) {
                // The queue is taken out whole, so whatever hooks queue meanwhile lands in a fresh
                // one for the next round. If A's OnDestroy queues B, round 0 removes A and round 1
                // removes B; anything left after eight rounds waits for the next frame.
                auto queue = std::move(_destroyQueue);
                _destroyQueue.clear();
                for (auto& ref : queue) {
                    Object* o = ref.Get();
                    if (auto* go = dynamic_cast<GameObject*>(o)) {
                        DestroyGameObjectNow(go);
                    } else if (auto* c = dynamic_cast<Component*>(o)) {
                        DestroyComponentNow(c);
                    }
                }
            }
            break;
    }
}

// Walks the live lists, not a snapshot, so the visitor must not free the object it is given: its
// children are read right after the visit.
void Scene::VisitActive(const std::function<void(GameObject&)>& visitor) const {
    struct Walker {
        const std::function<void(GameObject&)>& visit;
        void operator()(GameObject& o) const {
            if (!o.ActiveInHierarchy()) return;
            visit(o);
            for (size_t i = 0; i < o._children.size(); ++i) (*this)(*o._children[i]);
        }
    };
    Walker walk{visitor};
    for (size_t i = 0; i < _roots.size(); ++i) walk(*_roots[i]);
}

// Takes only a parentless object of this scene; otherwise nothing happens. Both versions are
// bumped because both component lists change, and this scene's systems are told last, when the
// subtree already sits in its destination.
void Scene::MoveRootTo(GameObject* root, Scene& destination) {
    if (root->_scene != this || root->_parent || &destination == this) return;
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == root; });
    if (it == _roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    root->SetSceneRecursive(&destination);
    destination._roots.push_back(std::move(owned));
    MarkStructureChanged();
    destination.MarkStructureChanged();
    NotifyMoved(*root, destination);
}

void Scene::NotifyMoved(GameObject& root, Scene& destination) {
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnSubtreeMoved(root, destination);
}

namespace {
// Only the object's activity is tested, so disabled components are listed too and the phases check
// them before a hook. An inactive object cuts off its whole subtree.
void CollectFrom(const GameObject& object, std::vector<Ref<Component>>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (int i = 0; i < object.ComponentCount(); ++i) out.emplace_back(object.GetComponentAt(i));
    const Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) CollectFrom(*t.GetChild(i)->GetGameObject(), out);
}
}  // namespace

// Records parents before children: A with children B and D, where B holds C, gives A, B, C, D.
// OnDestroy follows this order.
void Scene::MarkDestroying(GameObject& object, std::vector<Ref<GameObject>>& order) {
    object._destroying = true;
    order.emplace_back(&object);
    for (auto& child : object._children) MarkDestroying(*child, order);
}

}  // namespace engine
