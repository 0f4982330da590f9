/*
 * Hands its own game object to the scene manager; without a scene or manager it does nothing.
 */
#include "game/startup/DontDeleteOnLoad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

void DontDeleteOnLoad::Start() {
    if (engine::Scene* scene = GetScene(); scene && scene->GetSceneManager()) {
        scene->GetSceneManager()->DontDestroyOnLoad(GetGameObject());
    }
}

}  // namespace game
