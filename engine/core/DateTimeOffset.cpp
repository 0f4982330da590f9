/*
 * Holds an instant as UTC ticks of 100 ns since 0001-01-01 with an offset in minutes, and converts
 * it to and from calendar fields and text. Constructors and parsers build clock ticks with
 * DateToTicks and TimeToTicks, subtract the offset and pass the UTC value to Make, which keeps it
 * inside the calendar. Getters and formatters go the other way, from the clock time in Ticks()
 * through TicksToDate. Bad input is logged and replaced or clamped by the constructors, while
 * ParseIso and ParseExact return nullopt.
 */
#include "engine/core/DateTimeOffset.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TimePattern.h"

namespace engine {

namespace {

// Days before each month, with the length of the year as a 13th entry. Entry m minus entry m - 1
// is therefore the length of month m, December included: 365 - 334 = 31.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::array<std::string_view, 12> MonthNames = {"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
// Starts with Sunday because DayOfWeek() counts from Sunday as 0.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

const std::array<int, 13>& DaysToMonth(int year) { return IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365; }

// The year and month are checked before the table is read, as the month serves as an index. For
// 2023-02-29 the table gives 59 - 31 = 28 days, so the date is refused.
bool ValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const auto& table = DaysToMonth(year);
    return day <= table[month] - table[month - 1];
}

// Second 60 is refused, so leap seconds cannot be expressed.
bool ValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Ticks of midnight of a valid date.
int64_t DateToTicks(int year, int month, int day) {
    // Counts the full years before this one, with a leap day for every 4th, none for every 100th
    // and one again for every 400th. For 2024-03-01, y is 2023: 738395 + 505 - 20 + 5 = 738885
    // days, plus 60 for January and February, plus 1 - 1 for the day, makes 738945. Month and year
    // must be valid, or the table is read out of bounds.
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

struct CivilDate {
    int year, month, day, dayOfYear;
};

// Inverse of DateToTicks over 400-, 100-, 4- and 1-year cycles.
CivilDate TicksToDate(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    // A 400-year cycle has one day more than four centuries of 36524 days. On that day, n =
    // 146096, the division gives 4, which would start a fifth century. Capped at 3, it leads on to
    // y4 = 24, y1 = 3 and n = 365, which is 0400-12-31.
    int64_t y100 = std::min<int64_t>(n / 36524, 3);  // the last day of a 400-year cycle
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    // In the same way day 365 of a four-year cycle's leap year would give 4 and slip into the next
    // year.
    int64_t y1 = std::min<int64_t>(n / 365, 3);  // the last day of a leap year
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const auto& table = DaysToMonth(year);
    int month = 1;
    while (n >= table[month]) ++month;
    // Here n counts from 0 within the year, so both the day and the day of the year get 1 added.
    return CivilDate{year, month, static_cast<int>(n - table[month - 1] + 1), static_cast<int>(n + 1)};
}

// Whole minutes within ±14 h; anything else is a caller's mistake worth a line.
int OffsetToMinutes(TimeSpan offset) {
    // Division truncates towards zero: 90 seconds become 1 minute and -90 seconds become -1.
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0)
        Log::Warning(fmt::format("Date-time offset {} is not whole minutes; truncated", offset.ToString()));
    if (minutes > DateTimeOffset::MaxOffsetMinutes || minutes < -DateTimeOffset::MaxOffsetMinutes) {
        Log::Warning(fmt::format("Date-time offset {} is beyond 14 hours; clamped", offset.ToString()));
        minutes = std::clamp<int64_t>(minutes, -DateTimeOffset::MaxOffsetMinutes, DateTimeOffset::MaxOffsetMinutes);
    }
    return static_cast<int>(minutes);
}

std::string OffsetText(int offsetMinutes, bool withColon) {
    // The sign is written separately, since -30 minutes has zero hours and would otherwise lose
    // it. An offset of -90 gives "-01:30", or "-0130" without the colon.
    int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{}{:02}{}{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, withColon ? ":" : "",
                       magnitude % 60);
}

// A small cursor over text being parsed.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool Expect(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    bool IsDigit() const { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; }
    // Between minDigits and maxDigits decimal digits.
    bool Number(size_t minDigits, size_t maxDigits, int& value, size_t* count = nullptr) {
        size_t n = 0;
        value = 0;
        while (n < maxDigits && IsDigit()) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }
};

}  // namespace

