#pragma once
// The names beside a timer file as the tool reads them: its companion, unless the command line
// says --no-names. A damaged or unreadable companion is said once, and the output goes on
// without names: the tool never labels a timer from a file it could not read whole.

#include <iosfwd>
#include <string>
#include <vector>

#include "analysis/TimerNames.h"
#include "names/CompanionFile.h"
#include "platform/Json.h"

struct ToolNames {
    bool asked = false;  // false with --no-names: the companion was not looked for
    std::string path;    // the companion's
    CompanionState state = CompanionState::Missing;
    Names names;                        // empty unless the companion was read whole
    std::vector<std::string> problems;  // of a damaged or unreadable one, the first kept
    std::string problemSummary;         // the first few in one line
    bool used() const { return asked && state == CompanionState::Read; }

    ToolNames() = default;
    // The table points into names, which a move keeps where it is and a copy would not.
    ToolNames(const ToolNames&) = delete;
    ToolNames& operator=(const ToolNames&) = delete;
    ToolNames(ToolNames&&) = default;
    ToolNames& operator=(ToolNames&&) = default;

    // Each timer's name against the schedule, once: a report asks for the same timers many
    // times, and each time would hash its record again.
    void judge(const Schedule& schedule);
    // After judge: the timer's name, nothing where it has none or the names are not used.
    TimerName timer(int program, int slot) const;

private:
    std::vector<TimerName> m_timers;  // by program and slot
};

// A companion known to be missing (mayExist false) is not looked for again.
ToolNames readToolNames(const std::string& timerPath, bool asked, const SystemCalls& calls,
                        bool mayExist = true);
// "警告：COMPANION：PROBLEMS；不显示名称" on err for a companion that is damaged or unreadable.
void warnOfNames(const ToolNames& names, std::ostream& err);

// How many timers the names name, and of them how many may no longer fit their record.
struct NamedTimerCount {
    int named = 0;
    int stale = 0;
};
// After judge.
NamedTimerCount countNamedTimers(const ToolNames& names);

// {"path","state","problems"}, or null when the companion was not looked for; state: missing |
// read | damaged | unreadable.
void writeNamesJson(JsonWriter& json, const ToolNames& names);
// "name" (or the key given) and "nameStale" of a timer: its name, or null without one. Written
// only where names are used, so that the output without them stays what it was.
void writeTimerNameJson(JsonWriter& json, const TimerName& name, const char* key = "name");
