/*
 * Pins down how DateTimeOffset writes, parses, formats, adds, compares and stores a clock time
 * with its UTC offset. Tables of cases drive most tests, some through parameterized suites and
 * some through plain loops, while the helpers At and Minutes build their values. Equality compares
 * instants only, so tests that also care about the offset use EqualsExact or compare the ISO text.
 * Input that cannot be parsed gives an empty optional, whereas bad constructor arguments and
 * out-of-range sums are corrected to a value in range.
 */
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Log.h"
#include "engine/testing/CaseName.h"

using engine::DateTimeOffset;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

TimeSpan Minutes(int minutes) { return TimeSpan::FromMinutes(minutes); }

// The components are the clock time at the given offset, not UTC: 13:05:09 with 180 minutes is
// 10:05:09 UTC. The fraction is added afterwards in ticks of 100 ns, so 5'000'000 means half a
// second.
DateTimeOffset At(int y, int mo, int d, int h, int mi, int s, int offsetMinutes = 0, int64_t fractionTicks = 0) {
    return DateTimeOffset(y, mo, d, h, mi, s, Minutes(offsetMinutes)).AddTicks(fractionTicks);
}

// ---- ISO 8601 round trips ----

struct IsoCase {
    DateTimeOffset value;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages. The
// name generator below also goes through it, so changing the output renames the tests.
void PrintTo(const IsoCase& c, std::ostream* os) { *os << c.text; }

class DateTimeIsoRoundTrip : public ::testing::TestWithParam<IsoCase> {};

TEST_P(DateTimeIsoRoundTrip, WritesTheTextAndReadsBackTheSameValueAndOffset) {
    const auto& c = GetParam();
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    auto parsed = DateTimeOffset::ParseIso(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // The == operator would accept the same instant at another offset, so the exact comparison is
    // needed to prove that the offset survived the round trip.
    EXPECT_TRUE(parsed->EqualsExact(c.value)) << parsed->ToIsoString();
}

// The rows cover both ends of the calendar, the widest offsets of 14 hours, and fractions.
// Trailing zeros are dropped when writing: 2'500'000 ticks give .25, a single tick gives .0000001,
// and a zero fraction leaves out the point as well.
INSTANTIATE_TEST_SUITE_P(
    Values, DateTimeIsoRoundTrip,
    ::testing::Values(IsoCase{DateTimeOffset::MinValue(), "0001-01-01T00:00:00+00:00"},
                      IsoCase{DateTimeOffset(), "0001-01-01T00:00:00+00:00"},
                      IsoCase{DateTimeOffset::MaxValue(), "9999-12-31T23:59:59.9999999+00:00"},
                      IsoCase{At(2024, 2, 29, 13, 5, 9, 180), "2024-02-29T13:05:09+03:00"},
                      IsoCase{At(2023, 12, 31, 23, 59, 59, -330, 5'000'000), "2023-12-31T23:59:59.5-05:30"},
                      IsoCase{At(2024, 1, 1, 0, 0, 0, 14 * 60), "2024-01-01T00:00:00+14:00"},
                      IsoCase{At(2024, 1, 1, 0, 0, 0, -14 * 60), "2024-01-01T00:00:00-14:00"},
                      IsoCase{At(2020, 6, 15, 8, 0, 0, 0, 1), "2020-06-15T08:00:00.0000001+00:00"},
                      IsoCase{At(2020, 6, 15, 8, 0, 0, 0, 1'234'567), "2020-06-15T08:00:00.1234567+00:00"},
                      IsoCase{At(2020, 6, 15, 8, 0, 0, 0, 2'500'000), "2020-06-15T08:00:00.25+00:00"},
                      IsoCase{At(2020, 6, 15, 8, 0, 0, 0, 1'000'000), "2020-06-15T08:00:00.1+00:00"},
                      IsoCase{At(2020, 6, 15, 8, 0, 0, 45), "2020-06-15T08:00:00+00:45"}),
    [](const auto& info) {
        // The index keeps the names unique. Without it the first two rows would clash, since
        // MinValue and a default-constructed value print the same text.
        return "Case" + std::to_string(info.index) + "_" +
               engine::testing::CaseName(::testing::PrintToString(info.param));
    });

TEST(DateTimeIsoOffsets, KeepTheInstantAndTheClockTime) {
    DateTimeOffset moscow = At(2024, 2, 29, 13, 5, 9, 180);
    // Ticks count from 0001-01-01. This number is 738'944 whole days plus 363'090'000'000 ticks,
    // or 36'309 seconds, which is 10:05:09 in UTC.
    EXPECT_EQ(moscow.UtcTicks(), 638'447'979'090'000'000);
    // Ticks follows the clock face and UtcTicks the instant, so they differ by exactly the offset.
    EXPECT_EQ(moscow.Ticks(), moscow.UtcTicks() + 3 * TimeSpan::TicksPerHour);
    EXPECT_EQ(moscow.Offset(), TimeSpan::FromHours(3));
    EXPECT_EQ(moscow.ToUniversalTime().ToIsoString(), "2024-02-29T10:05:09+00:00");
    // Changing the offset moves the clock but not the instant: 10:05:09 UTC less 5:30 is 04:35:09.
    EXPECT_EQ(moscow.ToOffset(Minutes(-330)).ToIsoString(), "2024-02-29T04:35:09-05:30");
}

// One case type serves both the accepted and the rejected suite; whether written holds a value
// decides which branch of the test runs.
struct ParseCase {
    std::string text;
    std::optional<std::string> written;  // what the parsed value writes back; none: rejected
};

// The quotes make an empty text and leading or trailing spaces visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DateTimeIsoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeIsoParse, AcceptsStoredFormsAndRejectsGarbage) {
    const auto& c = GetParam();
    auto parsed = DateTimeOffset::ParseIso(c.text);
    if (!c.written) {
        // The streamed message is evaluated only when the expectation fails, and in that case
        // parsed does hold a value to print.
        EXPECT_FALSE(parsed.has_value()) << "'" << c.text << "' read as " << parsed->ToIsoString();
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->ToIsoString(), *c.written);
}

// A trailing Z, a missing offset and -00:00 all read as offset zero and are written back as
// +00:00. Padded fractions are shortened, so .120 comes back as .12. Midnight on the first day at
// -01:00 is accepted because it is 01:00 UTC, still inside the calendar.
INSTANTIATE_TEST_SUITE_P(Accepted, DateTimeIsoParse,
                         ::testing::Values(ParseCase{"2024-02-29T13:05:09Z", "2024-02-29T13:05:09+00:00"},
                                           ParseCase{"2024-02-29T13:05:09", "2024-02-29T13:05:09+00:00"},
                                           ParseCase{"2024-02-29T13:05:09.0000000+00:00", "2024-02-29T13:05:09+00:00"},
                                           ParseCase{"2024-02-29T13:05:09.1000000Z", "2024-02-29T13:05:09.1+00:00"},
                                           ParseCase{"2024-02-29T13:05:09.120-02:00", "2024-02-29T13:05:09.12-02:00"},
                                           ParseCase{"2024-02-29T13:05:09-00:00", "2024-02-29T13:05:09+00:00"},
                                           ParseCase{"0001-01-01T00:00:00-01:00", "0001-01-01T00:00:00-01:00"},
                                           ParseCase{"9999-12-31T23:59:59.9999999+00:00",
                                                     "9999-12-31T23:59:59.9999999+00:00"}),
                         [](const auto& info) {
                             return "Case" + std::to_string(info.index) + "_" +
                                    engine::testing::CaseName(::testing::PrintToString(info.param));
                         });

// Most rows break one rule each: impossible dates, fields out of range, missing padding, stray
// characters, more than seven fraction digits, or an offset beyond 14 hours. The row with an
// embedded NUL passes its length of 21 explicitly; otherwise the string would end at the NUL and
// become a text that the accepted suite allows. In the last two rows the date itself is valid, but
// midnight at +01:00 on the first day would be 23:00 UTC on the day before it.
INSTANTIATE_TEST_SUITE_P(
    Rejected, DateTimeIsoParse,
    ::testing::Values(
        ParseCase{"", std::nullopt}, ParseCase{"garbage", std::nullopt}, ParseCase{"null", std::nullopt},
        ParseCase{"2024-02-29", std::nullopt}, ParseCase{"2024-02-30T00:00:00+00:00", std::nullopt},
        ParseCase{"2023-02-29T00:00:00+00:00", std::nullopt}, ParseCase{"2024-13-01T00:00:00+00:00", std::nullopt},
        ParseCase{"2024-00-01T00:00:00+00:00", std::nullopt}, ParseCase{"0000-01-01T00:00:00+00:00", std::nullopt},
        ParseCase{"2024-02-29T24:00:00+00:00", std::nullopt}, ParseCase{"2024-02-29T13:60:00+00:00", std::nullopt},
        ParseCase{"2024-02-29T13:05:60+00:00", std::nullopt}, ParseCase{"2024-02-29 13:05:09+00:00", std::nullopt},
        ParseCase{"2024-2-29T13:05:09+00:00", std::nullopt}, ParseCase{" 2024-02-29T13:05:09+00:00", std::nullopt},
        ParseCase{"2024-02-29T13:05:09+00:00 ", std::nullopt}, ParseCase{"2024-02-29T13:05:09.+00:00", std::nullopt},
        ParseCase{"2024-02-29T13:05:09.12345678+00:00", std::nullopt},
        ParseCase{"2024-02-29T13:05:09+15:00", std::nullopt}, ParseCase{"2024-02-29T13:05:09+03:60", std::nullopt},
        ParseCase{"2024-02-29T13:05:09+0300", std::nullopt}, ParseCase{"2024-02-29T13:05:09+03", std::nullopt},
        ParseCase{"2024-02-29T13:05:09ZZ", std::nullopt}, ParseCase{"+2024-02-29T13:05:09Z", std::nullopt},
        ParseCase{std::string("2024-02-29T13:05:09\0Z", 21), std::nullopt},
        // Instants outside the calendar once the offset is applied.
        ParseCase{"0001-01-01T00:00:00+01:00", std::nullopt}, ParseCase{"9999-12-31T23:59:59-01:00", std::nullopt}),
    [](const auto& info) {
        return "Case" + std::to_string(info.index) + "_" +
               engine::testing::CaseName(::testing::PrintToString(info.param));
    });

// ---- Local text and other custom patterns ----

struct FormatCase {
    DateTimeOffset value;
    std::string pattern;
    std::string expected;
};

// Shows pattern and result together, because many rows share a value or a pattern and neither
// alone would identify the case.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern << " -> " << c.expected; }

class DateTimeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateTimeFormat, WritesTheClockTime) {
    const auto& c = GetParam();
    EXPECT_EQ(c.value.Format(c.pattern), c.expected);
}

// Repeated letters set the width: M writes 5 for May and 12 for December, while MM pads. The h
// forms use a 12-hour clock, so 00:30 becomes 12:30 AM. The shorter z forms drop the minutes of
// -05:30. F drops trailing zeros, and when no digits remain the point before it goes too, so
// ss.FFF gives 09. Quoted or backslashed text is copied literally.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTimeFormat,
    ::testing::Values(
        FormatCase{At(2024, 3, 8, 16, 0, 0, 180), "yyyy-MM-dd HH:mm:ss", "2024-03-08 16:00:00"},
        FormatCase{At(2024, 3, 8, 16, 0, 0, 180).ToUniversalTime(), "yyyy-MM-dd HH:mm:ss", "2024-03-08 13:00:00"},
        FormatCase{At(2024, 3, 8, 1, 0, 0).ToOffset(Minutes(-300)), "yyyy-MM-dd HH:mm:ss", "2024-03-07 20:00:00"},
        FormatCase{DateTimeOffset::MinValue(), "yyyy-MM-dd HH:mm:ss", "0001-01-01 00:00:00"},
        FormatCase{At(2026, 1, 5, 7, 4, 59), "yyyy-MM-dd_HH:mm", "2026-01-05_07:04"},
        FormatCase{At(2024, 5, 3, 7, 8, 9), "yyyy-dd-M--HH-mm-ss", "2024-03-5--07-08-09"},
        FormatCase{At(2024, 12, 3, 17, 8, 9), "yyyy-dd-M--HH-mm-ss", "2024-03-12--17-08-09"},
        FormatCase{At(2024, 2, 29, 0, 30, 0), "ddd, dd MMM yyyy", "Thu, 29 Feb 2024"},
        FormatCase{At(2024, 2, 29, 0, 30, 0), "dddd d MMMM yy", "Thursday 29 February 24"},
        FormatCase{At(2024, 2, 29, 0, 30, 0), "h:mm tt", "12:30 AM"},
        FormatCase{At(2024, 2, 29, 13, 30, 0), "hh:mm t", "01:30 P"},
        FormatCase{At(2024, 2, 29, 13, 30, 0, -330), "zzz|zz|z|K", "-05:30|-05|-5|-05:30"},
        FormatCase{At(2024, 2, 29, 13, 30, 9, 0, 1'230'000), "ss.fff|ss.FFFFFFF", "09.123|09.123"},
        FormatCase{At(2024, 2, 29, 13, 30, 9), "ss.FFF", "09"},
        FormatCase{At(2024, 2, 29, 13, 30, 9), "'day' d \\d", "day 29 d"}),
    [](const auto& info) {
        return "Case" + std::to_string(info.index) + "_" +
               engine::testing::CaseName(::testing::PrintToString(info.param));
    });

