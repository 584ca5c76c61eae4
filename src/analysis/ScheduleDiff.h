#pragma once
// What changed between two timer files, field by field in the words of the editor's window.
// A slot that holds no timer in either file is equal whatever bytes it carries: neither the
// machine nor the editor shows them. Of a changed timer every changed byte is reported: in its
// field, or among the other bytes when no field shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "schedule/Schedule.h"

struct FieldChange {
    std::string key;   // stable: number, content, start, end, weekdays, zones-NN, devices, amps,
                       // other-bytes
    std::string name;  // in words; the other bytes name their offsets in the record
    std::string before;
    std::string after;
};

enum class TimerChange { Added, Removed, Changed };

struct TimerDiff {
    int program = 0;
    int slot = 0;
    TimerChange change = TimerChange::Changed;
    std::vector<FieldChange> fields;  // for Changed
    std::string before;               // the timer in one line ("空白" when blank), for Removed
    std::string after;                // for Added
};

struct ScheduleDiff {
    std::optional<FieldChange> length;
    std::optional<FieldChange> runProgram;
    std::vector<TimerDiff> timers;
    bool equal() const { return !length && !runProgram && timers.empty(); }
};

// A timer file as read: the schedule taken from it and its length in bytes.
struct FileSchedule {
    const Schedule& schedule;
    std::int64_t length;
};

ScheduleDiff diffSchedules(FileSchedule before, FileSchedule after);
// The fields that differ between two records of a timer, each changed byte in one of them.
std::vector<FieldChange> timerFieldChanges(const std::uint8_t* before, const std::uint8_t* after);
// One field's change in words: "开始时间 08:00:00 → 08:05:00".
std::string fieldChangeText(const FieldChange& change);

// One line per change: the length and the run program first, then the timers in file order.
std::vector<std::string> diffLines(const ScheduleDiff& diff);
// The lines, each ended; "两个定时文件相同" for equal files.
std::string diffText(const ScheduleDiff& diff);
// A timer's change in one line: "程序 1，定时 05：开始时间 08:00:00 → 08:05:00".
std::string changeLine(const TimerDiff& diff);
// The same after its title: "开始时间 08:00:00 → 08:05:00", "新增 …".
std::string timerChangeText(const TimerDiff& diff);
