/*
 * Checks a time span stored as a signed 64-bit count of ticks, 10,000,000 to the second: how it is
 * written as text, split into components, built from floating-point amounts and calculated with.
 * The text cases are tables that share one parameterised test, where an empty pattern selects
 * ToString and any other goes to Format. Results beyond the tick range are expected to stop at its
 * ends, and NaN to become zero.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/TimeSpan.h"
#include "engine/testing/CaseName.h"

using engine::TimeSpan;

namespace {

// Adds up the parts without limiting them, so 25 hours simply become 1 day and 1 hour. Negative
// spans are made by negating the whole result.
TimeSpan Span(int days, int hours, int minutes, int seconds, int64_t fractionTicks = 0) {
    return TimeSpan::FromTicks(days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                               minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond +
                               fractionTicks);
}

// In patterns, fff keeps trailing zeros and FFF drops them: a fraction of 2,000,000 ticks is "2"
// with FFF, and a zero fraction leaves "01." with its escaped point still there.
struct TextCase {
    TimeSpan span;
    std::string pattern;  // empty: ToString()
    std::string expected;
};

// GoogleTest finds this function by argument-dependent lookup. The suites below also build their
// test names from its text, so changing it renames the tests.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "'" << c.pattern << "' -> " << c.expected; }

class TimeSpanText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimeSpanText, WritesTheExpectedText) {
    const auto& c = GetParam();
    std::string text = c.pattern.empty() ? c.span.ToString() : c.span.Format(c.pattern);
    EXPECT_EQ(text, c.expected) << "ticks " << c.span.Ticks() << " pattern '" << c.pattern << "'";
}

// The fraction is either left out or written with all seven digits: 5,000,000 ticks give
// ".5000000". Days appear only when they aren't zero. The texts of MaxValue and MinValue differ by
// one tick in the last digit, as the negative range reaches one further.
INSTANTIATE_TEST_SUITE_P(ConstantForm, TimeSpanText,
                         ::testing::Values(TextCase{TimeSpan::Zero(), "", "00:00:00"},
                                           TextCase{TimeSpan::FromTicks(1), "", "00:00:00.0000001"},
                                           TextCase{Span(0, 1, 30, 0), "", "01:30:00"},
                                           TextCase{Span(1, 2, 3, 4, 5'000'000), "", "1.02:03:04.5000000"},
                                           TextCase{-TimeSpan::FromSeconds(30), "", "-00:00:30"},
                                           TextCase{-Span(3, 0, 0, 1), "", "-3.00:00:01"},
                                           TextCase{TimeSpan::MaxValue(), "", "10675199.02:48:05.4775807"},
                                           TextCase{TimeSpan::MinValue(), "", "-10675199.02:48:05.4775808"}),
                         [](const auto& info) {
                             // Test names have to be unique within a suite, and the index
                             // guarantees that whatever text follows it.
                             return "Case" + std::to_string(info.index) + "_" +
                                    engine::testing::CaseName(::testing::PrintToString(info.param));
                         });

// Countdowns: hours are the hours component (0-23), minutes within the hour,
// and no sign is written.
INSTANTIATE_TEST_SUITE_P(
    Countdowns, TimeSpanText,
    ::testing::Values(
        TextCase{Span(0, 1, 30, 0), "hh\\:mm\\:ss", "01:30:00"}, TextCase{Span(0, 0, 0, 7), "hh\\:mm\\:ss", "00:00:07"},
        TextCase{Span(0, 23, 59, 59, 9'999'999), "hh\\:mm\\:ss", "23:59:59"},
        TextCase{Span(1, 1, 1, 2), "hh\\:mm\\:ss", "01:01:02"}, TextCase{Span(0, 25, 0, 0), "hh\\:mm\\:ss", "01:00:00"},
        TextCase{TimeSpan::FromSeconds(900), "mm\\:ss", "15:00"}, TextCase{Span(0, 2, 5, 7), "mm\\:ss", "05:07"},
        TextCase{-TimeSpan::FromSeconds(90), "mm\\:ss", "01:30"},
        TextCase{-Span(1, 2, 3, 4), "hh\\:mm\\:ss", "02:03:04"},
        TextCase{Span(1, 2, 0, 0), "d\\.hh\\:mm\\:ss", "1.02:00:00"}, TextCase{Span(3, 0, 0, 0), "ddd", "003"},
        TextCase{Span(0, 4, 5, 6), "%h", "4"}, TextCase{Span(0, 4, 5, 6), "h\\:m\\:s", "4:5:6"},
        TextCase{Span(0, 0, 0, 1, 2'345'000), "ss\\.fff", "01.234"},
        TextCase{Span(0, 0, 0, 1, 2'000'000), "ss\\.FFF", "01.2"}, TextCase{Span(0, 0, 0, 1), "ss\\.FFF", "01."},
        TextCase{Span(0, 0, 0, 1, 1), "fffffff", "0000001"}, TextCase{Span(0, 3, 0, 0), "'in 'hh\" h\"", "in 03 h"},
        // Unescaped separators are copied rather than rejected.
        TextCase{Span(0, 1, 2, 3), "hh:mm:ss", "01:02:03"}),
    [](const auto& info) {
        return "Case" + std::to_string(info.index) + "_" +
               engine::testing::CaseName(::testing::PrintToString(info.param));
    });

struct ComponentCase {
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
};

// Each component is cut off, never rounded: 9,999,999 ticks are 999 ms and not a full second. A
// negative span makes each nonzero component negative, and a single negative tick is too small to
// show in any of them.
TEST(TimeSpanComponents, TruncateTowardZeroWithTheSignOfTheSpan) {
    const ComponentCase cases[] = {
        {Span(1, 2, 3, 4, 5 * TimeSpan::TicksPerMillisecond), 1, 2, 3, 4, 5},
        {-Span(1, 2, 3, 4, 5 * TimeSpan::TicksPerMillisecond), -1, -2, -3, -4, -5},
        {Span(0, 23, 59, 59, 9'999'999), 0, 23, 59, 59, 999},
        {TimeSpan::FromTicks(-1), 0, 0, 0, 0, 0},
        {Span(400, 0, 0, 0), 400, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTotals, AreFractionalDoubles) {
    TimeSpan span = Span(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129600000.0);
    EXPECT_DOUBLE_EQ((-TimeSpan::FromMilliseconds(1500)).TotalSeconds(), -1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(1).TotalMilliseconds(), 0.0001);
}

struct FromCase {
    const char* name;
    TimeSpan actual;
    int64_t expectedTicks;
};

// Amounts such as 0.3 have no exact binary form, so cutting off the product could lose a tick;
// rounding gives exactly 3,000,000. 0.00001 ms is a tenth of a tick and becomes 0. 1e10 days are
// far above the maximum of about 10.7 million, so the value stops at the end of the range.
TEST(TimeSpanFrom, ConvertsToTheNearestTickAndSaturates) {
    const FromCase cases[] = {
        {"0.3 s", TimeSpan::FromSeconds(0.3), 3'000'000},
        {"1.1 s", TimeSpan::FromSeconds(1.1), 11'000'000},
        {"-0.7 s", TimeSpan::FromSeconds(-0.7), -7'000'000},
        {"1.5 ms", TimeSpan::FromMilliseconds(1.5), 15'000},
        {"0.00001 ms", TimeSpan::FromMilliseconds(0.00001), 0},
        {"2.5 min", TimeSpan::FromMinutes(2.5), 150 * TimeSpan::TicksPerSecond},
        {"24 h", TimeSpan::FromHours(24), TimeSpan::TicksPerDay},
        {"1 day", TimeSpan::FromDays(1), TimeSpan::TicksPerDay},
        {"NaN", TimeSpan::FromSeconds(std::nan("")), 0},
        {"huge", TimeSpan::FromDays(1e10), INT64_MAX},
        {"-huge", TimeSpan::FromDays(-1e10), INT64_MIN},
        {"infinity", TimeSpan::FromHours(std::numeric_limits<double>::infinity()), INT64_MAX},
    };
    // The tick counts alone don't tell which row failed, so the name is added to the message.
    for (const auto& c : cases) EXPECT_EQ(c.actual.Ticks(), c.expectedTicks) << c.name;
}

TEST(TimeSpanArithmetic, AddsSubtractsScalesAndCompares) {
    EXPECT_EQ(Span(0, 23, 0, 0) + Span(0, 2, 0, 0), Span(1, 1, 0, 0));
    EXPECT_EQ(Span(0, 0, 1, 0) - Span(0, 0, 1, 30), -TimeSpan::FromSeconds(30));
    EXPECT_EQ(TimeSpan::FromSeconds(10) * 1.5, TimeSpan::FromSeconds(15));
    EXPECT_EQ(2.0 * TimeSpan::FromSeconds(10), TimeSpan::FromSeconds(20));
    EXPECT_EQ(TimeSpan::FromSeconds(10) / 4.0, TimeSpan::FromMilliseconds(2500));
    // Dividing by a number gives a span, dividing by a span gives a plain ratio: 180 minutes / 90
    // minutes = 2.
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(3) / TimeSpan::FromMinutes(90), 2.0);
    EXPECT_EQ(TimeSpan::FromSeconds(-5).Duration(), TimeSpan::FromSeconds(5));
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
    EXPECT_GT(TimeSpan::FromTicks(1), TimeSpan::Zero());
    TimeSpan span = TimeSpan::FromSeconds(1);
    span += TimeSpan::FromSeconds(2);
    span -= TimeSpan::FromMilliseconds(500);
    // 1 s + 2 s - 0.5 s = 2.5 s.
    EXPECT_EQ(span, TimeSpan::FromMilliseconds(2500));
}

// Where the original platform throws an overflow, the value saturates.
TEST(TimeSpanArithmetic, SaturatesInsteadOfOverflowing) {
    const TimeSpan max = TimeSpan::MaxValue(), min = TimeSpan::MinValue(), tick = TimeSpan::FromTicks(1);
    EXPECT_EQ(max + tick, max);
    EXPECT_EQ(min - tick, min);
    EXPECT_EQ(min + -tick, min);
    EXPECT_EQ(max - min, max);
    EXPECT_EQ(min - max, min);
    // The smallest 64-bit value has no positive counterpart, so negating it must give the maximum,
    // one tick short of the true result. Duration below meets the same limit.
    EXPECT_EQ(-min, max);
    EXPECT_EQ(min.Duration(), max);
    EXPECT_EQ(max * 2.0, max);
    EXPECT_EQ(max * -2.0, min);
    EXPECT_EQ(TimeSpan::FromSeconds(1) * std::nan(""), TimeSpan::Zero());
    // Division by zero follows the floating-point rules first and is then limited: the signs of
    // the span and of the zero together choose the end of the range, while 0 / 0 is NaN and
    // becomes zero.
    EXPECT_EQ(TimeSpan::FromSeconds(1) / 0.0, max);
    EXPECT_EQ(TimeSpan::FromSeconds(-1) / 0.0, min);
    EXPECT_EQ(TimeSpan::FromSeconds(1) / -0.0, min);
    EXPECT_EQ(TimeSpan::Zero() / 0.0, TimeSpan::Zero());
}

}  // namespace
