/*
 * Turns a table into an EditPlan of new timers, with a status, problems and notes for each table
 * row. planImport reads the rows in order, makes one or two timers of a readable row, merges those
 * alike but for weekdays, checks the slots that rows ask for, drops rows with problems, sorts by
 * start time and fills free slots. Row indices in Made refer to plan.rows, which has one entry per
 * table row; finishRows comes last because it links rows to timers and settles their status. The
 * schedule is only read.
 */
#include "import/ImportPlan.h"

#include <algorithm>
#include <map>
#include <optional>

#include "import/CellText.h"
#include "import/ContentCell.h"
#include "import/TimeCell.h"
#include "import/WeekdayCell.h"
#include "import/ZoneCell.h"
#include "platform/TextFormat.h"

namespace {

constexpr std::uint8_t DayBits = 0x7F;

// What the cells of one row say.
struct RowValues {
    int start = 0;
    std::optional<int> end;
    std::uint8_t weekDays = 0;
    Timer content;  // the defaults with the row's content
    std::uint16_t zones = 0;
    std::string name;
    std::optional<int> slot;
};

// What the last row with a filled cell gave, for the empty cells of merged ones below it.
struct Above {
    // Kept across rows by readRows. An empty member means that no filled cell has been read yet,
    // so the defaults apply.
    std::optional<std::uint8_t> weekDays;
    std::optional<Content> content;
    std::optional<std::uint16_t> zones;
};

std::string cellOf(const TableRow& row, const ColumnMap& map, ColumnRole role) {
    const int column = map.column(role);
    // An unmapped role and a row shorter than the mapped column both read as an empty cell, so a
    // short row is handled like one with blanks at its end.
    if (column == NoColumn || static_cast<std::size_t>(column) >= row.cells.size()) return {};
    return row.cells[static_cast<std::size_t>(column)];
}

bool isBlankRow(const TableRow& row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string& c) { return isBlankCell(c); });
}

std::string problemOf(ColumnRole role, const std::string& why) {
    return roleName(role) + "：" + why;
}

// "05", "定时 05", "[05]", and the weekly list's "1-01 [05]".
Parsed<int> parseSlotCell(const std::string& cell) {
    // With blanks gone, "1-01 [05]" is "1-01[05]": the bracket is at 4 of 8 bytes, so substr(5, 2)
    // leaves "05". Without brackets the whole text is read, and "1-01" is refused because "-01"
    // remains after the digits.
    std::string text = withoutBlanks(normalizedCell(cell));
    const std::size_t open = text.find('[');
    if (open != std::string::npos && text.ends_with("]"))
        text = text.substr(open + 1, text.size() - open - 2);
    std::string_view rest = text;
    takePrefix(rest, "定时");
    const std::string_view digits = takeDigits(rest);
    if (digits.empty() || !rest.empty()) return Parsed<int>::refused(quotedCell(cell) + "不是序号");
    const int slot = digitsValue(digits);
    if (slot < 1 || slot > TimersPerProgram)
        return Parsed<int>::refused(quotedCell(cell) + "：序号应在 1 至 99 之间");
    return Parsed<int>::of(slot);
}

// A name on one line.
std::string nameOf(const std::string& cell) {
    std::string name = normalizedCell(cell);
    // normalizedCell trims only the ends, so line breaks and tabs inside a name are made blanks
    // here.
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return name;
}

// Reads a cell already known to be filled. A refusal becomes a problem of the row under the
// column's name and gives nullopt, so reading goes on and one row can report several bad cells.
template <typename T, typename Parse>
std::optional<T> readFilled(const std::string& cell, ColumnRole role, Parse parse, ImportRow& out) {
    auto parsed = parse(cell);
    if (!parsed) {
        out.problems.push_back(problemOf(role, parsed.problem));
        return std::nullopt;
    }
    return *parsed.value;
}

// The value of an empty cell: the row above's when filling down, else the default.
template <typename T>
T valueOfEmpty(const std::optional<T>& above, T fallback, bool fillDown, ColumnRole role,
               bool mapped, ImportRow& out) {
    // above is set only by a filled cell, so in an unmapped column, where every cell reads as
    // empty, it never is and the fallback stands.
    if (fillDown && above) {
        if (mapped) out.notes.push_back(roleName(role) + "沿用上一行");
        return *above;
    }
    return fallback;
}

