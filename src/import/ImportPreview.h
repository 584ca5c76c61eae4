#pragma once
// What an import would make, line by line, before anything is applied: each row of the table
// beside the timers it makes, as the check list would show them with the marks the week would
// then give them; the rows that make nothing and why; and the timers already in the program
// whose mark the import changes.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "edits/Preview.h"
#include "import/ImportPlan.h"
#include "import/Table.h"
#include "schedule/Schedule.h"

enum class LineKind : std::uint8_t {
    Skipped,     // a title, the header or an empty row
    Made,        // a timer of the row; a read row of a refused plan has no timer
    Merged,      // the row's timer is one made with an earlier row: only the day differs
    Unreadable,  // the row makes nothing; the note says why
    Existing,    // a timer already in the program whose mark the import changes
    Changed,     // a timer that replacing the whole schedule adds, removes or changes
};

struct ImportPreviewLine {
    LineKind kind = LineKind::Made;
    int row = -1;            // index in the plan's rows; -1 for an existing timer
    bool firstOfRow = true;  // a row's line number and cells stand on its first line only
    std::string line;        // of the text: "4"; of a whole schedule\'s change, the program
    std::string cells;       // the row as the table has it: "第一节 | 8:00 | 8:45"
    std::string slot;        // "05", where the timer goes
    std::string content;     // the timer's cells as the check list shows them
    std::string time;
    std::string days;
    std::string zones;
    std::string name;  // what goes into the companion file
    Mark mark = Mark::None;
    std::string note;                       // what the row is, its problems or how it was read
    std::vector<std::string> explanations;  // why the timer is marked
};

struct ImportPreview {
    std::vector<ImportPreviewLine> lines;
    int freeSlots = 0;  // of the program, once the import is applied
};

// The cells of a row in one line, empty cells at its end left out.
std::string rowCellsText(const TableRow& row);

// The plan's lines for the program it imports into; the plan is not applied.
ImportPreview previewImport(const Schedule& schedule, const Table& table, const ImportPlan& plan,
                            int program);
