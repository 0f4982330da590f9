#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

DateTimeOffset SystemClock::UtcNow() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTimeOffset::FromUtcTicks(UnixEpochTicks + ticks.count());
}

DateTimeOffset SystemClock::LocalNow() const {
    DateTimeOffset utc = UtcNow();
    // The zone's offset at this very instant (daylight saving time included).
    auto seconds = static_cast<std::time_t>((utc.UtcTicks() - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return utc;
    // Offsets are whole minutes; a zone with seconds (historic local mean time) rounds down.
    return utc.ToOffset(TimeSpan::FromMinutes(static_cast<double>(local.tm_gmtoff / 60)));
}

FakeClock::FakeClock(DateTimeOffset utcNow, TimeSpan localOffset)
    : _utcNow(utcNow.ToUniversalTime()), _localOffset(localOffset) {}

}  // namespace engine
