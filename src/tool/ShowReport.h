#pragma once
// The check list or the weekly run order of one program as lines of tab-separated cells: the
// same rows that fill the list window.

#include <string>
#include <vector>

#include "analysis/ListRows.h"
#include "platform/Json.h"
#include "tool/ToolArguments.h"
#include "tool/ToolFiles.h"

struct ShownList {
    int program = 0;
    ListKind kind = ListKind::CheckList;
    std::vector<ListRow> rows;
    // Timers that the weekly list takes; without one the window opens no weekly list at all,
    // while with one it opens even when no entry falls on a day.
    int playable = 0;
};

// The program's list; program 0 takes the file's run program.
ShownList showList(LoadedFile& file, int program, ListKind kind);

// One line per row, five cells each; a cell that the window leaves empty is empty.
std::string listText(const ShownList& list);
void writeListJson(JsonWriter& json, const LoadedFile& file, const ShownList& list);
