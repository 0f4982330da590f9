/*
 * Connects the audio manager to the world's bundle, the save request event and the loading of the
 * save.
 */
#include "game/startup/AudioWiring.h"

#include "engine/core/GameObject.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/BundleAudioContentSource.h"
#include "game/startup/GameManager.h"
#include "game/startup/MainSceneContext.h"

namespace game {

void WireAudio(MainSceneContext& context) {
    AudioManager* audio = context.Audio;
    if (!audio) return;
    // The bundle pointer is taken once, now; a bundle loaded later does not change what was passed
    // here.
    auto* content =
        context.Own(std::make_shared<BundleAudioContentSource>(context.Project.AssetBundles().CurrentBundle()));
    // An empty Ref answers false, which counts as not loaded.
    audio->Construct(
        [gameLoop = engine::Ref<GameManager>(context.GameLoop)] { return gameLoop && gameLoop->IsGameLoaded(); },
        context.Saves->OnNeedToSave, *content);
    context.Game.load.audio = [audio](GameSaveDtoV2& save) { audio->LoadGameDate(save); };
}

}  // namespace game