struct ParseExactCase {
    std::string text;
    std::string pattern;
    // Handed to ParseExact separately, because none of the patterns in the table contains an
    // offset.
    int offsetMinutes;
    std::optional<std::string> iso;  // none: rejected
};

TEST(DateTimeParseExact, ReadsTheLocalTextBackAtTheGivenOffset) {
    // Fields that the pattern lacks become zero, so 07:04 reads as 07:04:00. The last two rows
    // differ only in offset: midnight on the first day at +03:00 falls before the calendar and is
    // rejected, while at -03:00 it is 03:00 UTC and is accepted.
    const ParseExactCase cases[] = {
        {"2024-03-08 16:00:00", "yyyy-MM-dd HH:mm:ss", 180, "2024-03-08T16:00:00+03:00"},
        {"2024-03-08 16:00:00", "yyyy-MM-dd HH:mm:ss", 0, "2024-03-08T16:00:00+00:00"},
        {"2026-01-05_07:04", "yyyy-MM-dd_HH:mm", 0, "2026-01-05T07:04:00+00:00"},
        {"2024-03-5--07-08-09", "yyyy-dd-M--HH-mm-ss", 0, "2024-05-03T07:08:09+00:00"},
        {"2024-03-08 16:00:00.25", "yyyy-MM-dd HH:mm:ss.ff", 0, "2024-03-08T16:00:00.25+00:00"},
        {"", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024-3-08 16:00:00", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024-02-30 16:00:00", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024-03-08 25:00:00", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024-03-08 16:00:00x", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024-03-08T16:00:00", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"2024/03/08 16:00:00", "yyyy-MM-dd HH:mm:ss", 0, std::nullopt},
        {"0001-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss", 180, std::nullopt},
        {"0001-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss", -180, "0001-01-01T00:00:00-03:00"},
    };
    for (const auto& c : cases) {
        auto parsed = DateTimeOffset::ParseExact(c.text, c.pattern, Minutes(c.offsetMinutes));
        if (!c.iso) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            continue;
        }
        // A failed ASSERT leaves the whole test, not just this row, so the rows after it are not
        // checked.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToIsoString(), *c.iso);
        // Formatting with the same pattern must restore the input, which ties ParseExact and
        // Format to one reading of the pattern letters.
        EXPECT_EQ(parsed->Format(c.pattern), c.text);
    }
}

