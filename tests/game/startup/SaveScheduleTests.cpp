/*
 * Tests the rule that decides whether a save is due, using plain times and no running game. A
 * table covers pairs of last and requested save kinds; two further tests follow the stored time
 * through a clock set back and through a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/startup/SaveSchedule.h"

namespace game {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;
using Reason = SaveSchedule::Reason;

const DateTimeOffset kStart(2025, 3, 1, 12, 0, 0, TimeSpan::Zero());

// One decision: a last save at the start time, then a request of some kind a number of seconds
// later.
struct ScheduleCase {
    const char* name;
    Reason previous;         // the kind of the last save, at kStart
    double secondsLater;     // now, from kStart (negative: the clock was set back)
    Reason asked;
    bool saves;
};

TEST(SaveSchedule, DecidesFromTheTimeAndTheKindOfTheLastSave) {
    // The limits differ at the edge: an autosave needs more than 30 s, while a lifecycle save is
    // allowed at exactly 3 s. Lifecycle saves are held back only by other lifecycle saves,
    // requests by any kind.
    const ScheduleCase cases[] = {
        {"autosave waits for more than 30 s", Reason::Autosave, 30.0, Reason::Autosave, false},
        {"autosave just past 30 s", Reason::Autosave, 30.001, Reason::Autosave, true},
        {"a pause after an autosave of 1 s ago", Reason::Autosave, 1.0, Reason::Lifecycle, true},
        {"a pause after a request of 1 s ago", Reason::Request, 1.0, Reason::Lifecycle, true},
        {"a second lifecycle save within 3 s", Reason::Lifecycle, 2.9, Reason::Lifecycle, false},
        {"a second lifecycle save after 3 s", Reason::Lifecycle, 3.0, Reason::Lifecycle, true},
        {"a request within 3 s of any save", Reason::Autosave, 2.0, Reason::Request, false},
        {"a request after 3 s", Reason::Lifecycle, 3.5, Reason::Request, true},
        {"clock set back: autosave", Reason::Autosave, -600.0, Reason::Autosave, true},
        {"clock set back: a lifecycle save", Reason::Lifecycle, -1.0, Reason::Lifecycle, true},
        {"clock set back: a request", Reason::Request, -1.0, Reason::Request, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSchedule schedule(kStart);
        schedule.Saved(c.previous, kStart);
        const DateTimeOffset now = kStart + TimeSpan::FromSeconds(c.secondsLater);
        EXPECT_EQ(schedule.ShouldSave(c.asked, now), c.saves);
        // The autosave shortcut must give the same answer as the general question.
        if (c.asked == Reason::Autosave) {
            EXPECT_EQ(schedule.IsAutosaveDue(now), c.saves);
        }
    }
}

TEST(SaveSchedule, ASaveStampsNowSoTheClockSetBackSavesOnlyOnce) {
    SaveSchedule schedule(kStart);
    const DateTimeOffset earlier = kStart - TimeSpan::FromHours(1);
    ASSERT_TRUE(schedule.IsAutosaveDue(earlier));
    // The stamp moves back to 11:00. Had it stayed at 12:00, each check in the next hour would
    // look like a clock set back and save again.
    schedule.Saved(Reason::Autosave, earlier);
    EXPECT_EQ(schedule.LastSaveTime(), earlier);
    EXPECT_FALSE(schedule.IsAutosaveDue(earlier + TimeSpan::FromSeconds(10)));
    EXPECT_TRUE(schedule.IsAutosaveDue(earlier + TimeSpan::FromSeconds(31)));
}

TEST(SaveSchedule, TheLoadedSaveThrottlesNoLifecycleSave) {
    SaveSchedule schedule(kStart);
    schedule.Saved(Reason::Lifecycle, kStart);
    schedule.Restart(kStart + TimeSpan::FromSeconds(1));
    // Two seconds after a lifecycle save this would be refused, but the restart cleared that kind.
    // Its time still counts, so a request one second after it is refused.
    EXPECT_TRUE(schedule.ShouldSave(Reason::Lifecycle, kStart + TimeSpan::FromSeconds(2)));
    EXPECT_FALSE(schedule.ShouldSave(Reason::Request, kStart + TimeSpan::FromSeconds(2)));
}

}  // namespace
}  // namespace game
