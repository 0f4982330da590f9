#pragma once
#include "engine/core/DateTimeOffset.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// The only source of wall-clock time. Soft timers compare these values, so
// tests replace the real clock with a FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    // The current instant at offset +00:00.
    virtual DateTimeOffset UtcNow() const = 0;
    // The current instant at the device's local offset for that instant.
    virtual DateTimeOffset LocalNow() const = 0;
};

// The system clock in 100 ns steps; the local offset comes from the system
// time zone at each call (it changes with daylight saving time).
class SystemClock final : public Clock {
public:
    DateTimeOffset UtcNow() const override;
    DateTimeOffset LocalNow() const override;
};

// A clock that only moves when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTimeOffset utcNow = DateTimeOffset(2024, 1, 1, 12, 0, 0, TimeSpan::Zero()),
                       TimeSpan localOffset = TimeSpan::Zero());

    DateTimeOffset UtcNow() const override { return _utcNow; }
    DateTimeOffset LocalNow() const override { return _utcNow.ToOffset(_localOffset); }

    // Any offset of the given instant is accepted; it is kept as UTC.
    void SetUtcNow(DateTimeOffset utcNow) { _utcNow = utcNow.ToUniversalTime(); }
    void SetLocalOffset(TimeSpan localOffset) { _localOffset = localOffset; }
    void Advance(TimeSpan span) { _utcNow = _utcNow + span; }

private:
    DateTimeOffset _utcNow;
    TimeSpan _localOffset;
};

}  // namespace engine