// ---- Calendar ----

struct CalendarCase {
    DateTimeOffset value;
    DayOfWeek dayOfWeek;
    std::string date;  // Date() in ISO form
};

TEST(DateTimeCalendar, DayOfWeekAndDateFollowTheClockTimeOfTheOffset) {
    const DateTimeOffset instant = At(2024, 3, 1, 22, 30, 0);  // a Friday evening in UTC
    // The weekday comes from the shifted clock: 22:30 UTC on Friday is 01:30 on Saturday at
    // +03:00, and 00:30 UTC on Friday is 23:30 on Thursday at -01:00. The years 1600 and 1900
    // cover both sides of the century leap-year rule.
    const CalendarCase cases[] = {
        {instant, DayOfWeek::Friday, "2024-03-01T00:00:00+00:00"},
        {instant.ToOffset(Minutes(180)), DayOfWeek::Saturday, "2024-03-02T00:00:00+03:00"},
        {instant.ToOffset(Minutes(-300)), DayOfWeek::Friday, "2024-03-01T00:00:00-05:00"},
        {At(2024, 3, 1, 0, 30, 0).ToOffset(Minutes(-60)), DayOfWeek::Thursday, "2024-02-29T00:00:00-01:00"},
        {DateTimeOffset::MinValue(), DayOfWeek::Monday, "0001-01-01T00:00:00+00:00"},
        {At(1600, 2, 29, 12, 0, 0), DayOfWeek::Tuesday, "1600-02-29T00:00:00+00:00"},
        {At(1900, 3, 1, 12, 0, 0), DayOfWeek::Thursday, "1900-03-01T00:00:00+00:00"},
        {At(2000, 1, 1, 12, 0, 0), DayOfWeek::Saturday, "2000-01-01T00:00:00+00:00"},
        {DateTimeOffset::MaxValue(), DayOfWeek::Friday, "9999-12-31T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        // Adds the value to failure messages from this iteration, since the expectations below do
        // not name the row.
        SCOPED_TRACE(c.value.ToIsoString());
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.value.Date().ToIsoString(), c.date);
        // Date keeps the offset of the value, so adding the time of day leads back to the same
        // instant.
        EXPECT_EQ(c.value.Date() + c.value.TimeOfDay(), c.value);
    }
}

