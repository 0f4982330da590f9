#pragma once
#include <vector>

#include "engine/platform/INotifications.h"

namespace engine {

class Clock;

// Notifications kept in memory: the test double, and the logic the file store
// adds persistence to. "Displayed" means due by the clock.
class MemoryNotifications : public INotifications {
public:
    explicit MemoryNotifications(const Clock& clock) : _clock(clock) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(Notification notification) override;
    void CancelAllScheduled() override;
    void DismissAllDisplayed() override;
    std::vector<Notification> Scheduled() const override;
    std::vector<NotificationChannel> Channels() const override { return _channels; }

protected:
    // Called after every change.
    virtual void Changed() {}
    // A positive id no scheduled notification has.
    int TakeId();

    const Clock& _clock;
    std::vector<NotificationChannel> _channels;
    std::vector<Notification> _scheduled;
    int _nextId = 1;
};

}  // namespace engine
