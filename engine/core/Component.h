#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Time;
class Transform;

// Behaviour attached to a GameObject. The scene calls the hooks in the usual
// order: Awake (once, when the object is first active), OnEnable, Start (once,
// before the first Update), Update and LateUpdate every frame while the
// component is enabled and its object active, OnDisable, OnDestroy.
// The owning object is not known in the constructor: use Awake for set-up that
// needs it (constructor arguments are set before Awake runs).
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    Scene* GetScene() const;
    const Time& GetTime() const;
    // The name of the owning object.
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine to its first wait now and then once per frame after
    // Update. Refused (logged, empty handle) while the object is inactive.
    // Routines end when the object is deactivated or destroyed; disabling the
    // component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RunningRoutineCount() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object, or one of its ancestors, got a new parent.
    virtual void OnTransformParentChanged() {}
    // A child was added, removed or moved in the sibling order.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    enum class Hook {
        Awake,
        OnEnable,
        Start,
        Update,
        LateUpdate,
        OnDisable,
        OnDestroy,
        TransformParentChanged,
        TransformChildrenChanged
    };
    // Runs one hook; an exception is logged ("Exception in <name>: <text>") and the frame goes on.
    void Call(Hook hook);
    // Resumes routines that are due. `endOfFrame` selects the EndOfFrame waits.
    void StepRoutines(bool endOfFrame);
    bool HasRoutines() const { return !_routines.empty(); }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awakeCalled = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _startCalled = false;
    bool _destroyPending = false;
    bool _destroying = false;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace engine

// The template members need the complete GameObject.
#include "engine/core/GameObject.h"
