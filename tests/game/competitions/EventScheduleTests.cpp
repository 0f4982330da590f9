/*
 * Checks the event calendar and the rules for places and rewards as pure functions, with no scene
 * and no saved state. Tables of local times go through the phase, the countdown target and the
 * countdown text, so one row follows a moment from the clock to the words on screen. Two events
 * make up the week: Tuesday 16:00 to the start of Friday, and Friday 16:00 to the start of Monday.
 * The later tables turn a best event level into a band of places, and a place into crystals.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/competitions/EventRatingResult.h"
#include "tests/game/competitions/EventTestWorld.h"

namespace game::eventtest {
namespace {

using engine::TimeSpan;
using Event = RatingWindow::Event;
using Status = RatingWindow::RatingStatus;

// One moment of the week with everything derived from it. The short form is computed from target
// minus local, so a row whose target changes needs its text changed too.
struct ScheduleCase {
    const char* name;
    engine::DateTimeOffset local;
    Event phase;
    Status status;
    engine::DateTimeOffset target;  // the countdown's end, on the same local clock
    const char* shortForm;
};

// These offsets must stay above the table, which reads them during its own initialisation; globals
// in one source file are initialised in the order they are written. They are fixed offsets, so no
// daylight saving rule plays a part.
const TimeSpan Tokyo = TimeSpan::FromHours(9);
const TimeSpan NewYork = TimeSpan::FromHours(-5);
const TimeSpan Kolkata = TimeSpan::FromMinutes(330);

// 2026-03-09 is a Monday; the week boundary is Sunday night to Monday.
const ScheduleCase ScheduleCases[] = {
    {"MondayMorningWaitsForTuesday", Local(9, 9), Event::closed, Status::ENDED, Local(10, 16), "01d 07h"},
    {"TuesdayJustBeforeTheStart", Local(10, 15, 59, 30), Event::closed, Status::ENDED, Local(10, 16), "30s"},
    {"TuesdayAtTheStart", Local(10, 16), Event::tuesdayWednsday, Status::STARTED, Local(13, 0), "02d 08h"},
    {"ThursdayLastHour", Local(12, 23), Event::tuesdayWednsday, Status::STARTED, Local(13, 0), "01h 00m"},
    {"FridayBetweenEvents", Local(13, 10), Event::closed, Status::ENDED, Local(13, 16), "06h 00m"},
    {"FridayLastMinutes", Local(13, 15, 54, 30), Event::closed, Status::ENDED, Local(13, 16), "05m 30s"},
    {"SaturdayNoon", Local(14, 12), Event::fridayMonday, Status::STARTED, Local(16, 0), "01d 12h"},
    {"SundayLastSecondAcrossTheWeek", Local(15, 23, 59, 59), Event::fridayMonday, Status::STARTED, Local(16, 0),
     "01s"},
    {"NextMondayMidnight", Local(16, 0), Event::closed, Status::ENDED, Local(17, 16), "01d 16h"},
    // Other zones: the phase follows the device's own clock, not UTC.
    {"TokyoTuesdayAfternoonIsUtcMorning", Local(10, 16, 0, 0, Tokyo), Event::tuesdayWednsday, Status::STARTED,
     Local(13, 0, 0, 0, Tokyo), "02d 08h"},
    {"NewYorkSundayEveningIsUtcMonday", Local(15, 22, 0, 0, NewYork), Event::fridayMonday, Status::STARTED,
     Local(16, 0, 0, 0, NewYork), "02h 00m"},
    {"KolkataMondayIsUtcSunday", Local(16, 2, 0, 0, Kolkata), Event::closed, Status::ENDED,
     Local(17, 16, 0, 0, Kolkata), "01d 14h"},
};

// Holds no state of its own, since the functions under test are static and take the time as an
// argument.
class EventSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(EventSchedule, PhaseTargetAndCountdown) {
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(RatingWindow::EventStatus(c.local), c.phase);
    // No row expects NOT_STARTED, so a CountdownTarget that forgot to write through the pointer
    // would fail in every row.
    Status status = Status::NOT_STARTED;
    // Between events the target is the next start, and during one it is the end. Monday 09:00
    // gives Tuesday 16:00, 31 hours away, hence "01d 07h". The start is inclusive, as Tuesday
    // 16:00 sharp already counts as running, and the end is exclusive, as Monday 00:00 is closed.
    const engine::DateTimeOffset target = RatingWindow::CountdownTarget(c.local, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(target, c.target) << target.ToIsoString();
    // The offset is compared separately, so a target naming the right instant in another zone is
    // still rejected.
    EXPECT_EQ(target.Offset(), c.local.Offset()) << "the countdown stays on the local clock";
    EXPECT_EQ(RatingWindow::ConvertTime((target - c.local).TotalSeconds()), c.shortForm);
}

INSTANTIATE_TEST_SUITE_P(AcrossAWeek, EventSchedule, ::testing::ValuesIn(ScheduleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The short form keeps the two largest units and drops the rest, while the long form keeps the
// seconds. Three days and 7 seconds therefore read "03d 00h" and "3d 00:00:07".
struct TextCase {
    const char* name;
    double seconds;
    const char* shortForm;
    const char* longForm;
};

// Fractions are cut off, not rounded: 59.9 shows 59 seconds. The long forms without days begin
// with a space, which is part of the expected text.
const TextCase TextCases[] = {
    {"ThirtySeconds", 30, "30s", " 00:00:30"},
    {"JustUnderAMinute", 59.9, "59s", " 00:00:59"},
    {"OneMinute", 60, "01m 00s", " 00:01:00"},
    {"OneHour", 3600, "01h 00m", " 01:00:00"},
    {"SixHours", 6 * 3600, "06h 00m", " 06:00:00"},
    {"ADayAndAHalf", 36 * 3600, "01d 12h", "1d 12:00:00"},
    {"ThreeDaysAndSeconds", 3 * 86400 + 7, "03d 00h", "3d 00:00:07"},
    {"PastTheEndShowsZero", -5, "00s", " 00:00:00"},
};

class EventCountdownText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EventCountdownText, ShortAndLongForms) {
    EXPECT_EQ(RatingWindow::ConvertTime(GetParam().seconds), GetParam().shortForm);
    // The second argument is the letter put after the number of days, so the caller can pass a
    // translated one.
    EXPECT_EQ(RatingWindow::TimeWithSeconds(GetParam().seconds, "d"), GetParam().longForm);
}

INSTANTIATE_TEST_SUITE_P(Durations, EventCountdownText, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventScheduleDays, TheNextDayOfTheWeekCountsToday) {
    // The time of day is carried over unchanged. Asked for Friday, Friday the 13th returns itself,
    // while Saturday the 14th goes six days on to the 20th.
    EXPECT_EQ(RatingWindow::GetNextDayOfWeek(Local(13, 10), engine::DayOfWeek::Friday), Local(13, 10));
    EXPECT_EQ(RatingWindow::GetNextDayOfWeek(Local(14, 10), engine::DayOfWeek::Friday), Local(20, 10));
    EXPECT_EQ(RatingWindow::GetNextDayOfWeek(Local(15, 10), engine::DayOfWeek::Monday), Local(16, 10));
}

// ---------------------------------------------------------------- place and reward

struct PlaceCase {
    const char* name;
    int level;
    int lowest, highest;
};

// The rows sit on both sides of each band's edge: 25 against 24, 22 against 21, 20 against 19, and
// so on down to 7 against 6. Moving a threshold by one level breaks at least one row.
const PlaceCase PlaceCases[] = {
    {"Level30", 30, 1, 1},     {"Level25", 25, 1, 1},      {"Level24", 24, 2, 2},     {"Level22", 22, 2, 2},
    {"Level21", 21, 3, 3},     {"Level20", 20, 3, 3},      {"Level19", 19, 4, 10},    {"Level18", 18, 4, 10},
    {"Level17", 17, 11, 25},   {"Level16", 16, 11, 25},    {"Level15", 15, 26, 50},   {"Level13", 13, 26, 50},
    {"Level12", 12, 51, 100},  {"Level7", 7, 51, 100},     {"Level6", 6, 101, 999},   {"Level0", 0, 101, 999},
};

class EventPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(EventPlace, TheBestEventLevelDecidesTheBand) {
    // Each generator holds a single queued number far outside any band, so the result must land on
    // the band's end. Level 19 gives 4 with the low draw and 10 with the high one, and level 30
    // gives 1 with both because its band is one place wide.
    engine::ScriptedRandom low, high;
    low.QueueInt(-100000);
    high.QueueInt(100000);
    EXPECT_EQ(EventRatingResult::CalculateRatingPlace(GetParam().level, low), GetParam().lowest);
    EXPECT_EQ(EventRatingResult::CalculateRatingPlace(GetParam().level, high), GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Levels, EventPlace, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventReward, CrystalsByPlace) {
    // Both ends of the paying ranges are listed. Place 99 still earns 1 crystal and place 100
    // earns none, although the band for levels 7 to 12 reaches 100. Zero and negative places pay
    // nothing.
    const std::pair<int, int> table[] = {{1, 300}, {2, 200}, {3, 100}, {4, 50},   {10, 50},  {11, 35}, {25, 35},
                                         {26, 5},  {50, 5},  {51, 1},  {99, 1},   {100, 0},  {999, 0}, {0, 0},
                                         {-3, 0}};
    for (const auto& [place, crystals] : table) {
        EXPECT_EQ(EventRatingResult::GetRewardAmountForRank(place), crystals) << "place " << place;
    }
}

}  // namespace
}  // namespace game::eventtest
