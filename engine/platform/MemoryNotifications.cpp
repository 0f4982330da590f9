#include "engine/platform/MemoryNotifications.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

void MemoryNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != _channels.end()) *it = channel;
    else _channels.push_back(channel);
    Changed();
}

int MemoryNotifications::Schedule(Notification notification) {
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const auto& c) { return c.id == notification.channelId; });
    if (!known) {
        Log::Error(fmt::format("Notification channel {} is not registered; the notification is dropped.",
                               notification.channelId));
        return 0;
    }
    notification.id = _nextId++;
    _scheduled.push_back(std::move(notification));
    Changed();
    return _scheduled.back().id;
}

void MemoryNotifications::CancelAllScheduled() {
    const DateTimeOffset now = _clock.UtcNow();
    // Those already due count as shown; cancelling only reaches the future ones.
    std::erase_if(_scheduled, [&](const Notification& n) { return n.fireTime > now; });
    Changed();
}

void MemoryNotifications::DismissAllDisplayed() {
    const DateTimeOffset now = _clock.UtcNow();
    std::erase_if(_scheduled, [&](const Notification& n) { return n.fireTime <= now; });
    Changed();
}

std::vector<Notification> MemoryNotifications::Scheduled() const {
    std::vector<Notification> sorted = _scheduled;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
    return sorted;
}

}  // namespace engine
