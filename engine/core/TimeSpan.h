#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in 100 ns ticks, with the semantics stored files and
// on-screen countdowns were written with: components truncate toward zero,
// totals are doubles, "c" text form and custom patterns like "hh\:mm\:ss".
//
// Arithmetic never overflows: results beyond the range saturate at
// MinValue()/MaxValue() (where the original platform would have thrown),
// and a NaN factor or source value gives Zero().
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick, so that FromSeconds(0.3) is exactly 3,000,000
    // ticks rather than one tick short through binary rounding.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    constexpr int64_t Ticks() const { return _ticks; }

    // Components: negative durations give negative (or zero) components.
    int Days() const;
    int Hours() const;         // 0 ... ±23
    int Minutes() const;       // 0 ... ±59
    int Seconds() const;       // 0 ... ±59
    int Milliseconds() const;  // 0 ... ±999

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    // Absolute value (MinValue() saturates to MaxValue()).
    TimeSpan Duration() const;

    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    TimeSpan operator*(double factor) const;
    // Division by zero saturates by sign (0 / 0 gives Zero()).
    TimeSpan operator/(double divisor) const;
    // Ratio of two durations (NaN or infinite for a zero divisor, as doubles do).
    double operator/(TimeSpan divisor) const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000", "-00:00:30".
    std::string ToString() const;

    // Custom pattern: "d".."dddddddd" days (at least n digits), "h"/"hh" hours
    // component 0-23, "m"/"mm", "s"/"ss", "f".."fffffff" fraction digits,
    // "F".."FFFFFFF" fraction without trailing zeros, "\x" and '...' or "..."
    // literals. The sign is never written (components are shown as absolute
    // values), so "hh\:mm\:ss" of -30 s is "00:00:30": check the sign first.
    // Characters that are not specifiers are copied as they are, rather than
    // being an error.
    std::string Format(std::string_view pattern) const;

    friend TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }

private:
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    static TimeSpan FromDoubleTicks(double ticks);

    int64_t _ticks = 0;
};

}  // namespace engine
