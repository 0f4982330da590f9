/*
 * Requests the default world on the first frame that has a loader to ask.
 */
#include "game/startup/LoadingSceneGameLoader.h"

#include "game/startup/MainGameLoader.h"

namespace game {

void LoadingSceneGameLoader::Update() {
    if (_done || !_mainGameLoader) return;
    _done = true;
    _mainGameLoader->LoadDeafultEnvironmentIfFirstTime();
}

}  // namespace game
