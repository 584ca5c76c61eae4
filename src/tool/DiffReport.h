#pragma once
// The diff of two timer files as the tool reports it: the files as read, their names, and the
// JSON.

#include <vector>

#include "analysis/NamesDiff.h"
#include "analysis/ScheduleDiff.h"
#include "platform/Json.h"
#include "tool/ToolFiles.h"
#include "tool/ToolNames.h"

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after);

// The companions of both files and what changed between their names. The names are compared
// when neither companion is damaged or unreadable and one at least was read: a missing one has
// no names.
struct DiffNames {
    ToolNames before;
    ToolNames after;
    bool compared = false;
    std::vector<NameChange> changes;
    // What the timers are called by: nothing when the names are not compared.
    const Names& namesBefore() const { return compared ? before.names : m_none; }
    const Names& namesAfter() const { return compared ? after.names : m_none; }

private:
    Names m_none;
};

DiffNames diffFileNames(const LoadedFile& before, const LoadedFile& after, bool asked,
                        const SystemCalls& calls);

// The diff in words, the timers by their names where the names are compared.
std::string diffReportText(const LoadedFile& before, const LoadedFile& after,
                           const ScheduleDiff& diff, const DiffNames& names);

// The diff's result object: both files, whether they are equal, and every change.
void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff, const DiffNames& names = {});
