#pragma once
// What changed between two timer files, field by field in the words of the editor's window.
// A slot that holds no timer in either file is equal whatever bytes it carries: neither the
// machine nor the editor shows them. Of a changed timer every changed byte is reported: in its
// field, or among the other bytes when no field shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tool/Json.h"
#include "tool/ToolFiles.h"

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

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after);

std::string diffText(const ScheduleDiff& diff);
void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff);
