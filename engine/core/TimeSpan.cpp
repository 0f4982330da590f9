/*
 * Implements a signed duration as one 64-bit tick count, with conversions, saturating arithmetic
 * and text output. Conversions from doubles, scaling and division by a nonzero number pass through
 * FromDoubleTicks, which rounds and clamps; sums and differences stay in integers and clamp
 * through Saturate. Both text forms first break the count into unsigned parts with Split, so the
 * sign is handled apart from the digits.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/TimePattern.h"

namespace engine {

namespace {

TimeSpan Saturate(bool positive) { return positive ? TimeSpan::MaxValue() : TimeSpan::MinValue(); }

// Magnitudes of the components, used by the text forms (which carry the sign
// separately, or not at all).
struct Parts {
    bool negative;
    uint64_t days;
    int hours, minutes, seconds;
    int64_t fraction;  // ticks within the second, 0 ... 9,999,999
};

Parts Split(int64_t ticks) {
    // Negate as unsigned: -INT64_MIN is not representable as int64_t.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const auto perDay = static_cast<uint64_t>(TimeSpan::TicksPerDay);
    uint64_t time = magnitude % perDay;
    return Parts{ticks < 0,
                 magnitude / perDay,
                 static_cast<int>(time / TimeSpan::TicksPerHour),
                 static_cast<int>(time / TimeSpan::TicksPerMinute % 60),
                 static_cast<int>(time / TimeSpan::TicksPerSecond % 60),
                 static_cast<int64_t>(time % TimeSpan::TicksPerSecond)};
}

}  // namespace

TimeSpan TimeSpan::FromDoubleTicks(double ticks) {
    // NaN fails both range checks below, so it must be caught here before it reaches llround,
    // whose result would be unspecified.
    if (std::isnan(ticks)) return Zero();
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0) return MaxValue();
    if (ticks <= -9223372036854775808.0) return MinValue();
    // llround takes halves away from zero, so 2.5 ticks become 3 and -2.5 become -3.
    return TimeSpan(std::llround(ticks));
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDoubleTicks(value * TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDoubleTicks(value * TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDoubleTicks(value * TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromDoubleTicks(value * TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromDoubleTicks(value * TicksPerDay); }

// Integer division and remainder truncate toward zero, so the components of a negative duration
// share its sign: -90 s gives Minutes() -1 and Seconds() -30.
int TimeSpan::Days() const { return static_cast<int>(_ticks / TicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

double TimeSpan::TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

TimeSpan TimeSpan::Duration() const { return _ticks < 0 ? -*this : *this; }

// INT64_MIN has no positive counterpart in 64 bits, so negating it directly would be undefined
// behaviour.
TimeSpan TimeSpan::operator-() const { return _ticks == INT64_MIN ? MaxValue() : TimeSpan(-_ticks); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result;
    // A sum can overflow only when both operands have the same sign, so the sign of either one
    // tells which end was passed.
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) return Saturate(other._ticks > 0);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result;
    // A difference overflows only when the operands have opposite signs; subtracting a negative
    // value can only pass the upper end.
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) return Saturate(other._ticks < 0);
    return TimeSpan(result);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) { return *this = *this + other; }
TimeSpan& TimeSpan::operator-=(TimeSpan other) { return *this = *this - other; }

TimeSpan TimeSpan::operator*(double factor) const {
    // The count passes through a double, which holds whole ticks exactly up to 2^53, about 28.5
    // years; longer spans may be rounded even with a factor of 1.
    return FromDoubleTicks(static_cast<double>(_ticks) * factor);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (divisor == 0.0) {
        if (_ticks == 0) return Zero();
        // signbit tells -0.0 from 0.0, so a positive span divided by -0.0 gives MinValue(), as a
        // signed infinity would suggest.
        return Saturate((_ticks > 0) != std::signbit(divisor));
    }
    return FromDoubleTicks(static_cast<double>(_ticks) / divisor);
}

double TimeSpan::operator/(TimeSpan divisor) const {
    return static_cast<double>(_ticks) / static_cast<double>(divisor._ticks);
}

std::string TimeSpan::ToString() const {
    Parts p = Split(_ticks);
    std::string text = p.negative ? "-" : "";
    // Days and fraction appear only when nonzero, so exactly one hour is "01:00:00".
    if (p.days != 0) text += fmt::format("{}.", p.days);
    text += fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
    if (p.fraction != 0) text += fmt::format(".{:07}", p.fraction);
    return text;
}

std::string TimeSpan::Format(std::string_view pattern) const {
    Parts p = Split(_ticks);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // The run length is the default step; cases that cap it or read a literal replace n, and
        // the loop advances by whatever n ends up as.
        size_t n = TimePattern::RunLength(pattern, i);
        switch (c) {
            case 'd':
                n = std::min<size_t>(n, 8);
                // The inner braces take the width from n, so 5 days under "ddd" gives "005";
                // larger numbers are never cut.
                out += fmt::format("{:0{}}", p.days, n);
                break;
            case 'h':
            case 'm':
            case 's': {
                // Capping n also caps the step, so letters beyond the limit are read again as a
                // new specifier: "hhh" writes the hours as "hh" followed by "h".
                n = std::min<size_t>(n, 2);
                int value = c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds;
                out += n == 2 ? fmt::format("{:02}", value) : fmt::format("{}", value);
                break;
            }
            case 'f':
            case 'F':
                n = std::min<size_t>(n, 7);
                out += TimePattern::FractionDigits(p.fraction, n, c == 'F');
                break;
            case '\\':
            case '\'':
            case '"':
                // The returned length can step past the end after a lone trailing backslash or an
                // unclosed quote; the loop condition then ends the scan.
                n = TimePattern::AppendLiteral(pattern, i, out);
                break;
            case '%':
                n = 1;  // marks a lone specifier; writes nothing itself
                break;
            default:
                out += c;
                n = 1;
                break;
        }
        i += n;
    }
    return out;
}

}  // namespace engine
