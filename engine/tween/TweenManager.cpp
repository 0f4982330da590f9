/*
 * Steps the top-level tweens of one scene and drops those it no longer owns. Owns is the shared
 * test: not killed, not nested in a sequence and still assigned to this manager. Killing a tween
 * does not take it out of the list; the next Update does that at its end. Loops that can run
 * callbacks go over a copy of the list, since a callback may add tweens to it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::~TweenManager() {
    // The scene is closing: nothing may run any more, callbacks included.
    for (auto& t : _tweens) {
        if (t->manager == this) {
            t->KillSilently();
            // Handles can outlive the manager, so the pointer is cleared for a later Restart.
            t->manager = nullptr;
        }
    }
}

TweenManager& TweenManager::Of(GameObject& object) { return object.GetScene()->GetSystem<TweenManager>(); }

void TweenManager::Step(const Time& time) { Update(time.DeltaTime(), time.UnscaledDeltaTime()); }

void TweenManager::Update(float deltaSeconds, float unscaledDeltaSeconds) {
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        // An earlier tween in this pass may have killed, nested or moved this one.
        if (!Owns(*t)) continue;
        if (t->TargetLost()) {
            t->KillSilently();
            continue;
        }
        try {
            t->Update(t->independentUpdate ? unscaledDeltaSeconds : deltaSeconds);
        } catch (const std::exception& e) {
            // A throwing setter would throw again every frame: the tween ends here.
            Log::Error(fmt::format("Exception in tween: {}", e.what()));
            t->KillSilently();
        }
    }
    std::erase_if(_tweens, [this](const auto& t) { return !Owns(*t); });
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return;
    // A tween killed and restarted before the next clean-up is still listed; a second entry would
    // step it twice a frame.
    if (tween->manager == this && std::find(_tweens.begin(), _tweens.end(), tween) != _tweens.end()) return;
    tween->manager = this;
    tween->managerAlive = _alive;
    _tweens.push_back(tween);
}

void TweenManager::Remove(const TweenCore* tween) {
    std::erase_if(_tweens, [tween](const auto& t) { return t.get() == tween; });
}

void TweenManager::OnSubtreeMoved(GameObject& root, Scene& destination) {
    std::vector<std::shared_ptr<TweenCore>> moving;
    for (auto& t : _tweens) {
        if (Owns(*t) && t->hasTarget && t->target && t->target->GetTransform().IsChildOf(&root.GetTransform())) {
            moving.push_back(t);
        }
    }
    if (moving.empty()) return;
    auto& other = destination.GetSystem<TweenManager>();
    for (auto& t : moving) {
        // Removal comes first: if the destination is this same manager, Add would ignore a tween
        // still listed.
        Remove(t.get());
        other.Add(t);
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [this](const auto& t) { return Owns(*t); }));
}

int TweenManager::KillTweensOf(const GameObject& target, bool complete) {
    int count = 0;
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        // Children of a sequence fail Owns, so they are neither killed directly nor counted here.
        if (Owns(*t) && t->hasTarget && t->target.Get() == &target) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        if (Owns(*t)) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

}  // namespace engine
