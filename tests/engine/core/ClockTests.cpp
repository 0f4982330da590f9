#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using engine::DateTimeOffset;
using engine::TimeSpan;

namespace {

TEST(ClockFake, MovesOnlyWhenToldAndShowsTheLocalOffset) {
    engine::FakeClock clock(DateTimeOffset(2024, 3, 1, 22, 30, 0, TimeSpan::Zero()), TimeSpan::FromHours(3));
    EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-03-01T22:30:00+00:00");
    EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-03-02T01:30:00+03:00");
    EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-03-02T02:15:00+03:00");
    clock.SetLocalOffset(TimeSpan::FromMinutes(-330));
    EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-03-01T17:45:00-05:30");
    // An instant given at another offset is kept as the same instant in UTC.
    clock.SetUtcNow(DateTimeOffset(2024, 1, 1, 12, 0, 0, TimeSpan::FromHours(2)));
    EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-01-01T10:00:00+00:00");
    clock.Advance(-TimeSpan::FromDays(1));
    EXPECT_EQ(clock.UtcNow().ToIsoString(), "2023-12-31T10:00:00+00:00");
}

TEST(ClockSystem, MatchesTheSystemTimeAndZone) {
    engine::SystemClock clock;
    std::time_t before = std::time(nullptr);
    DateTimeOffset utc = clock.UtcNow();
    DateTimeOffset local = clock.LocalNow();
    std::time_t after = std::time(nullptr);

    const int64_t unixEpoch = DateTimeOffset(1970, 1, 1, 0, 0, 0, TimeSpan::Zero()).UtcTicks();
    int64_t seconds = (utc.UtcTicks() - unixEpoch) / TimeSpan::TicksPerSecond;
    // time() reads the coarse clock, which may still show the previous second
    // for a few milliseconds after the precise one has moved on.
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after + 1);
    EXPECT_EQ(utc.Offset(), TimeSpan::Zero());
    EXPECT_LE(local - utc, TimeSpan::FromSeconds(1));
    EXPECT_GE(local - utc, TimeSpan::Zero());

    std::tm parts{};
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &parts);
    EXPECT_EQ(local.Offset(), TimeSpan::FromMinutes(static_cast<double>(parts.tm_gmtoff / 60)));
}

// The offset comes from the zone at that instant; a fixed zone shows it exactly.
TEST(ClockSystem, UsesTheOffsetOfTheConfiguredZone) {
    const char* previous = std::getenv("TZ");
    std::string saved = previous ? previous : "";
    setenv("TZ", "<+0530>-5:30", 1);
    tzset();
    DateTimeOffset local = engine::SystemClock().LocalNow();
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(local.Offset(), TimeSpan::FromMinutes(330));
}

}  // namespace
