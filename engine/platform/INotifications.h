#pragma once
#include <vector>

#include "engine/platform/Notification.h"
#include "engine/platform/NotificationChannel.h"

namespace engine {

// The platform's local-notification service.
class INotifications {
public:
    virtual ~INotifications() = default;
    // Registering a channel again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The notification's id, or 0 (logged) when its channel is not registered.
    virtual int Schedule(Notification notification) = 0;
    virtual void CancelAllScheduled() = 0;
    // Removes the notifications already shown (those whose time has come).
    virtual void DismissAllDisplayed() = 0;
    // Pending notifications in the order of their fire times.
    virtual std::vector<Notification> Scheduled() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
};

}  // namespace engine
