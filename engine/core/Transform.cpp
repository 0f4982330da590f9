/*
 * Converts positions, rotations and scales between local and world space by walking the parent
 * chain, and edits the object hierarchy. Only local values are stored; world values are computed
 * on each call, so nothing needs to be invalidated when an ancestor moves. Parent links and child
 * lists belong to GameObject and Scene, and this code changes them through SetParent and
 * SetSiblingIndex. Changes to local values or the parent end in OnTransformChanged, the hook for
 * subclasses.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1), within
// float rounding. Zero degrees returns the input exactly.
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero scale flattens an axis and cannot be undone, so dividing by it gives 0 instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    OnTransformChanged();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    OnTransformChanged();
}

// Applies scale, then rotation, then translation, and hands the result up to the parent. With
// position (10, 0), rotation 90 and scale 2, the point (1, 0) becomes (2, 0), then (0, 2), then
// (10, 2).
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    Vector3 inParent = _localPosition + RotateZ(Vector3::Scale(_localScale, localPoint), _localRotation);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost ancestor first: with the same numbers (10, 2)
// becomes (0, 2), then (2, 0), then (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Transform* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    Vector3 unrotated = RotateZ(inParent - _localPosition, -_localRotation);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    // The local position is already in the parent's space, so this object's own scale and rotation
    // must not be applied to it.
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    // Angles are added without wrapping, so 270 under a parent at 180 reads 450.
    return parent ? parent->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Transform* Transform::Parent() const {
    GameObject* go = GetGameObject();
    return go && go->_parent ? &go->_parent->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    // The walk uses const pointers only because it starts at this; the cast restores the declared
    // return type.
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    // Setting the current parent again changes nothing, not even the sibling order, and sends no
    // notifications.
    if (newParent == go->_parent) return;
    // IsChildOf also accepts the transform itself, so this one test covers both ways of making a
    // cycle.
    if (parent && parent->IsChildOf(this)) {
        Log::Error(fmt::format("Cannot set the parent of '{}' to itself or one of its descendants", go->Name()));
        return;
    }
    // World values depend on the parent chain, so they must be read before _parent changes.
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    Scene* oldScene = go->_scene;
    GameObject* formerParent = go->_parent;
    auto& oldSiblings = oldScene->SiblingsOf(go);
    auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(), [&](const auto& p) { return p.get() == go; });
    // The list owns the object. Ownership is moved out first, because erasing a filled entry would
    // destroy go. The object must be in the list, since the search result is used unchecked.
    std::unique_ptr<GameObject> owned = std::move(*it);
    oldSiblings.erase(it);

    // Detaching to the root keeps the object in its present scene.
    Scene* newScene = newParent ? newParent->_scene : oldScene;
    go->_parent = newParent;
    if (newScene != oldScene) go->SetSceneRecursive(newScene);
    (newParent ? newParent->_children : newScene->_roots).push_back(std::move(owned));
    oldScene->MarkStructureChanged();
    newScene->MarkStructureChanged();
    if (newScene != oldScene) oldScene->NotifyMoved(*go, *newScene);

    // Otherwise the local values are kept, and the object shifts to wherever the new parent puts
    // them.
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // The fields are written directly, so OnTransformChanged runs once below instead of after
        // each value.
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        _localRotation = parent ? worldRotation - parent->Rotation() : worldRotation;
        _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    OnTransformChanged();
    // The calls below can run code that destroys any of these objects, so each one is held by a
    // Ref and tested before use.
    Ref<GameObject> self(go), oldParent(formerParent), newParentRef(newParent);
    go->RefreshActivation();
    if (self) go->NotifyParentChanged();
    if (GameObject* p = oldParent.Get()) p->NotifyChildrenChanged();
    if (GameObject* p = newParentRef.Get()) p->NotifyChildrenChanged();
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()->_children.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->_children;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error(fmt::format("Child index {} out of range for '{}' ({} children)", index, Name(), children.size()));
        return nullptr;
    }
    return &children[static_cast<size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    GameObject* go = GetGameObject();
    const auto& siblings = go->_scene->SiblingsOf(go);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == go) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = GetGameObject();
    auto& siblings = go->_scene->SiblingsOf(go);
    int current = GetSiblingIndex();
    // Leaving here also keeps clamp from getting an upper bound of -1 for an empty list.
    if (current < 0) return;
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    auto begin = siblings.begin();
    if (target < current) {
        // Rotating shifts the objects in between by one and keeps their order: in A B C D, moving
        // D to 1 gives A D B C.
        std::rotate(begin + target, begin + current, begin + current + 1);
    } else {
        // The opposite direction: moving A to 2 gives B C A D.
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
    }
    go->_scene->MarkStructureChanged();
    if (go->_parent) go->_parent->NotifyChildrenChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetGameObject()->_scene->SiblingsOf(GetGameObject()).size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "A//B" equals "A/B", and an empty path returns this
        // transform.
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& child : current->GetGameObject()->_children) {
            if (child->Name() == segment) {
                next = &child->GetTransform();
                // The first child with a matching name is taken for good; a later sibling of the
                // same name is not tried if the rest of the path fails.
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
