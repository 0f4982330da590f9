#include "game/startup/NotificationsWiring.h"

#include "engine/core/Ref.h"
#include "game/services/NotificationManager.h"
#include "game/startup/MainSceneContext.h"

namespace game {

void WireNotifications(MainSceneContext& context) {
    NotificationManager* notifications = context.Notifications;
    if (!notifications) return;
    context.Game.notWorldReady = [notifications] { notifications->SetGameWorldNotReady(); };
    context.Game.load.notificationsReady = [notifications, player = context.PlayerInfo, saves = context.Saves] {
        notifications->InitGameWorldState(*player, *saves);
    };
    context.Game.scheduleNotifications = [notifications] { notifications->CreateNotifications(); };
    // The notifications live for the run; the world's player state and save end with its scope.
    context.AtScopeEnd([notifications = engine::Ref<NotificationManager>(notifications)] {
        if (notifications) notifications->SetGameWorldNotReady();
    });
}

}  // namespace game
