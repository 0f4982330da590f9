/*
 * Turns raw pointer, wheel, text and key input into handler calls on the objects under the pointer
 * or the selected object. Process keeps one PointerEventData per pointer id, refreshes it with a
 * raycast, and passes it to PointerDown, PointerMove or PointerUp, which together carry a gesture
 * from press to click or drag end. RaycastAll gathers collider and raycaster hits from the scenes
 * and orders them topmost first. Text and keys skip raycasting and go to the selected object.
 * Handlers may destroy objects, so receivers are kept in Refs and read again between calls.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/IScrollHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/ITextInputHandler.h"
#include "engine/input/RaycastRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Calls `call` on every enabled component of `object` that implements T.
// Handlers may destroy or deactivate objects: the component list is read
// through refs taken before the first call.
template <class T, class F>
bool Execute(GameObject* object, F&& call) {
    if (!object || !object->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (c && c->Enabled() && dynamic_cast<T*>(c)) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        // An earlier handler may have destroyed or disabled this component since it was collected,
        // so both are checked again.
        if (Component* c = ref.Get(); c && c->Enabled()) call(*dynamic_cast<T*>(c));
    }
    // True means that receivers were found, even if some were gone or disabled by their turn.
    return !targets.empty();
}

}  // namespace

EventSystem* EventSystem::FindIn(const Scene& scene) {
    EventSystem* found = nullptr;
    scene.VisitActive([&](GameObject& object) {
        // The visit is not stopped early, so this keeps the first match and ignores later ones.
        if (found) return;
        if (auto* system = object.GetComponent<EventSystem>(); system && system->Enabled()) found = system;
    });
    return found;
}

std::vector<Scene*> EventSystem::Scenes() const {
    Scene* scene = GetScene();
    if (!scene) return {};
    // Objects kept across loads (a loading screen) live in another scene and must still block taps.
    if (SceneManager* manager = scene->GetSceneManager()) return manager->LoadedScenes();
    return {scene};
}

const Camera* EventSystem::MainCamera() const {
    const Camera* camera = _camera.Get();
    // The cached camera is used while it stays active and enabled; only then is a search through
    // the scenes avoided.
    if (camera && camera->IsActiveAndEnabled()) return camera;
    // Cleared before the search, so that finding no camera returns null and not the inactive one.
    _camera = nullptr;
    for (Scene* scene : Scenes()) {
        if (Camera* found = scene ? Camera::FindMain(*scene) : nullptr) {
            _camera = found;
            break;
        }
    }
    return _camera.Get();
}

// Collects hits scene by scene, numbers them so that later means drawn higher, and sorts them once
// at the end, so callers can take the front as the topmost hit.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    const std::vector<Scene*> scenes = Scenes();
    const Camera* camera = MainCamera();
    // Both counters run on across scenes, which is what ranks a later scene's hits above those of
    // an earlier one.
    int colliderDepth = 0;
    int order = 0;
    // Scenes draw in this order, so a later scene's objects are on top of an earlier one's.
    for (Scene* scene : scenes) {
        if (!scene) continue;
        auto& registry = scene->GetSystem<RaycastRegistry>();
        // Without a camera the colliders are skipped, since the screen point cannot be mapped to
        // the world; raycasters still run and receive null.
        if (camera) {
            const Vector3 w = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
            const Vector2 world{w.x, w.y};
            // Marks where this scene's collider hits begin, so the sort and numbering below leave
            // earlier results alone.
            const size_t first = results.size();
            for (BoxCollider2D* collider : registry.Colliders()) {
                // An object waiting to be destroyed may still be registered, but must not take a
                // tap.
                if (!collider->IsActiveAndEnabled() || collider->GetGameObject()->IsDestroyPending()) continue;
                if (!collider->OverlapPoint(world)) continue;
                RaycastResult hit;
                hit.gameObject = collider->GetGameObject();
                hit.layer = collider->SortingOrder();
                hit.worldPosition = {world.x, world.y, 0.0f};
                results.push_back(hit);
            }
            // Hits of one sorting order: the later object in the hierarchy is drawn on top.
            std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                      [](const RaycastResult& a, const RaycastResult& b) {
                          return RaycastRegistry::CompareHierarchyOrder(*a.Object(), *b.Object()) < 0;
                      });
            // Two hits in the first scene get depths 0 and 1, and the next scene continues at 2.
            for (size_t i = first; i < results.size(); ++i) results[i].depth = colliderDepth++;
        }
        auto raycasters = registry.Raycasters();
        if (raycasters.size() > 1) {
            // Raycast order follows the hierarchy, not the order in which the raycasters were
            // registered.
            std::sort(raycasters.begin(), raycasters.end(), [](const Component* a, const Component* b) {
                return RaycastRegistry::CompareHierarchyOrder(*a->GetGameObject(), *b->GetGameObject()) < 0;
            });
        }
        for (Component* component : raycasters) {
            if (!component->IsActiveAndEnabled()) continue;
            auto* raycaster = dynamic_cast<IRaycaster*>(component);
            if (!raycaster) continue;
            // Set before the call, so the raycaster has its order while it adds hits; disabled
            // raycasters use up no number.
            raycaster->SetRaycastOrder(order++);
            raycaster->Raycast(screenPoint, _screen, camera, results);
        }
    }
    // The stable sort leaves hits that DrawnAbove ranks equal in the order they were gathered.
    std::stable_sort(results.begin(), results.end(), RaycastResult::DrawnAbove);
    return results;
}

// Returns true only if the topmost hit leads to a scroll handler, so a caller can tell whether the
// wheel was used.
bool EventSystem::ProcessScroll(Vector2 screenPoint, Vector2 wheel) {
    if (!IsActiveAndEnabled()) return false;
    for (const RaycastResult& hit : RaycastAll(screenPoint)) {
        IScrollHandler* handler = nullptr;
        if (FindHandler<IScrollHandler>(hit.gameObject.Get(), &handler) && handler) {
            handler->OnScroll(wheel);
            return true;
        }
        // Only the topmost object counts, as for a tap: what it covers gets nothing.
        break;
    }
    return false;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    // Only the topmost hit decides: UI covered by a world collider does not count.
    return !hits.empty() && hits.front().ui;
}

bool EventSystem::AnyPointerPressed() const {
    return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.second.pressed; });
}

// Null for a pointer id not seen yet and for a touch that has already ended.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::Refresh(PointerEventData& data, Vector2 position) {
    // The delta needs the old position, so it is taken first: from (10, 10) to (13, 14) it is (3,
    // 4).
    data.delta = position - data.position;
    data.position = position;
    data.screen = _screen;
    data.eventSystem = this;
    data.worldCamera = MainCamera();
    const auto hits = RaycastAll(position);
    // With no hit the result is reset, so the object under the previous position does not linger.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process(const PointerInput& input) {
    if (!IsActiveAndEnabled()) return;
    _lastPosition = input.position;
    // Listeners hear every input that arrives while the system is active, including the hover
    // moves dropped further down, and before any handler acts on it.
    OnPointerInput.Raise(input);
    auto [it, inserted] = _pointers.try_emplace(input.pointerId);
    PointerEventData& data = it->second;
    if (inserted) {
        data.pointerId = input.pointerId;
        // A new pointer starts at its own position, so its first delta is zero and not the
        // distance from the origin.
        data.position = input.position;
    }
    // A hovering mouse needs no raycast: nothing listens to it.
    if (input.phase == PointerPhase::Move && !data.pressed) {
        data.delta = input.position - data.position;
        data.position = input.position;
        return;
    }
    // Every phase below relies on the hit and position being current, so the raycast comes first.
    Refresh(data, input.position);
    switch (input.phase) {
        case PointerPhase::Down:
            // A down without the up of the previous press (a lost event) closes that gesture first.
            if (data.pressed) PointerUp(data, true);
            PointerDown(data);
            break;
        case PointerPhase::Move:
            PointerMove(data);
            break;
        case PointerPhase::Up:
            PointerUp(data, false);
            break;
        case PointerPhase::Cancel:
            PointerUp(data, true);
            break;
    }
    // Touches vanish after their up; the mouse keeps hovering with its data.
    if ((input.phase == PointerPhase::Up || input.phase == PointerPhase::Cancel) &&
        input.pointerId != PointerInput::MousePointerId) {
        // Erasing comes last because data refers to this entry and must not be used afterwards.
        _pointers.erase(input.pointerId);
    }
}

void EventSystem::PointerDown(PointerEventData& data) {
    data.pressed = true;
    data.dragging = false;
    // Holds until the pointer moves far enough to start a drag.
    data.eligibleForClick = true;
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A tap anywhere but the selected field takes its focus away.
    if (GameObject* selected = _selected.Get()) {
        GameObject* hit = data.pointerCurrentRaycast.Object();
        // Pressing the selected object or anything below it keeps the focus, since IsChildOf is
        // true for the object itself.
        if (!hit || !hit->GetTransform().IsChildOf(&selected->GetTransform())) SetSelectedGameObject(nullptr);
    }
    // Handlers may destroy what was hit: every receiver is held by a Ref before the first call.
    GameObject* hit = data.pointerCurrentRaycast.Object();
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    // An object that only handles clicks is remembered too, or PointerUp would have nothing to
    // match the click against; it gets no down call.
    data.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    // Only one object receives the whole drag, chosen at the press, even when the pointer later
    // leaves it.
    data.pointerDrag = drag ? drag : FindHandler<IBeginDragHandler>(hit);
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(PointerEventData& data) {
    if (!data.pressed) return;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from the press point, not the last move, so slow movement adds up. With a
        // threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
        if (Vector2::Distance(data.pressPosition, data.position) < _dragThreshold) return;
        data.dragging = true;
        // A gesture that became a drag no longer clicks, even if it is released over the pressed
        // object.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // OnBeginDrag may have destroyed the object, so the Ref is read again. The move that starts a
    // drag also delivers its first OnDrag.
    if ((drag = data.pointerDrag.Get())) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a gesture in a fixed order: pointer up, then click, then drag end. A cancelled gesture
// still gets the up and drag end calls, so handlers can undo their pressed or dragging state, but
// never a click.
void EventSystem::PointerUp(PointerEventData& data, bool cancelled) {
    if (!data.pressed) return;
    // Cleared before the handlers run, so AnyPointerPressed no longer counts this pointer when
    // they ask.
    data.pressed = false;
    if (GameObject* press = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (!cancelled && data.eligibleForClick) {
        GameObject* click = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Object());
        // A click needs press and release to lead to the same object; pressing one button and
        // releasing over another clicks neither. The Ref is read again because OnPointerUp may
        // have destroyed the object.
        if (click && click == data.pointerPress.Get()) {
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    // Everything about the gesture is dropped, since the mouse entry survives and is reused by the
    // next press.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    GameObject* previous = _selected.Get();
    if (previous == selected) return;
    // Changed before the call below, so OnDeselect already sees the new selection. The newly
    // selected object is not notified here.
    _selected = selected;
    if (previous) Execute<ITextInputHandler>(previous, [](ITextInputHandler& h) { h.OnDeselect(); });
}

// Uses the same conditions as Execute, an active object with an enabled handler, so true means
// that text sent now would find a receiver.
bool EventSystem::WantsTextInput() const {
    GameObject* selected = _selected.Get();
    if (!selected || !selected->ActiveInHierarchy()) return false;
    for (int i = 0; i < selected->ComponentCount(); ++i) {
        Component* c = selected->GetComponentAt(i);
        if (c && c->Enabled() && dynamic_cast<ITextInputHandler*>(c)) return true;
    }
    return false;
}

void EventSystem::ProcessText(std::string_view utf8) {
    // With nothing selected, Execute gets null and the text is dropped.
    Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::ProcessKey(TextKey key) {
    Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextKey(key); });
}

}  // namespace engine