// The end may come from the start cell, as a span, or from the end column. Both may be filled if
// they agree; if they differ, the row gets a problem instead of one end silently winning.
void readTimes(const TableRow& row, const ColumnMap& map, RowValues& values, ImportRow& out) {
    const std::string startCell = cellOf(row, map, ColumnRole::Start);
    const std::string endCell = cellOf(row, map, ColumnRole::End);
    if (isBlankCell(startCell)) {
        out.problems.push_back("没有开始时间");
    } else if (const auto span =
                   readFilled<TimeSpan>(startCell, ColumnRole::Start, parseTimeCell, out)) {
        values.start = span->start;
        values.end = span->end;
    }
    if (isBlankCell(endCell)) return;
    const auto end = readFilled<int>(endCell, ColumnRole::End, parseTimeOfDay, out);
    if (!end) return;
    if (values.end && *values.end != *end)
        out.problems.push_back("开始时间一格里的结束时间 " + clockText(*values.end) +
                               " 与结束时间 " + clockText(*end) + " 不同");
    values.end = end;
}

void readContent(const TableRow& row, const ImportOptions& options, Above& above, RowValues& values,
                 ImportRow& out) {
    const ColumnMap& map = options.layout.columns;
    const std::string cell = cellOf(row, map, ColumnRole::Content);
    // Starts from the defaults, so what applyContent leaves alone comes from them, and so does the
    // whole content when the cell is empty and nothing is filled down.
    values.content = options.defaults;
    std::optional<Content> content;
    if (!isBlankCell(cell)) {
        content = readFilled<Content>(cell, ColumnRole::Content, parseContentCell, out);
        if (content) above.content = content;
    } else if (options.fillDown && above.content) {
        if (map.has(ColumnRole::Content)) out.notes.push_back("播放内容沿用上一行");
        content = above.content;
    }
    if (content) applyContent(*content, values.content);
    if (!content && values.content.type == TimerType::None) out.problems.push_back("没有播放内容");
}

void readDaysAndZones(const TableRow& row, const ImportOptions& options, Above& above,
                      RowValues& values, ImportRow& out) {
    const ColumnMap& map = options.layout.columns;
    const std::string days = cellOf(row, map, ColumnRole::WeekDays);
    if (!isBlankCell(days)) {
        // The assignment inside the dereference stores the value for the rows below and yields it
        // for this one.
        if (auto d = readFilled<std::uint8_t>(days, ColumnRole::WeekDays, parseWeekdayCell, out))
            values.weekDays = *(above.weekDays = *d);
    } else {
        // The cast keeps both arguments at std::uint8_t: & gives an int, and T could not be
        // deduced from two different types.
        values.weekDays = valueOfEmpty(
            above.weekDays, static_cast<std::uint8_t>(options.defaults.weekDays & DayBits),
            options.fillDown, ColumnRole::WeekDays, map.has(ColumnRole::WeekDays), out);
        if (values.weekDays == 0) out.problems.push_back("没有星期");
    }
    const std::string zones = cellOf(row, map, ColumnRole::Zones);
    if (!isBlankCell(zones)) {
        if (auto z = readFilled<std::uint16_t>(zones, ColumnRole::Zones, parseZoneCell, out))
            values.zones = *(above.zones = *z);
    } else {
        values.zones = valueOfEmpty(above.zones, options.defaults.zones[0], options.fillDown,
                                    ColumnRole::Zones, map.has(ColumnRole::Zones), out);
    }
}

// Each reader runs even after another has failed, so that the problems of a row are reported
// together. Values are returned only when there are none, as a failed cell leaves its field at a
// default.
std::optional<RowValues> readRow(const TableRow& row, const ImportOptions& options, Above& above,
                                 ImportRow& out) {
    const ColumnMap& map = options.layout.columns;
    RowValues values;
    readTimes(row, map, values, out);
    readDaysAndZones(row, options, above, values, out);
    readContent(row, options, above, values, out);
    values.name = nameOf(cellOf(row, map, ColumnRole::Name));
    const std::string slot = cellOf(row, map, ColumnRole::Slot);
    if (!isBlankCell(slot))
        if (auto s = readFilled<int>(slot, ColumnRole::Slot, parseSlotCell, out)) values.slot = *s;
    if (!out.problems.empty()) return std::nullopt;
    return values;
}

// One timer of a row before it has a slot.
struct Made {
    Timer timer;
    std::string name;
    std::optional<int> slot;
    int start = 0;
    // Indices into plan.rows: one when made, more after mergedDays.
    std::vector<int> rows;
};