TEST(DateTimeCalendar, ComponentsOfTheClockTime) {
    // Chosen so that UTC is already in the next year: 23:59:58 at -01:00 is 00:59:58 on 1 January
    // 2025.
    DateTimeOffset value = At(2024, 12, 31, 23, 59, 58, -60, 1'234'567);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 12);
    EXPECT_EQ(value.Day(), 31);
    // 2024 is a leap year, so its last day is number 366.
    EXPECT_EQ(value.DayOfYear(), 366);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    // The remaining ticks are cut off: 1'234'567 ticks are 123.4567 ms.
    EXPECT_EQ(value.Millisecond(), 123);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan::FromTicks(value.Ticks() % TimeSpan::TicksPerDay));
    EXPECT_EQ(value.ToUniversalTime().Year(), 2025);
}

struct AddCase {
    DateTimeOffset start;
    TimeSpan span;
    std::string expected;
};

TEST(DateTimeArithmetic, CrossesMonthsYearsAndLeapDays) {
    // The 2000 and 2100 rows separate leap centuries from ordinary ones. Adding 365 days to 1
    // March 2023 stops at 29 February 2024, because the leap day uses up one of them.
    const AddCase cases[] = {
        {At(2024, 1, 31, 12, 0, 0), TimeSpan::FromDays(1), "2024-02-01T12:00:00+00:00"},
        {At(2024, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), "2024-02-29T12:00:00+00:00"},
        {At(2023, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), "2023-03-01T12:00:00+00:00"},
        {At(2100, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), "2100-03-01T12:00:00+00:00"},
        {At(2000, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), "2000-02-29T12:00:00+00:00"},
        {At(2024, 12, 31, 23, 59, 59), TimeSpan::FromSeconds(1), "2025-01-01T00:00:00+00:00"},
        {At(2024, 3, 1, 0, 30, 0, 180), -TimeSpan::FromHours(1), "2024-02-29T23:30:00+03:00"},
        {At(2024, 3, 1, 0, 0, 0), TimeSpan::FromDays(365), "2025-03-01T00:00:00+00:00"},
        {At(2023, 3, 1, 0, 0, 0), TimeSpan::FromDays(365), "2024-02-29T00:00:00+00:00"},
        {At(2024, 6, 1, 8, 0, 0), TimeSpan::FromDays(-0.5), "2024-05-31T20:00:00+00:00"},
    };
    for (const auto& c : cases) {
        DateTimeOffset end = c.start + c.span;
        EXPECT_EQ(end.ToIsoString(), c.expected) << c.start.ToIsoString() << " + " << c.span.ToString();
        // Subtraction must undo the addition both ways. This holds only while no row reaches the
        // ends of the calendar, where the sum would be clamped.
        EXPECT_EQ(end - c.start, c.span);
        EXPECT_EQ(end - c.span, c.start);
    }
    EXPECT_EQ(At(2024, 3, 1, 0, 0, 0) - At(2024, 2, 1, 0, 0, 0), TimeSpan::FromDays(29));
    EXPECT_EQ(At(2023, 3, 1, 0, 0, 0) - At(2023, 2, 1, 0, 0, 0), TimeSpan::FromDays(28));
    // 03:00 at +03:00 is midnight UTC, so the difference is zero although the clock times differ.
    EXPECT_EQ(At(2024, 1, 1, 3, 0, 0, 180) - At(2024, 1, 1, 0, 0, 0), TimeSpan::Zero());
    DateTimeOffset start = At(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(start.AddMilliseconds(1500).ToIsoString(), "2024-01-01T00:00:01.5+00:00");
    EXPECT_EQ(start.AddSeconds(90).ToIsoString(), "2024-01-01T00:01:30+00:00");
    EXPECT_EQ(start.AddMinutes(-1).ToIsoString(), "2023-12-31T23:59:00+00:00");
    EXPECT_EQ(start.AddHours(36).ToIsoString(), "2024-01-02T12:00:00+00:00");
    // 31 days of January and 29 of February make exactly 60.
    EXPECT_EQ(start.AddDays(60).ToIsoString(), "2024-03-01T00:00:00+00:00");
}

// Where the original platform throws, the value is clamped to the range.
TEST(DateTimeArithmetic, ClampsAtTheEndsOfTheCalendar) {
    const DateTimeOffset min = DateTimeOffset::MinValue(), max = DateTimeOffset::MaxValue();
    EXPECT_TRUE((min - TimeSpan::FromDays(1)).EqualsExact(min));
    EXPECT_TRUE(min.AddTicks(-1).EqualsExact(min));
    // This many days cannot be expressed in 64-bit ticks, so the clamp has to hold for the
    // floating-point amount too, not just for a tick sum.
    EXPECT_TRUE(min.AddDays(-1e300).EqualsExact(min));
    // The extreme spans check that the sum is clamped instead of wrapping around in 64-bit
    // arithmetic.
    EXPECT_TRUE(min.Add(TimeSpan::MinValue()).EqualsExact(min));
    EXPECT_TRUE((max + TimeSpan::FromTicks(1)).EqualsExact(max));
    EXPECT_TRUE(max.Add(TimeSpan::MaxValue()).EqualsExact(max));
    EXPECT_TRUE(At(2024, 1, 1, 0, 0, 0).Add(TimeSpan::MaxValue()).EqualsExact(max));
    // The minimum is tick 0, so the full width of the calendar equals MaxTicks. The difference is
    // signed and not clamped at zero.
    EXPECT_EQ(max - min, TimeSpan::FromTicks(DateTimeOffset::MaxTicks));
    EXPECT_EQ(min - max, TimeSpan::FromTicks(-DateTimeOffset::MaxTicks));

    // A clock time pushed outside the calendar by the offset stays inside it.
    DateTimeOffset early = min.ToOffset(Minutes(-60));
    // One hour before tick 0 would be negative, so the clock stays at 0 while the requested offset
    // is kept.
    EXPECT_EQ(early.Ticks(), 0);
    EXPECT_EQ(early.Offset(), Minutes(-60));
    DateTimeOffset late = max.ToOffset(Minutes(60));
    EXPECT_EQ(late.Ticks(), DateTimeOffset::MaxTicks);
    EXPECT_EQ(late.ToIsoString(), "9999-12-31T23:59:59.9999999+01:00");
}

TEST(DateTimeConstruction, InvalidComponentsAndOffsetsAreLoggedAndCorrected) {
    // Must exist before the first faulty construction, so that the messages checked below are
    // captured.
    engine::LogCapture log;
    EXPECT_TRUE(DateTimeOffset(2023, 2, 29, 0, 0, 0, TimeSpan::Zero()).EqualsExact(DateTimeOffset::MinValue()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Invalid date-time 2023-02-29 00:00:00.000; using the minimum value"));
    // Hour 24 is not read as midnight of the next day, and 1000 ms does not carry into the
    // seconds; both give the minimum value.
    EXPECT_TRUE(DateTimeOffset(2024, 1, 1, 24, 0, 0, TimeSpan::Zero()).EqualsExact(DateTimeOffset::MinValue()));
    EXPECT_TRUE(DateTimeOffset(2024, 1, 1, 0, 0, 0, 1000, TimeSpan::Zero()).EqualsExact(DateTimeOffset::MinValue()));

    DateTimeOffset far(2024, 1, 1, 0, 0, 0, TimeSpan::FromHours(20));
    EXPECT_EQ(far.Offset(), TimeSpan::FromHours(14));
    // Clamping from 20 to 14 hours changes the offset but keeps the clock time given, so the hour
    // is still 0.
    EXPECT_EQ(far.Hour(), 0);
    EXPECT_TRUE(log.ContainsSubstring("is beyond 14 hours; clamped"));
    DateTimeOffset odd(2024, 1, 1, 0, 0, 0, TimeSpan::FromSeconds(90));
    // 90 seconds is one and a half minutes, and the half is dropped.
    EXPECT_EQ(odd.Offset(), Minutes(1));
    EXPECT_TRUE(log.ContainsSubstring("is not whole minutes; truncated"));

    EXPECT_EQ(DateTimeOffset(2024, 1, 1, 12, 0, 0, 250, TimeSpan::Zero()).Millisecond(), 250);
    // The constructor from ticks takes clock ticks, not UTC ticks: 05:00 stays 05:00 at the new
    // offset.
    EXPECT_TRUE(DateTimeOffset(At(2024, 1, 1, 5, 0, 0).Ticks(), Minutes(120)).EqualsExact(At(2024, 1, 1, 5, 0, 0, 120)));
}

TEST(DateTimeComparison, ComparesInstantsAndExactlyAlsoOffsets) {
    DateTimeOffset utc = At(2024, 2, 29, 10, 0, 0);
    DateTimeOffset moscow = At(2024, 2, 29, 13, 0, 0, 180);
    EXPECT_EQ(utc, moscow);
    EXPECT_FALSE(utc.EqualsExact(moscow));
    EXPECT_TRUE(utc.EqualsExact(moscow.ToUniversalTime()));
    // Later on the clock face, earlier in time.
    DateTimeOffset newYork = At(2024, 2, 29, 9, 0, 0, -300);
    // 13:00 at +03:00 is 10:00 UTC and 09:00 at -05:00 is 14:00 UTC, so the order follows the
    // instants.
    EXPECT_LT(moscow, newYork);
    EXPECT_GT(newYork, utc);
    EXPECT_LE(utc, moscow);
    EXPECT_NE(utc, newYork);
}

// ---- JSON ----

TEST(DateTimeJson, StoresTheIsoTextAndRejectsDamagedValues) {
    DateTimeOffset value = At(2023, 12, 31, 23, 59, 59, -330, 5'000'000);
    // Both JSON flavours are exercised, ordered here and plain below, because the conversion has
    // to work for each.
    nlohmann::ordered_json ordered = {{"SaveTime", value}};
    EXPECT_EQ(ordered.dump(), R"({"SaveTime":"2023-12-31T23:59:59.5-05:30"})");
    EXPECT_TRUE(ordered["SaveTime"].get<DateTimeOffset>().EqualsExact(value));
    nlohmann::json plain = DateTimeOffset::MinValue();
    EXPECT_EQ(plain.dump(), R"("0001-01-01T00:00:00+00:00")");
    EXPECT_TRUE(plain.get<DateTimeOffset>().EqualsExact(DateTimeOffset::MinValue()));

    // Every text here is valid JSON, so parse succeeds and the exception must come from the
    // conversion. The rows cover strings that are not dates as well as values that are not
    // strings.
    for (const char* damaged : {R"("garbage")", R"("")", "12", "null", "{}"}) {
        auto j = nlohmann::ordered_json::parse(damaged);
        EXPECT_THROW(j.get<DateTimeOffset>(), nlohmann::json::exception) << damaged;
    }
}

}  // namespace
