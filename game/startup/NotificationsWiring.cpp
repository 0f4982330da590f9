#include "game/startup/NotificationsWiring.h"

#include "game/services/NotificationManager.h"
#include "game/startup/MainSceneContext.h"

namespace game {

void WireNotifications(MainSceneContext& context) {
    NotificationManager* notifications = context.Notifications;
    if (!notifications) return;
    context.Game.load.notificationsReady = [notifications, player = context.PlayerInfo, saves = context.Saves] {
        notifications->InitGameWorldState(*player, *saves);
    };
    context.Game.scheduleNotifications = [notifications] { notifications->CreateNotifications(); };
}

}  // namespace game