// The common exit of the constructors, parsers and arithmetic. Results outside the calendar are
// pulled to its nearest end instead of failing.
DateTimeOffset DateTimeOffset::Make(int64_t utcTicks, int offsetMinutes) {
    DateTimeOffset result;
    offsetMinutes = std::clamp(offsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
    int64_t offsetTicks = int64_t{offsetMinutes} * TimeSpan::TicksPerMinute;
    // Both the UTC instant and the clock time must stay inside the calendar.
    int64_t low = std::max<int64_t>(0, -offsetTicks);
    // For an offset of -60 minutes, low is one hour, so that the clock time does not fall before
    // 0001-01-01. For +60, high is one hour below MaxTicks, so that it does not run past the end.
    int64_t high = std::min<int64_t>(MaxTicks, MaxTicks - offsetTicks);
    result._utcTicks = std::clamp(utcTicks, low, high);
    result._offsetMinutes = static_cast<int16_t>(offsetMinutes);
    return result;
}

DateTimeOffset::DateTimeOffset(int year, int month, int day, int hour, int minute, int second, TimeSpan offset)
    : DateTimeOffset(year, month, day, hour, minute, second, 0, offset) {}

DateTimeOffset::DateTimeOffset(int year, int month, int day, int hour, int minute, int second, int millisecond,
                               TimeSpan offset) {
    // Checked before any conversion, because DateToTicks indexes a table by month. On failure the
    // object keeps its default member values.
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second, millisecond)) {
        Log::Error(fmt::format("Invalid date-time {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}; using the minimum value",
                               year, month, day, hour, minute, second, millisecond));
        return;
    }
    int64_t clock = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                    millisecond * TimeSpan::TicksPerMillisecond;
    // The fields are clock time, so the offset is subtracted to get UTC: 12:00 at +02:00 is stored
    // as 10:00.
    int offsetMinutes = OffsetToMinutes(offset);
    *this = Make(clock - int64_t{offsetMinutes} * TimeSpan::TicksPerMinute, offsetMinutes);
}

DateTimeOffset::DateTimeOffset(int64_t clockTicks, TimeSpan offset) {
    int offsetMinutes = OffsetToMinutes(offset);
    // Clamped before the offset is subtracted, so extreme arguments cannot overflow; Make then
    // clamps the UTC value.
    clockTicks = std::clamp<int64_t>(clockTicks, 0, MaxTicks);
    *this = Make(clockTicks - int64_t{offsetMinutes} * TimeSpan::TicksPerMinute, offsetMinutes);
}

DateTimeOffset DateTimeOffset::MaxValue() { return Make(MaxTicks, 0); }

DateTimeOffset DateTimeOffset::FromUtcTicks(int64_t utcTicks) { return Make(utcTicks, 0); }

// Each of these four getters repeats the whole calendar conversion. Code that needs several fields
// does better to call TicksToDate once, as Format does.
int DateTimeOffset::Year() const { return TicksToDate(Ticks()).year; }
int DateTimeOffset::Month() const { return TicksToDate(Ticks()).month; }
int DateTimeOffset::Day() const { return TicksToDate(Ticks()).day; }
int DateTimeOffset::DayOfYear() const { return TicksToDate(Ticks()).dayOfYear; }
// The time getters need no calendar: whole units since the first midnight, wrapped at the next
// larger unit. 26 hours of ticks give hour 2.
int DateTimeOffset::Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
int DateTimeOffset::Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
int DateTimeOffset::Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
int DateTimeOffset::Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }

engine::DayOfWeek DateTimeOffset::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
}

// Cuts at midnight of the clock time, not of UTC. 2024-03-01 01:30 +02:00 becomes 2024-03-01 00:00
// +02:00, although its UTC date is still 29 February. The offset is subtracted because Make
// expects UTC.
DateTimeOffset DateTimeOffset::Date() const {
    int64_t clock = Ticks();
    return Make(clock - clock % TimeSpan::TicksPerDay - OffsetTicks(), _offsetMinutes);
}

TimeSpan DateTimeOffset::TimeOfDay() const { return TimeSpan::FromTicks(Ticks() % TimeSpan::TicksPerDay); }

DateTimeOffset DateTimeOffset::ToUniversalTime() const { return Make(_utcTicks, 0); }

// The instant stays the same and only the clock time shifts: 10:00 +00:00 at an offset of two
// hours reads 12:00 +02:00.
DateTimeOffset DateTimeOffset::ToOffset(TimeSpan offset) const { return Make(_utcTicks, OffsetToMinutes(offset)); }

DateTimeOffset DateTimeOffset::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTimeOffset DateTimeOffset::AddTicks(int64_t ticks) const {
    int64_t result;
    // A sum too large for 64 bits is set to the extreme in the direction of the step, and Make
    // then brings it to the end of the calendar. The offset is kept.
    if (__builtin_add_overflow(_utcTicks, ticks, &result)) result = ticks > 0 ? INT64_MAX : INT64_MIN;
    return Make(result, _offsetMinutes);
}

