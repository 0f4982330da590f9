/*
 * Holds channels and notifications in two vectors and tells shown from pending only by comparing
 * fire times with the clock. Each operation that alters them ends with Changed(), the hook through
 * which a derived class saves the new state, so the vectors must be complete before that call.
 */
#include "engine/platform/MemoryNotifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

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
    // The id is taken before the push, so the new entry is not among the ids searched; whatever id
    // the caller filled in is overwritten.
    notification.id = TakeId();
    _scheduled.push_back(std::move(notification));
    Changed();
    return _scheduled.back().id;
}

// If the next id is 2147483647 and it is free, it is handed out and the counter returns to 1; a
// later call then steps over the ids still scheduled.
int MemoryNotifications::TakeId() {
    constexpr int max = std::numeric_limits<int>::max();
    std::set<int> used;
    for (const auto& n : _scheduled) used.insert(n.id);
    // Ids count up from 1; once int runs out they start again at the lowest one
    // not in use instead of wrapping to negative numbers.
    int id = _nextId < 1 ? 1 : _nextId;
    while (used.count(id) != 0) id = id == max ? 1 : id + 1;
    _nextId = id == max ? 1 : id + 1;
    return id;
}

void MemoryNotifications::CancelAllScheduled() {
    const DateTimeOffset now = _clock.UtcNow();
    // Those already due count as shown; cancelling only reaches the future ones.
    std::erase_if(_scheduled, [&](const Notification& n) { return n.fireTime > now; });
    Changed();
}

void MemoryNotifications::DismissAllDisplayed() {
    const DateTimeOffset now = _clock.UtcNow();
    // The exact complement of the test in CancelAllScheduled(): at 12:00 a notification due at
    // 12:00 is dismissed here and not cancelled there.
    std::erase_if(_scheduled, [&](const Notification& n) { return n.fireTime <= now; });
    Changed();
}

std::vector<Notification> MemoryNotifications::Scheduled() const {
    std::vector<Notification> sorted = _scheduled;
    // Stable, so notifications with equal fire times keep the order in which they were scheduled.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
    return sorted;
}

}  // namespace engine
