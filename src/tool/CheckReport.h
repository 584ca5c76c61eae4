#pragma once
// What check says of one timer file: its length, its run program and, per program, the timers
// defined, those that never run with their reasons and the clashes of the week, all from the
// week analysis.

#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "platform/Json.h"
#include "tool/ToolFiles.h"
#include "tool/ToolNames.h"

// A skipped start in words, with every day it recurs on; day, label and ordinal are those of
// the first.
struct ClashItem {
    int day = 0;
    std::string label;  // as the weekly list's first column
    std::string time;
    int ordinal = 0;
    int slot = 0;
    FindingKind kind = FindingKind::HidesSameStart;
    int otherSlot = 0;
    std::string text;
    std::uint8_t days = 0;  // weekday bits, bit 0 Monday
    bool certain = true;    // a stated rule of the machine, not an inference
};

struct ProgramCheck {
    WeekAnalysis analysis;  // of a program that holds nothing, its summary alone
    int defined = 0;
    std::vector<int> neverRun;       // slots of defined timers that never run
    std::vector<ClashItem> clashes;  // one per timer and words, whatever the days
};

struct FileCheck {
    LoadedFile file;
    bool nameWarning = false;
    std::vector<ProgramCheck> programs;  // 1..8, empty for an unreadable file
    ToolNames names;                     // looked for beside a readable file only
    int findings() const;
};

// The companion is read when names are asked for and it may exist; its names are no finding.
FileCheck checkFile(const std::string& path, const SystemCalls& calls, bool namesAsked = true,
                    bool companionMayExist = true);

// The report in words; an unreadable file gets its failure message only.
std::string checkText(const FileCheck& check);
void writeCheckJson(JsonWriter& json, const FileCheck& check);
