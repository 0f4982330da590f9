#include "game/startup/TournamentWiring.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "game/common/CoroutinesHelper.h"
#include "game/competitions/RankingTableManager.h"
#include "game/competitions/TournamentRewardWindowHandler.h"
#include "game/competitions/TournamentWindowHandler.h"
#include "game/persistence/SaveManager.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void WireTournament(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    RankingTableManager::Collaborators parts;
    parts.PlayerInfo = context.PlayerInfo;
    parts.Configs = &context.Configs;
    parts.Saves = context.Saves;
    parts.Clock = services.clock;
    parts.Random = services.random;
    parts.Time = &context.Scene.GetTime();
    parts.FileSystem = services.fileSystem;
    parts.PersistentDataPath = services.paths->PersistentDataPath();
    RankingTableManager* tournament = context.Own(std::make_shared<RankingTableManager>(std::move(parts)));
    context.Tournament = tournament;

    auto* reward = TournamentRewardWindowHandler::Build(*context.Screen.Popups, context.Look);
    reward->ConstructWindow(context.AudioPlayer, context.MainScreen);
    tournament->Construct(reward);

    auto* window = TournamentWindowHandler::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*tournament, services.clock);
    context.Screen.Buttons->Attach(MainScreenButton::Tournament, *window);
    context.MainScreen->SetTournamentPlace(tournament);

    context.Game.load.tournament = [tournament] { tournament->LoadGameData(); };
    // A settled week's crystals are credited while the save is being read; the
    // save that keeps them is written as soon as the load is over (the next
    // frame), not at the next autosave, so that a game killed with the reward
    // window open has them.
    CoroutinesHelper* coroutines = context.Coroutines;
    SaveManager* saves = context.Saves;
    context.Own(
        std::make_shared<engine::Subscription>(tournament->OnRewardGiven.Subscribe([coroutines, saves](int, int) {
            if (coroutines && saves) coroutines->DoActionWithDelay([saves] { saves->SaveNow(); }, 0.0f);
        })));
}

}  // namespace game
