#pragma once
// What changed between the names of two timer files, and the diff of the files with them: each
// timer called by its name, its name's change on its line, then the names of everything else.

#include <string>
#include <vector>

#include "analysis/ScheduleDiff.h"
#include "names/Names.h"

struct NameChange {
    NameKey key;
    bool note = false;   // the note changed; otherwise the name
    std::string before;  // "" for none
    std::string after;
};

// By what they name, in the companion's order; a name before the note of the same thing.
std::vector<NameChange> diffNames(const Names& before, const Names& after);
// "名称 “第一节 上课” → “第一节上课”", "备注 无 → “一楼↵二楼”": none as "无", a note's line
// breaks as "↵".
std::string nameChangeText(const NameChange& change);
// "曲目 012：名称 …", "程序 1 定时 05：名称 …".
std::string nameChangeLine(const NameChange& change);

// A timer file's schedule with its names.
struct NamedSchedule {
    const Schedule& schedule;
    const Names& names;
};

// The lines of diffLines, each timer titled by the name both files give it
// ("程序 1，定时 05“第一节 上课”：…", stale as the newer file's record says) and carrying the
// changes of its name; a timer whose name alone changed at its place among them; then the
// changes of the other names.
std::vector<std::string> namedDiffLines(const ScheduleDiff& diff, NamedSchedule before,
                                        NamedSchedule after, const std::vector<NameChange>& names);
// The lines, each ended; "两个定时文件相同" first when only names differ, alone when nothing does.
std::string namedDiffText(const ScheduleDiff& diff, NamedSchedule before, NamedSchedule after,
                          const std::vector<NameChange>& names);
