#pragma once
// A table imported as timers: every row read by the column layout, the timers it makes beside
// it, the rows that cannot be read and why, and the plan that writes the timers into the
// program's free slots, or replaces the program, as one step.

#include <cstdint>
#include <string>
#include <vector>

#include "edits/TimerEdits.h"
#include "import/Table.h"
#include "import/TableLayout.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

enum class Placement : std::uint8_t {
    FreeSlots,       // the program's free slots; a row's own slot must be free
    ReplaceProgram,  // the program erased first, as "清除程序" erases it
};

// What a row with a start and an end makes of content that can ring at a moment (memory tracks,
// a segment). A radio and a device always run from the start to the end.
enum class TwoTimes : std::uint8_t {
    StartAndEndRings,  // a moment at the start and one at the end
    StartRingOnly,     // a moment at the start; the end is not used
    Period,            // one period from the start to the end
};

struct ImportOptions {
    int program = 1;
    Placement placement = Placement::FreeSlots;
    TableLayout layout;
    TwoTimes twoTimes = TwoTimes::StartAndEndRings;
    // Where a row's cells do not say (no such column, or an empty cell): the content (type,
    // tracks, segment, station, play order), the weekdays and the zones of unit 0; and what no
    // column gives: the zones of the other units, the devices and the amplifiers.
    Timer defaults;
    // An empty weekday, content or zone cell takes what the row above gave: a spreadsheet's
    // merged cells hand over their text in the first row only.
    bool fillDown = true;
    // Timers that differ in their weekdays alone become one timer of all their days.
    bool mergeDays = true;
};

// The layout guessed from the table and what follows from it: the week sheet's times are what
// its timers were (a span is a period), a timetable's two times ring twice.
ImportOptions suggestedOptions(const Table& table);

enum class RowStatus : std::uint8_t {
    Title,  // above the header
    Header,
    Empty,       // no cell filled
    Read,        // it makes timers
    Unreadable,  // problems say why; it makes nothing
};

struct ImportRow {
    int line = 1;  // of the source text
    RowStatus status = RowStatus::Empty;
    std::vector<std::string> problems;  // "开始时间：“午休”不是时间"
    std::vector<std::string> notes;     // what was read other than as written, of a read row
    std::vector<int> timers;            // indices in the plan's timers
};

struct ImportedTimer {
    std::string name;       // for the companion file of names; "" when the table gives none
    std::vector<int> rows;  // indices of the rows it was made from
};

struct ImportPlan {
    EditPlan edit;                      // writes in time order, parallel to timers
    std::vector<ImportedTimer> timers;  // empty when the plan is refused
    std::vector<ImportRow> rows;        // parallel to the table's rows
    std::vector<int> erasedSlots;       // timers of the program that a replace removes
    int readRows = 0;
    int unreadableRows = 0;
};

ImportPlan planImport(const Schedule& schedule, const Table& table, const ImportOptions& options);

// "读取 12 行，生成 24 个定时；2 行无法读取"; the refusal last when there is one.
std::string importSummary(const ImportPlan& plan);
