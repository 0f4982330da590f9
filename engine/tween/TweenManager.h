#pragma once
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Scene;
class Time;

// The running top-level tweens of one scene, stepped by the frame loop after
// routines and before LateUpdate. Tweens created while it steps start with the
// next frame. Tests may step it by hand with Update.
class TweenManager final : public SceneSystem {
public:
    TweenManager() = default;
    explicit TweenManager(Scene&) {}
    ~TweenManager() override;

    // The manager of the object's scene (created on first use).
    static TweenManager& Of(GameObject& object);

    void Step(const Time& time) override;
    void Update(float deltaSeconds, float unscaledDeltaSeconds);
    void OnSubtreeMoved(GameObject& root, Scene& destination) override;

    void Add(const std::shared_ptr<TweenCore>& tween);
    void Remove(const TweenCore* tween);
    int ActiveCount() const;
    // Kills the tweens bound to `target` itself; returns how many.
    int KillTweensOf(const GameObject& target, bool complete = false);
    int KillAll(bool complete = false);

private:
    bool Owns(const TweenCore& t) const { return !t.killed && !t.parent && t.manager == this; }

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