DateTimeOffset DateTimeOffset::AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
DateTimeOffset DateTimeOffset::AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
DateTimeOffset DateTimeOffset::AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
DateTimeOffset DateTimeOffset::AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
DateTimeOffset DateTimeOffset::AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

// Offsets play no part: 12:00 +02:00 minus 10:00 +00:00 on the same day is zero.
TimeSpan DateTimeOffset::operator-(const DateTimeOffset& other) const {
    // Both instants lie in [0, MaxTicks], so the difference always fits.
    return TimeSpan::FromTicks(_utcTicks - other._utcTicks);
}

std::string DateTimeOffset::ToIsoString() const {
    int64_t clock = Ticks();
    CivilDate date = TicksToDate(clock);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(),
                                   Minute(), Second());
    int64_t fraction = clock % TimeSpan::TicksPerSecond;
    // Whole seconds get neither a decimal point nor digits.
    if (fraction != 0) {
        text += '.';
        text += TimePattern::FractionDigits(fraction, 7, true);
    }
    // UTC is written as "+00:00", not "Z"; ParseIso reads both.
    text += OffsetText(_offsetMinutes, true);
    return text;
}

// Strict about form: fixed digit counts, a capital T, seconds required and no spaces. Anything
// else gives nullopt, without a log line.
std::optional<DateTimeOffset> DateTimeOffset::ParseIso(std::string_view text) {
    Reader r{text};
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, so fields that were not reached are not read
    // afterwards.
    if (!r.Number(4, 4, year) || !r.Expect('-') || !r.Number(2, 2, month) || !r.Expect('-') ||
        !r.Number(2, 2, day) || !r.Expect('T') || !r.Number(2, 2, hour) || !r.Expect(':') ||
        !r.Number(2, 2, minute) || !r.Expect(':') || !r.Number(2, 2, second))
        return std::nullopt;
    int64_t fraction = 0;
    if (r.Expect('.')) {
        size_t digits = 0;
        while (r.IsDigit() && digits < 7) {
            fraction = fraction * 10 + (r.text[r.pos++] - '0');
            ++digits;
        }
        // A point without digits is refused, and so is an eighth digit, which would be finer than
        // a tick.
        if (digits == 0 || r.IsDigit()) return std::nullopt;
        // Scales the digits up to ticks: ".5" is read as 5 and becomes 5,000,000, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    int offsetMinutes = 0;
    // Nothing to do for "Z", as the offset is already zero. A text that ends without any offset is
    // read as UTC too.
    if (r.Expect('Z')) {
    } else if (r.Peek('+') || r.Peek('-')) {
        bool negative = r.Peek('-');
        ++r.pos;
        int offsetHours, offsetMins;
        if (!r.Number(2, 2, offsetHours) || !r.Expect(':') || !r.Number(2, 2, offsetMins) || offsetMins >= 60)
            return std::nullopt;
        offsetMinutes = offsetHours * 60 + offsetMins;
        // The sign is applied only afterwards, so one comparison covers both directions. "-01:30"
        // passes as 90 and becomes -90.
        if (offsetMinutes > MaxOffsetMinutes) return std::nullopt;
        if (negative) offsetMinutes = -offsetMinutes;
    }
    // Text left over after the offset is an error. The date has to be checked before DateToTicks
    // uses the month as an index.
    if (!r.AtEnd() || !ValidDate(year, month, day) || !ValidTime(hour, minute, second, 0)) return std::nullopt;

    int64_t clock = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fraction;
    int64_t utc = clock - int64_t{offsetMinutes} * TimeSpan::TicksPerMinute;
    // Make would silently clamp such a value, so it is refused first. "0001-01-01T00:00:00+01:00"
    // lies one hour before the calendar begins.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return Make(utc, offsetMinutes);
}

// Walks the pattern in runs of one letter, where the length of the run selects the form.
// Characters without a meaning of their own are copied as they are.
std::string DateTimeOffset::Format(std::string_view pattern) const {
    int64_t clock = Ticks();
    CivilDate date = TicksToDate(clock);
    int hour = Hour();
    int64_t fraction = clock % TimeSpan::TicksPerSecond;
    std::string out;
    // Pads with zeros to at least the given width and does not shorten longer numbers.
    auto number = [&out](int value, size_t digits) { out += fmt::format("{:0{}}", value, digits); };

    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = TimePattern::RunLength(pattern, i);
        switch (c) {
            case 'y':
                // For the year 2005, "yy" gives "05", "y" gives "5" and "yyyy" gives "2005"; five
                // letters give "02005".
                if (n == 2) number(date.year % 100, 2);
                else if (n == 1) number(date.year % 100, 1);
                else number(date.year, n);
                break;
            case 'M':
                // For March, "M" gives "3", "MM" "03", "MMM" "Mar" and "MMMM" the full name. The
                // days below follow the same scheme.
                if (n >= 4) out += MonthNames[date.month - 1];
                else if (n == 3) out += MonthNames[date.month - 1].substr(0, 3);
                else number(date.month, n);
                break;
            case 'd':
                if (n >= 4) out += DayNames[static_cast<size_t>(DayOfWeek())];
                else if (n == 3) out += DayNames[static_cast<size_t>(DayOfWeek())].substr(0, 3);
                else number(date.day, n);
                break;
            case 'H':
                number(hour, std::min<size_t>(n, 2));
                break;
            case 'h':
                // On the 12-hour clock both 0 and 12 are shown as 12, and 13 as 1.
                number(hour % 12 == 0 ? 12 : hour % 12, std::min<size_t>(n, 2));
                break;
            case 'm':
                number(Minute(), std::min<size_t>(n, 2));
                break;
            case 's':
                number(Second(), std::min<size_t>(n, 2));
                break;
            case 't':
                out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'f':
            case 'F': {
                std::string digits = TimePattern::FractionDigits(fraction, std::min<size_t>(n, 7), c == 'F');
                // An omitted fraction takes its decimal point with it ("ss.FFF").
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                break;
            }
            case 'z': {
                int magnitude = _offsetMinutes < 0 ? -_offsetMinutes : _offsetMinutes;
                char sign = _offsetMinutes < 0 ? '-' : '+';
                // At -90 minutes "z" gives "-1", "zz" "-01" and "zzz" "-01:30"; the two short
                // forms drop the minutes.
                if (n >= 3) out += OffsetText(_offsetMinutes, true);
                else out += fmt::format("{}{:0{}}", sign, magnitude / 60, n);
                break;
            }
            case 'K':
                out += OffsetText(_offsetMinutes, true);
                // Takes a single letter at a time, whatever the length of the run, so "KK" writes
                // the offset twice.
                n = 1;
                break;
            case '\\':
            case '\'':
            case '"':
                n = TimePattern::AppendLiteral(pattern, i, out);
                break;
            case '%':
                // Writes nothing itself; the next character is then read as a specifier as usual.
                n = 1;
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

// Reads text laid out as the pattern says. The offset comes from the caller, and the fields are
// taken as clock time at it.
std::optional<DateTimeOffset> DateTimeOffset::ParseExact(std::string_view text, std::string_view pattern,
                                                         TimeSpan offset) {
    Reader r{text};
    // Fields that the pattern leaves out keep these values, so "HH:mm" alone gives a time on
    // 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = TimePattern::RunLength(pattern, i);
        bool ok = true;
        switch (c) {
            case 'y':
                ok = n == 4 && r.Number(4, 4, year);
                break;
            case 'M':
            case 'd':
            case 'H':
            case 'm':
            case 's': {
                int& field = c == 'M' ? month : c == 'd' ? day : c == 'H' ? hour : c == 'm' ? minute : second;
                // A single letter accepts one or two digits, a double one exactly two: "d" reads
                // "7" and "07", "dd" only "07".
                ok = n <= 2 && r.Number(n, 2, field);
                break;
            }
            case 'f': {
                size_t count = 0;
                ok = n <= 3 && r.Number(n, n, millisecond, &count);
                // Scales to milliseconds: "ff" with "25" gives 250.
                for (; count < 3; ++count) millisecond *= 10;
                break;
            }
            case '\\':
                // The character after the backslash must appear in the text as it stands. A
                // backslash at the end of the pattern fails.
                ok = i + 1 < pattern.size() && r.Expect(pattern[i + 1]);
                n = 2;
                break;
            case '\'':
            case '"': {
                size_t end = pattern.find(c, i + 1);
                // Without a closing quote, the rest of the pattern is literal; i then ends up past
                // the pattern's size, which ends the loop.
                if (end == std::string_view::npos) end = pattern.size();
                for (char literal : pattern.substr(i + 1, end - i - 1)) ok = ok && r.Expect(literal);
                n = end + 1 - i;
                break;
            }
            default:
                // Every other character has to match itself, and that includes letters that only
                // Format gives a meaning, such as 'h' or 'z'.
                ok = r.Expect(c);
                n = 1;
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // The text must be used up, and the fields must form a real date and time before they are
    // converted.
    if (!r.AtEnd() || !ValidDate(year, month, day) || !ValidTime(hour, minute, second, millisecond))
        return std::nullopt;
    int64_t clock = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                    millisecond * TimeSpan::TicksPerMillisecond;
    int offsetMinutes = OffsetToMinutes(offset);
    int64_t utc = clock - int64_t{offsetMinutes} * TimeSpan::TicksPerMinute;
    // As in ParseIso, an instant outside the calendar is refused here rather than clamped by Make.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return Make(utc, offsetMinutes);
}

}  // namespace engine
