#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DayOfWeek.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// A wall-clock instant with the offset it was observed at: 100 ns ticks of the
// proleptic Gregorian calendar from 0001-01-01T00:00:00, plus an offset in
// whole minutes within ±14 h. Comparisons and == compare the UTC instants;
// EqualsExact also compares the offset.
//
// Range: both the UTC instant and the clock time lie within
// [MinValue(), MaxValue()]. Where the original platform would have thrown
// (MinValue() - 1 day, a clock time pushed past year 9999 by its offset, an
// offset beyond ±14 h), results are clamped to the nearest representable
// value instead, so that a damaged or extreme stored time can never cause
// undefined behaviour. Invalid calendar components are logged and give
// MinValue().
class DateTimeOffset {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int MaxOffsetMinutes = 14 * 60;

    // MinValue(): 0001-01-01T00:00:00+00:00.
    constexpr DateTimeOffset() = default;
    DateTimeOffset(int year, int month, int day, int hour, int minute, int second, TimeSpan offset);
    DateTimeOffset(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   TimeSpan offset);
    // Clock ticks (the time as shown at that offset) and the offset.
    DateTimeOffset(int64_t clockTicks, TimeSpan offset);

    static constexpr DateTimeOffset MinValue() { return DateTimeOffset(); }
    static DateTimeOffset MaxValue();
    static DateTimeOffset FromUtcTicks(int64_t utcTicks);  // offset +00:00

    int64_t Ticks() const { return _utcTicks + OffsetTicks(); }  // clock ticks
    int64_t UtcTicks() const { return _utcTicks; }
    TimeSpan Offset() const { return TimeSpan::FromTicks(OffsetTicks()); }

    // Calendar components of the clock time.
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    // Midnight of the clock day, same offset.
    DateTimeOffset Date() const;
    TimeSpan TimeOfDay() const;

    DateTimeOffset ToUniversalTime() const;
    // The same instant as seen at another offset.
    DateTimeOffset ToOffset(TimeSpan offset) const;

    DateTimeOffset Add(TimeSpan span) const;
    DateTimeOffset AddTicks(int64_t ticks) const;
    DateTimeOffset AddMilliseconds(double value) const;
    DateTimeOffset AddSeconds(double value) const;
    DateTimeOffset AddMinutes(double value) const;
    DateTimeOffset AddHours(double value) const;
    DateTimeOffset AddDays(double value) const;

    DateTimeOffset operator+(TimeSpan span) const { return Add(span); }
    DateTimeOffset operator-(TimeSpan span) const { return Add(-span); }
    DateTimeOffset& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTimeOffset& operator-=(TimeSpan span) { return *this = Add(-span); }
    TimeSpan operator-(const DateTimeOffset& other) const;

    bool operator==(const DateTimeOffset& other) const { return _utcTicks == other._utcTicks; }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const {
        return _utcTicks <=> other._utcTicks;
    }
    bool EqualsExact(const DateTimeOffset& other) const {
        return _utcTicks == other._utcTicks && _offsetMinutes == other._offsetMinutes;
    }

    // "yyyy-MM-ddTHH:mm:ss", up to seven fraction digits without trailing zeros
    // (none when zero), then "+hh:mm"/"-hh:mm": "2024-02-29T13:05:09.25+03:00".
    std::string ToIsoString() const;
    // Reads that form, also with a fraction of 0 to 7 digits, "Z", or without
    // an offset (read as +00:00). Anything else, impossible dates and instants
    // outside the range give none.
    static std::optional<DateTimeOffset> ParseIso(std::string_view text);

    // Custom pattern of the clock time: "yyyy" "yy" "y", "MM" "M" "MMM" "MMMM",
    // "dd" "d" "ddd" "dddd", "HH" "H", "hh" "h" (12-hour), "tt" "t", "mm" "m",
    // "ss" "s", "f".."fffffff", "F".."FFFFFFF", "zzz" "zz" "z", "K", "\x" and
    // '...' or "..." literals; other characters are copied. Invariant culture
    // (English month and day names, ':' and '/').
    // Examples: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd_HH:mm".
    std::string Format(std::string_view pattern) const;
    // Reads text written with a numeric pattern of the tokens "yyyy", "MM",
    // "M", "dd", "d", "HH", "H", "mm", "m", "ss", "s", "fff" and literals, as
    // a clock time at `offset`. E.g. ParseExact(t, "yyyy-MM-dd HH:mm:ss", local).
    // Texts that do not match, impossible dates and instants outside the range give none.
    static std::optional<DateTimeOffset> ParseExact(std::string_view text, std::string_view pattern,
                                                    TimeSpan offset);

private:
    int64_t OffsetTicks() const { return int64_t{_offsetMinutes} * TimeSpan::TicksPerMinute; }
    static DateTimeOffset Make(int64_t utcTicks, int offsetMinutes);

    int64_t _utcTicks = 0;
    int16_t _offsetMinutes = 0;
};

// Stored as the ISO text; reading an invalid text throws the json type's
// other_error (a damaged file is a parse failure, never a silent MinValue()).
template <class BasicJsonType>
void to_json(BasicJsonType& j, const DateTimeOffset& value) {
    j = value.ToIsoString();
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, DateTimeOffset& value) {
    if (!j.is_string())
        throw BasicJsonType::other_error::create(502, "expected an ISO 8601 date-time text", &j);
    const auto& text = j.template get_ref<const typename BasicJsonType::string_t&>();
    auto parsed = DateTimeOffset::ParseIso(text);
    if (!parsed)
        throw BasicJsonType::other_error::create(501, "invalid ISO 8601 date-time: " + std::string(text), &j);
    value = *parsed;
}

}  // namespace engine
