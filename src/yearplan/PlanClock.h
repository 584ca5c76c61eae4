#pragma once
// What the year plan's windows ask of the clock: today's date and the moment now. The program
// reads the system's clock where it starts; a test gives fixed ones.

#include <functional>

#include "yearplan/Reminders.h"

struct PlanClock {
    std::function<Date()> today;
    std::function<UtcTime()> now;
};
