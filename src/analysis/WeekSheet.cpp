/*
 * Turns a week analysis into rows of finished text and writes them as CSV. buildWeekSheet gathers
 * everything by value, so the titles and the CSV need only the sheet and not the analysis. The
 * column heads and the fields of each CSV row are listed separately and must keep the same order.
 */
#include "analysis/WeekSheet.h"

#include "analysis/ListTexts.h"

namespace {

// Spreadsheet programs take the encoding from it.
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// Gives symbol, name and then each explanation after "；". An entry without a mark stays empty even
// if its timer has notes.
std::string marksText(const WeekAnalysis& analysis, const WeekEntry& entry, Mark mark) {
    if (mark == Mark::None) return {};
    std::string text = markSymbol(mark) + " " + markName(mark);
    for (const std::string& line : entryExplanations(analysis, entry)) text += "；" + line;
    return text;
}

// A quote inside the text is doubled, so a"b becomes "a""b"; commas and line breaks need no escape
// within the quotes.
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

std::string titleLine(const char* what, const WeekSheet& sheet) {
    return std::string(what) + "　" + sheet.fileName + "　程序 " + std::to_string(sheet.program) +
           "（机器运行程序 " + std::to_string(sheet.runProgram) + "）　" + sheet.date;
}

}  // namespace

WeekSheet buildWeekSheet(const WeekAnalysis& analysis, const std::string& fileName, int runProgram,
                         const std::string& date) {
    // The values follow the member order of WeekSheet, so reordering its members means changing
    // this line. Rows, summary and picture start empty and are filled below.
    WeekSheet sheet{fileName, analysis.program, runProgram, date, {}, {}, legendLines(), {}};
    for (const WeekEntry& e : analysis.entries) {
        const Record& record = analysis.playable[static_cast<std::size_t>(e.order.index)];
        const RowTexts texts = rowTexts(decodeTimer(record.data()));
        WeekSheetRow row;
        row.day = e.order.day;
        row.label = runOrderLabel(e.order.day, e.order.ordinal, record[Field::Number]);
        row.content = texts.content;
        // Without detail the time, days and zones stay empty, and content alone describes the
        // timer.
        if (texts.detail) {
            row.time = texts.detail->time;
            row.days = texts.detail->days;
            row.zones = texts.detail->zones;
        }
        row.mark = e.mark;
        row.marks = marksText(analysis, e, row.mark);
        sheet.rows.push_back(std::move(row));
    }
    sheet.summary = summaryText(analysis.summary);
    sheet.picture = weekPicture(analysis);
    return sheet;
}

std::string dayName(int day) {
    static const char* const names[] = {"星期一", "星期二", "星期三", "星期四",
                                        "星期五", "星期六", "星期日"};
    return day >= 1 && day <= 7 ? names[day - 1] : "";
}

std::string weekSheetTitle(const WeekSheet& sheet) {
    return titleLine("定时排序表", sheet);
}

std::string weekPictureTitle(const WeekSheet& sheet) {
    return titleLine("定时周视图", sheet);
}

std::vector<std::string> weekSheetColumns() {
    return {"序号", "播放内容", "定时时间", "星期", "分区", "标记"};
}

std::string weekSheetCsv(const WeekSheet& sheet) {
    // The byte-order mark must be the very first bytes of the text to be recognised.
    std::string csv = ByteOrderMark + csvLine(weekSheetColumns());
    for (const WeekSheetRow& r : sheet.rows)
        csv += csvLine({r.label, r.content, r.time, r.days, r.zones, r.marks});
    return csv;
}
