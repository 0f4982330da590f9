/*
 * Connects the quests manager to the main scene by filling callbacks in the shared
 * MainSceneContext. With no quests manager nothing is connected. The callbacks and the button's
 * reward state are set before the window's own requirements are checked, so collected creatures
 * and daily ticks still reach the quests in a scene without popups or player state.
 */
#include "game/startup/QuestsWiring.h"

#include <memory>

#include "engine/core/Clock.h"

#include "game/quests/QuestsManager.h"
#include "game/rewards/AchievementsWindowHandler.h"
#include "game/rewards/QuestRewardState.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/SideMenuWindowHandler.h"

namespace game {

void WireQuests(MainSceneContext& context) {
    QuestsManager* quests = context.Quests;
    if (!quests) return;
    engine::Clock* clock = context.Services.clock;

    // The videos are counted by the ads themselves (WireAds); merges and new best levels
    // reach the quests through the player state.
    context.BoardParts.NewGameItemCollected = [quests](int level) { quests->NewGameItemCollected(level); };
    context.Game.frame.quests = [quests, clock] { quests->Tick(clock->LocalNow()); };
    if (context.MainScreen) {
        context.MainScreen->SetQuestRewardState(context.Own(std::make_shared<QuestRewardState>(*quests)));
    }

    // Build and Construct take these two by reference, so the window needs both; the button and
    // the side menu are optional, each checked on its own.
    if (!context.Screen.Popups || !context.PlayerInfo) return;
    AchievementsWindowHandler* window = AchievementsWindowHandler::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo, context.Configs, *quests, *clock, context.TalkingPerson);
    if (context.Screen.Buttons) context.Screen.Buttons->Attach(MainScreenButton::Achievements, *window);
    if (context.Screen.SideMenu) {
        context.Screen.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::Achievements, window);
    }
}

}  // namespace game