// A timer that rings at one time. Period goes, and Random with it, while Range stays; the end is
// set to zero so that moments at the same time match in mergeKey whatever end the defaults held.
Timer moment(Timer t, int start) {
    t.modes &= static_cast<std::uint8_t>(~(ModeFlag::Period | ModeFlag::Random));
    setStart(t, start);
    setEnd(t, 0);
    return t;
}

Timer period(Timer t, int start, int end) {
    t.modes |= ModeFlag::Period;
    setStart(t, start);
    setEnd(t, end);
    return t;
}

// An unnamed timer stays unnamed instead of being called by the word alone.
std::string ringName(const std::string& name, const std::string& word) {
    return name.empty() ? name : name + " " + word;
}

bool runsOverPeriod(TimerType type) {
    return type == TimerType::Radio || type == TimerType::Device;
}

// The timers a row makes: a period, a moment, or a moment at each of its times.
std::vector<Made> timersOfRow(const RowValues& v, const ImportOptions& options, int row,
                              ImportRow& out) {
    Timer t = v.content;
    // The number is given in planImport once the slot is known; until then zero keeps it from
    // telling two timers apart in mergeKey.
    t.number = 0;
    t.weekDays = v.weekDays & DayBits;
    t.zones[0] = v.zones;
    const bool overPeriod = runsOverPeriod(t.type);
    if (overPeriod && !v.end) {
        out.problems.push_back(std::string(t.type == TimerType::Radio ? "收音机" : "外部设备") +
                               "需要结束时间");
        return {};
    }
    // Radio and device timers use the end under every setting; for the others StartRingOnly
    // ignores it, and then an end equal to the start is no problem.
    const bool usesEnd = v.end && (overPeriod || options.twoTimes != TwoTimes::StartRingOnly);
    if (usesEnd && *v.end == v.start) {
        out.problems.push_back("结束时间与开始时间相同");
        return {};
    }
    if (usesEnd && *v.end < v.start)
        out.notes.push_back("结束时间早于开始时间" +
                            std::string(overPeriod || options.twoTimes == TwoTimes::Period
                                            ? "：这个时段跨过午夜"
                                            : ""));
    if (usesEnd && (overPeriod || options.twoTimes == TwoTimes::Period))
        return {{period(t, v.start, *v.end), v.name, v.slot, v.start, {row}}};
    if (t.modes & ModeFlag::Random) out.notes.push_back("随机播放只用于时段，这个时刻按顺序播放");
    std::vector<Made> made;
    // With StartAndEndRings, 08:00 to 08:45 makes two moments, at 08:00 and 08:45. The row's own
    // slot goes to the first; the second has none and takes a free one, since two timers cannot
    // share a slot.
    const bool twoRings = usesEnd && options.twoTimes == TwoTimes::StartAndEndRings;
    const auto& layout = options.layout;
    made.push_back({moment(t, v.start),
                    twoRings ? ringName(v.name, layout.startWord) : v.name,
                    v.slot,
                    v.start,
                    {row}});
    if (twoRings)
        made.push_back(
            {moment(t, *v.end), ringName(v.name, layout.endWord), std::nullopt, *v.end, {row}});
    return made;
}

// Timers alike in all but their weekdays, name and slot included, as one.
std::string mergeKey(const Made& m) {
    Timer t = m.timer;
    t.weekDays = 0;
    std::uint8_t record[RecordSize] = {};
    encodeTimer(t, record);
    // The zero byte after the name keeps it apart from the slot digits: without it, "A1" with slot
    // 2 and "A" with slot 12 would give the same key.
    return std::string(reinterpret_cast<const char*>(record), RecordSize) + '\0' + m.name + '\0' +
           (m.slot ? std::to_string(*m.slot) : std::string());
}

// Keeps the first timer of each key in its place and folds later ones into it: Monday 0x01 and
// Wednesday 0x04 give 0x05, and the rows of both are kept. The map holds positions, not pointers,
// because merged may move its elements as it grows.
std::vector<Made> mergedDays(std::vector<Made> made) {
    std::vector<Made> merged;
    std::map<std::string, std::size_t> index;
    for (Made& m : made) {
        const auto [at, fresh] = index.try_emplace(mergeKey(m), merged.size());
        if (fresh) {
            merged.push_back(std::move(m));
            continue;
        }
        Made& into = merged[at->second];
        into.timer.weekDays |= m.timer.weekDays;
        for (int r : m.rows)
            if (std::find(into.rows.begin(), into.rows.end(), r) == into.rows.end())
                into.rows.push_back(r);
    }
    return merged;
}

int firstLine(const Made& m, const std::vector<ImportRow>& rows) {
    return rows[static_cast<std::size_t>(m.rows.front())].line;
}

