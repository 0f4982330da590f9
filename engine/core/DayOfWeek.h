#pragma once

namespace engine {

// Numbered as the stored schedules expect: Sunday first.
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

}  // namespace engine
