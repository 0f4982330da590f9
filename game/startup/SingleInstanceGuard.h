#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

// The few objects of which the run must hold exactly one (the loader, the
// loading screen, the first scene's starter) check it when they are wired: a
// second copy, from a scene opened again, logs `message` and destroys itself.
struct SingleInstanceGuard {
    template <class T>
    static bool KeepIfAlone(T& self, std::string_view message) {
        engine::Scene* scene = self.GetScene();
        if (!scene) return true;
        int count = 0;
        if (engine::SceneManager* manager = scene->GetSceneManager()) {
            for (T* other : manager->template FindObjectsOfType<T>(true)) count += other->GetGameObject()->IsDestroyPending() ? 0 : 1;
        } else {
            for (T* other : scene->template FindObjectsOfType<T>(true)) count += other->GetGameObject()->IsDestroyPending() ? 0 : 1;
        }
        if (count <= 1) return true;
        engine::Log::Error(message);
        scene->Destroy(self.GetGameObject());
        return false;
    }
};

}  // namespace game