// Drops the timers whose own slot cannot be theirs: taken by an earlier row, or holding a timer
// that only a replace may overwrite.
std::vector<Made> withOwnSlotsChecked(std::vector<Made> made, const Schedule& schedule,
                                      const ImportOptions& options, std::vector<ImportRow>& rows) {
    std::vector<Made> kept;
    std::map<int, int> lineOfSlot;
    for (Made& m : made) {
        std::string problem;
        if (m.slot) {
            const auto taken = lineOfSlot.find(*m.slot);
            if (taken != lineOfSlot.end())
                problem = "定时 " + twoDigits(*m.slot) + " 已由第 " +
                          std::to_string(taken->second) + " 行的定时使用";
            else if (options.placement == Placement::FreeSlots &&
                     !isFreeSlot(schedule, options.program, *m.slot))
                problem = "定时 " + twoDigits(*m.slot) + " 已有内容：要覆盖它，请选择替换程序";
        }
        if (problem.empty()) {
            if (m.slot) lineOfSlot.emplace(*m.slot, firstLine(m, rows));
            kept.push_back(std::move(m));
            continue;
        }
        // Every row of a merged timer gets the problem, which withoutProblemRows then acts on.
        for (int r : m.rows) rows[static_cast<std::size_t>(r)].problems.push_back(problem);
    }
    return kept;
}

// A row with a problem makes no timer at all, though another of its timers had none.
std::vector<Made> withoutProblemRows(std::vector<Made> made, const std::vector<ImportRow>& rows) {
    std::vector<Made> kept;
    for (Made& m : made) {
        // A row's start and end rings hold the same index, so a problem found with the slot of one
        // takes the row out of both.
        std::erase_if(m.rows,
                      [&](int r) { return !rows[static_cast<std::size_t>(r)].problems.empty(); });
        if (!m.rows.empty()) kept.push_back(std::move(m));
    }
    return kept;
}

std::vector<int> slotsToFill(const Schedule& schedule, const ImportOptions& options,
                             const std::vector<Made>& made) {
    std::vector<int> slots;
    // Slots that rows asked for by number are kept out, so that a timer without a slot is not put
    // where another will be written. Under ReplaceProgram occupied slots count as free because the
    // program is cleared first.
    for (int slot = 1; slot <= TimersPerProgram; ++slot) {
        const bool own =
            std::any_of(made.begin(), made.end(), [&](const Made& m) { return m.slot == slot; });
        const bool free = options.placement == Placement::ReplaceProgram ||
                          isFreeSlot(schedule, options.program, slot);
        if (free && !own) slots.push_back(slot);
    }
    return slots;
}

std::vector<int> erasedSlots(const Schedule& schedule, const ImportOptions& options) {
    std::vector<int> erased;
    if (options.placement != Placement::ReplaceProgram) return erased;
    for (int slot = 1; slot <= SlotsPerProgram; ++slot)
        if (!isFreeSlot(schedule, options.program, slot)) erased.push_back(slot);
    return erased;
}

std::string stepName(const ImportOptions& options, std::size_t timers) {
    std::string name = "导入定时（" + std::to_string(timers) + " 条";
    if (options.placement == Placement::ReplaceProgram)
        name += "，替换程序 " + std::to_string(options.program);
    return name + "）";
}

// Each row read, and the timers of the rows that can be.
std::vector<Made> readRows(const Table& table, const ImportOptions& options, ImportPlan& plan) {
    std::vector<Made> made;
    Above above;
    const int header = options.layout.headerRow;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        // One entry is added per table row, so r indexes both lists; out stays valid through the
        // pass because nothing else is added to plan.rows meanwhile.
        ImportRow& out = plan.rows.emplace_back();
        out.line = row.line;
        const int index = static_cast<int>(r);
        // Rows above the header are titles. A negative headerRow matches none, so every row is
        // then treated as data.
        if (index < header) {
            out.status = RowStatus::Title;
        } else if (index == header) {
            out.status = RowStatus::Header;
        } else if (isBlankRow(row)) {
            out.status = RowStatus::Empty;
        } else if (!options.layout.columns.has(ColumnRole::Start)) {
            out.status = RowStatus::Unreadable;
            out.problems.push_back("没有指定哪一列是开始时间");
        } else {
            out.status = RowStatus::Read;  // until a problem is found
            if (const auto values = readRow(row, options, above, out))
                for (Made& m : timersOfRow(*values, options, index, out))
                    made.push_back(std::move(m));
        }
    }
    return made;
}

