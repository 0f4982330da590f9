/*
 * Opens the loading scene from the first frame of the scene that holds this component, after a
 * guard has turned away a duplicate of the component.
 */
#include "game/startup/InitSceneGameLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GlobalConstants.h"
#include "game/startup/SingleInstanceGuard.h"

namespace game {

bool InitSceneGameLoader::Construct(MainGameLoader& mainGameLoader) {
    if (!SingleInstanceGuard::KeepIfAlone(*this,
                                          "There are more than one InitSceneGameLoader in scene. Should never happen.")) {
        return false;
    }
    _mainGameLoader = &mainGameLoader;
    return true;
}

void InitSceneGameLoader::Update() {
    if (_done) return;
    // Set before the lookup, so a missing scene or manager is not retried on later frames.
    _done = true;
    if (engine::Scene* scene = GetScene(); scene && scene->GetSceneManager()) {
        scene->GetSceneManager()->LoadScene(GlobalConstants::Scenes::Loading);
    }
}

}  // namespace game
