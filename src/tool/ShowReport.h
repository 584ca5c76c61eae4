#pragma once
// The check list or the weekly run order of one program as lines of tab-separated cells: the
// same rows that fill the list window, and where the timer file has names, a column of them.

#include <string>
#include <vector>

#include "analysis/ListRows.h"
#include "platform/Json.h"
#include "tool/ToolArguments.h"
#include "tool/ToolFiles.h"
#include "tool/ToolNames.h"

struct ShownList {
    int program = 0;
    ListKind kind = ListKind::CheckList;
    std::vector<ListRow> rows;
    std::vector<int> slots;  // of each row's timer
    // Timers that the weekly list takes; without one the window opens no weekly list at all,
    // while with one it opens even when no entry falls on a day.
    int playable = 0;
};

// The program's list; program 0 takes the file's run program.
ShownList showList(LoadedFile& file, int program, ListKind kind);

// One line per row, five cells each, and a sixth with the timer's name where the names are
// used; a cell that the window leaves empty is empty.
std::string listText(const ShownList& list, const ToolNames& names);
void writeListJson(JsonWriter& json, const LoadedFile& file, const ShownList& list,
                   const ToolNames& names);