void finishRows(ImportPlan& plan) {
    // plan.timers is empty in a refused plan, so its rows get a status and are counted but link to
    // no timer.
    for (std::size_t i = 0; i < plan.timers.size(); ++i)
        for (int r : plan.timers[i].rows)
            plan.rows[static_cast<std::size_t>(r)].timers.push_back(static_cast<int>(i));
    for (ImportRow& row : plan.rows) {
        if (row.status == RowStatus::Title || row.status == RowStatus::Header ||
            row.status == RowStatus::Empty)
            continue;
        // Settled only now, because problems could be added until the slot check.
        row.status = row.problems.empty() ? RowStatus::Read : RowStatus::Unreadable;
        ++(row.problems.empty() ? plan.readRows : plan.unreadableRows);
        // How a row was read matters only for a row that makes something.
        if (row.status == RowStatus::Unreadable) row.notes.clear();
    }
}

}  // namespace

ImportOptions suggestedOptions(const Table& table) {
    ImportOptions options;
    options.layout = guessLayout(table);
    if (options.layout.weekSheet) options.twoTimes = TwoTimes::Period;
    return options;
}

ImportPlan planImport(const Schedule& schedule, const Table& table, const ImportOptions& options) {
    ImportPlan plan;
    if (options.program < 1 || options.program > ProgramCount) {
        plan.edit.refusal = "程序应在 1 至 8 之间。";
        return plan;
    }
    std::vector<Made> made = readRows(table, options, plan);
    // Merging comes before the slot check: a row for Monday and one for Tuesday, alike and both
    // asking for slot 05, become one timer, while unmerged the second would be told that the slot
    // is taken.
    if (options.mergeDays) made = mergedDays(std::move(made));
    made = withOwnSlotsChecked(std::move(made), schedule, options, plan.rows);
    // After the slot check, which adds problems of its own, and before the counting, so that bad
    // rows use up no slots.
    made = withoutProblemRows(std::move(made), plan.rows);
    // Free slots are then filled in order of start time; timers that start together keep their
    // table order.
    std::stable_sort(made.begin(), made.end(),
                     [](const Made& a, const Made& b) { return a.start < b.start; });
    const std::vector<int> free = slotsToFill(schedule, options, made);
    const auto placed = static_cast<std::size_t>(
        std::count_if(made.begin(), made.end(), [](const Made& m) { return !m.slot; }));
    if (made.empty()) {
        plan.edit.refusal = "没有可以导入的定时。";
    } else if (placed > free.size()) {
        plan.edit.refusal = "程序（" + std::to_string(options.program) + "）只有 " +
                            std::to_string(free.size()) + " 个空闲序号，导入需要 " +
                            std::to_string(placed) + " 个，没有导入任何定时。";
    } else {
        // With slot 2 asked for by a row and 1 and 3 free, timers without slots at 07:00 and 08:00
        // get 1 and 3. free[next++] stays in range because placed was checked against free.size().
        std::size_t next = 0;
        for (Made& m : made) {
            const int slot = m.slot ? *m.slot : free[next++];
            m.timer.number = static_cast<std::uint8_t>(slot);
            // Writes and plan.timers grow together, so an index names the same timer in both. The
            // write leaves its NameCarry at Drop; the name is in plan.timers.
            plan.edit.writes.push_back({options.program, slot, m.timer});
            plan.timers.push_back({m.name, m.rows});
        }
        plan.edit.stepName = stepName(options, made.size());
        if (options.placement == Placement::ReplaceProgram) {
            // applyPlan clears before it writes, so the new timers survive the replacement.
            plan.edit.clearedPrograms = {options.program};
            plan.erasedSlots = erasedSlots(schedule, options);
        }
    }
    finishRows(plan);
    return plan;
}

// The refusal, a sentence of its own, comes last.
std::string importSummary(const ImportPlan& plan) {
    // A plan refused for its program number has read no rows and counts 0 here.
    std::string text = "读取 " + std::to_string(plan.readRows) + " 行";
    if (!plan.edit.refused()) text += "，生成 " + std::to_string(plan.timers.size()) + " 个定时";
    if (plan.unreadableRows > 0) text += "；" + std::to_string(plan.unreadableRows) + " 行无法读取";
    if (!plan.erasedSlots.empty())
        text += "；替换程序现有的 " + std::to_string(plan.erasedSlots.size()) + " 个定时";
    if (plan.edit.refused()) text += "；" + plan.edit.refusal;
    return text;
}
