#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation (degrees about z) and scale relative to the parent, and
// the object hierarchy: children in sibling order, which is also the draw and
// hit-test order of UI. Subclassed by the UI's rect transform; a GameObject is
// created with its transform type (Scene::CreateGameObject<T>).
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    Transform* Parent() const;
    // Refuses (logged) to parent under itself or a descendant. Moving under an
    // object of another scene moves the subtree into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    // True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Descendant by relative path "A/B/C" (inactive ones too); null when absent.
    Transform* Find(std::string_view path) const;

protected:
    // Called after any change of the local values or of the parent.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    Vector3 _localPosition{};
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
