/*
 * Builds the week sheet from an analysis as finished texts: a row for each entry of the weekly
 * order, the summary, the legend and the staff page. Both forms of buildWeekSheet run through
 * buildSheet and differ just in where the timer names come from. The titles and the CSV are then
 * made from the sheet alone, without the analysis. groupDays joins days whose rows look the same
 * on paper, so they can share one block.
 */
#include "analysis/WeekSheet.h"

#include <algorithm>
#include <array>

#include "analysis/ListTexts.h"
#include "analysis/TimerNames.h"
#include "platform/TextFormat.h"

namespace {

// Spreadsheet programs take the encoding from it.
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

std::string marksText(const WeekAnalysis& analysis, const WeekEntry& entry, Mark mark) {
    // An entry without a mark gets an empty cell, and its explanations are not asked for.
    if (mark == Mark::None) return {};
    std::string text = markSymbol(mark) + " " + markName(mark);
    for (const std::string& line : entryExplanations(analysis, entry)) text += "；" + line;
    return text;
}

// Quotes each field and doubles the quotes inside it, so commas and line breaks in a text stay
// within their cell: a"b becomes "a""b".
std::string csvField(const std::string& text) {
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + csvField(fields[i]);
    return line + "\r\n";
}

// Names both the program shown and the one the machine runs, as they can differ.
std::string titleLine(const char* what, const WeekSheet& sheet) {
    return std::string(what) + "　" + sheet.fileName + "　程序 " + std::to_string(sheet.program) +
           "（机器运行程序 " + std::to_string(sheet.runProgram) + "）　" + sheet.date;
}

// Fills all of a row but its name, which buildSheet adds afterwards.
WeekSheetRow sheetRow(const WeekAnalysis& analysis, const WeekEntry& e) {
    const Record& record = analysis.playable[static_cast<std::size_t>(e.order.index)];
    const Timer timer = decodeTimer(record.data());
    const RowTexts texts = rowTexts(timer);
    WeekSheetRow row;
    row.day = e.order.day;
    row.label = runOrderLabel(e.order.day, e.order.ordinal, record[Field::Number]);
    // Place in the day, then the timer's stored number: third place and number 12 give "03 [12]".
    row.entry = concat({twoDigits(e.order.ordinal), " [", twoDigits(record[Field::Number]), "]"});
    row.content = texts.content;
    row.compactContent = compactContent(timer);
    // A timer without detail leaves time, days and zones empty.
    if (texts.detail) {
        row.time = texts.detail->time;
        row.days = texts.detail->days;
        row.zones = texts.detail->zones;
    }
    row.mark = e.mark;
    row.marks = marksText(analysis, e, row.mark);
    return row;
}

// Everything a printed row shows, which its day does not change.
bool sameOnPaper(const WeekSheetRow& a, const WeekSheetRow& b) {
    // The label is left out because it is built from the day and would keep equal days apart. A
    // field newly shown in print has to be compared here, or groupDays may merge days that differ.
    return a.entry == b.entry && a.name == b.name && a.compactContent == b.compactContent &&
           a.time == b.time && a.zones == b.zones && a.mark == b.mark && a.marks == b.marks;
}

template <typename NameOf>
WeekSheet buildSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                     const std::string& date, const NameOf& nameOf) {
    // The values follow the member order of WeekSheet; rows, summary and staff page start empty
    // and are filled below.
    WeekSheet sheet{fileName, analysis.program, runProgram, date, {}, {}, legendLines(), {}};
    std::vector<std::string> timerNames;
    for (const int slot : analysis.playableSlots) {
        // Slot s has its name at s - 1. Slots 2 and 5 make five elements, with empty names in the
        // gaps.
        if (timerNames.size() < static_cast<std::size_t>(slot)) timerNames.resize(slot);
        timerNames[static_cast<std::size_t>(slot - 1)] = nameOf(slot);
    }
    sheet.rows.reserve(analysis.entries.size());
    for (const WeekEntry& e : analysis.entries) {
        sheet.rows.push_back(sheetRow(analysis, e));
        // Needs the slot of each entry to be among the playable slots, or the index could pass the
        // end of the names.
        sheet.rows.back().name = timerNames[static_cast<std::size_t>(e.slot - 1)];
    }
    sheet.summary = summaryText(analysis.summary);
    sheet.staff = staffPage(analysis, timerNames);
    return sheet;
}

}  // namespace

WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date) {
    // Without a source of names the rows' names stay empty.
    return buildSheet(analysis, fileName, runProgram, date, [](int) { return std::string(); });
}

WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date, const Names& names, const Schedule& schedule) {
    return buildSheet(analysis, fileName, runProgram, date, [&](int slot) {
        return timerNameText(timerNameOf(names, schedule, analysis.program, slot));
    });
}

// Groups hold positions in rows, not copies, so they are of use just while rows keeps its order.
// Rows with a day outside 1 to 7 are dropped.
std::vector<DayGroup> groupDays(const std::vector<WeekSheetRow>& rows) {
    std::array<std::vector<std::size_t>, 7> byDay;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].day >= 1 && rows[i].day <= 7)
            byDay[static_cast<std::size_t>(rows[i].day - 1)].push_back(i);
    const auto same = [&](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
        // Given both ends, equal also returns false for lists of different length.
        return std::equal(
            a.begin(), a.end(), b.begin(), b.end(),
            [&](std::size_t i, std::size_t j) { return sameOnPaper(rows[i], rows[j]); });
    };
    std::vector<DayGroup> groups;
    for (std::size_t d = 0; d < byDay.size(); ++d) {
        const auto bit = static_cast<std::uint8_t>(1u << d);
        // Days need not be neighbours to share a group, and a group keeps the rows of its first
        // day. Days without rows match each other: an empty Saturday and Sunday form one group
        // with days 0x60.
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const DayGroup& g) { return same(g.rows, byDay[d]); });
        if (it != groups.end())
            it->days |= bit;
        else
            groups.push_back({bit, byDay[d]});
    }
    return groups;
}

std::string dayName(int day) {
    static const char* const names[] = {"星期一", "星期二", "星期三", "星期四",
                                        "星期五", "星期六", "星期日"};
    return day >= 1 && day <= 7 ? names[day - 1] : "";
}

std::string weekSheetTitle(const WeekSheet& sheet) {
    return titleLine("定时排序表", sheet);
}

std::string staffPageTitle(const WeekSheet& sheet) {
    return titleLine("作息时间表", sheet);
}

std::vector<std::string> weekSheetColumns() {
    // Built on the shorter list, so the shared headings stay the same in both.
    std::vector<std::string> columns = weekSheetColumnsWithoutDay();
    columns.insert(columns.begin(), "播放日");
    return columns;
}

std::vector<std::string> weekSheetColumnsWithoutDay() {
    return {"序号", "播放内容", "定时时间", "星期", "分区", "标记"};
}

std::string weekSheetCsv(const WeekSheet& sheet) {
    // The mark must be the very first bytes of the output. The fields of each row below follow the
    // order of weekSheetColumns; a column added to one has to be added to the other.
    std::string csv = ByteOrderMark + csvLine(weekSheetColumns());
    for (const WeekSheetRow& r : sheet.rows)
        csv += csvLine({dayName(r.day), r.label, r.content, r.time, r.days, r.zones, r.marks});
    return csv;
}
