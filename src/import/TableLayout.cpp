#include "import/TableLayout.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/WeekSheet.h"
#include "import/CellText.h"
#include "import/TimeCell.h"
#include "import/WeekdayCell.h"

namespace {

struct RoleWords {
    ColumnRole role;
    std::vector<std::string_view> words;
};

// In the order they are tried: a column's head that names a span ("起止时间") is the start,
// and the plain "时间" is the start only when nothing else is.
const RoleWords HeaderWords[] = {
    {ColumnRole::Slot, {"定时序号", "定时号"}},
    {ColumnRole::Start, {"起止", "起讫", "时间段"}},
    {ColumnRole::Start, {"开始", "上课", "起"}},
    {ColumnRole::End, {"结束", "下课", "止"}},
    {ColumnRole::WeekDays, {"星期", "日期", "周几"}},
    {ColumnRole::Content, {"内容", "曲目", "铃声", "音乐"}},
    {ColumnRole::Zones, {"分区"}},
    {ColumnRole::Name, {"名称", "节次", "名字", "课节", "事项", "项目"}},
    {ColumnRole::Start, {"时间"}},
};

// Rows searched for a header before the first that holds a time.
constexpr std::size_t HeaderSearch = 10;
// Rows looked at to guess a column from its cells.
constexpr std::size_t CellSample = 50;

bool holdsTime(const TableRow& row) {
    for (const std::string& cell : row.cells)
        if (!isBlankCell(cell) && parseTimeCell(cell)) return true;
    return false;
}

const RoleWords* headerWords(const std::string& cell) {
    const std::string text = withoutBlanks(normalizedCell(cell));
    for (const RoleWords& r : HeaderWords)
        for (std::string_view word : r.words)
            if (text.find(word) != std::string::npos) return &r;
    return nullptr;
}

bool isPlainTime(const RoleWords* words) {
    return words == &HeaderWords[std::size(HeaderWords) - 1];
}

int headerMatches(const TableRow& row) {
    int matches = 0;
    for (const std::string& cell : row.cells)
        if (headerWords(cell)) ++matches;
    return matches;
}

int filledCells(const TableRow& row) {
    int filled = 0;
    for (const std::string& cell : row.cells)
        if (!isBlankCell(cell)) ++filled;
    return filled;
}

// The row with the most header words, then the most filled cells, among those before the
// first time: a title row above the header ("作息时间表") has fewer of both.
int findHeaderRow(const Table& table) {
    int best = -1, bestMatches = 0, bestFilled = 0;
    for (std::size_t r = 0; r < table.rows.size() && r < HeaderSearch; ++r) {
        const TableRow& row = table.rows[r];
        if (holdsTime(row)) break;
        const int matches = headerMatches(row), filled = filledCells(row);
        if (matches > bestMatches ||
            (matches == bestMatches && matches > 0 && filled > bestFilled)) {
            best = static_cast<int>(r);
            bestMatches = matches;
            bestFilled = filled;
        }
    }
    return best;
}

bool isHeader(const TableRow& row, const std::vector<std::string>& columns) {
    if (row.cells.size() != columns.size()) return false;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (normalizedCell(row.cells[i]) != columns[i]) return false;
    return true;
}

// The weekly list's own CSV: its columns after the day's, which sheets of older versions lack.
std::optional<ColumnMap> weekSheetColumnMap(const TableRow& header) {
    int first = 0;
    if (isHeader(header, weekSheetColumns()))
        first = 1;
    else if (!isHeader(header, weekSheetColumnsWithoutDay()))
        return std::nullopt;
    ColumnMap map;
    map.set(ColumnRole::Slot, first);
    map.set(ColumnRole::Content, first + 1);
    map.set(ColumnRole::Start, first + 2);
    map.set(ColumnRole::WeekDays, first + 3);
    map.set(ColumnRole::Zones, first + 4);
    return map;
}

ColumnMap headerColumnMap(const TableRow& header) {
    ColumnMap map;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        const RoleWords* words = headerWords(header.cells[c]);
        if (!words) continue;
        if (!map.has(words->role))
            map.set(words->role, static_cast<int>(c));
        else if (isPlainTime(words) && !map.has(ColumnRole::End))
            map.set(ColumnRole::End, static_cast<int>(c));  // "时间" twice: start, then end
    }
    return map;
}

// What share of a column's filled cells pass the test, among the sample rows.
template <typename Test>
bool mostCellsPass(const Table& table, int firstRow, std::size_t column, Test test) {
    int filled = 0, passed = 0;
    for (std::size_t r = static_cast<std::size_t>(firstRow);
         r < table.rows.size() && r < static_cast<std::size_t>(firstRow) + CellSample; ++r) {
        const auto& cells = table.rows[r].cells;
        if (column >= cells.size() || isBlankCell(cells[column])) continue;
        ++filled;
        if (test(cells[column])) ++passed;
    }
    return filled > 0 && 2 * passed >= filled;
}

bool hasLetters(const std::string& cell) {
    const std::string text = normalizedCell(cell);
    for (char c : text)
        if (!isDigit(c) && c != ',' && c != '-' && c != ' ') return true;
    return false;
}

std::size_t widestRow(const Table& table) {
    std::size_t widest = 0;
    for (const TableRow& row : table.rows) widest = std::max(widest, row.cells.size());
    return widest;
}

// Without a header: the first two columns of times are the start and the end, weekdays written
// in words are the weekdays, and the first column of other words the name.
ColumnMap cellColumnMap(const Table& table) {
    ColumnMap map;
    const std::size_t width = widestRow(table);
    std::vector<bool> taken(width, false);
    const auto isTime = [](const std::string& cell) { return bool(parseTimeCell(cell)); };
    for (std::size_t c = 0; c < width && !map.has(ColumnRole::End); ++c) {
        if (!mostCellsPass(table, 0, c, isTime)) continue;
        map.set(map.has(ColumnRole::Start) ? ColumnRole::End : ColumnRole::Start,
                static_cast<int>(c));
        taken[c] = true;
    }
    const auto isDays = [](const std::string& cell) {
        return hasLetters(cell) && bool(parseWeekdayCell(cell));
    };
    for (std::size_t c = 0; c < width && !map.has(ColumnRole::WeekDays); ++c)
        if (!taken[c] && mostCellsPass(table, 0, c, isDays)) {
            map.set(ColumnRole::WeekDays, static_cast<int>(c));
            taken[c] = true;
        }
    for (std::size_t c = 0; c < width && !map.has(ColumnRole::Name); ++c)
        if (!taken[c] && mostCellsPass(table, 0, c, hasLetters))
            map.set(ColumnRole::Name, static_cast<int>(c));
    return map;
}

bool speaksOfLessons(const TableRow& header, const ColumnMap& map) {
    const int start = map.column(ColumnRole::Start);
    if (start == NoColumn || static_cast<std::size_t>(start) >= header.cells.size()) return false;
    return header.cells[static_cast<std::size_t>(start)].find("上课") != std::string::npos;
}

}  // namespace

std::string roleName(ColumnRole role) {
    switch (role) {
        case ColumnRole::Start:
            return "开始时间";
        case ColumnRole::End:
            return "结束时间";
        case ColumnRole::WeekDays:
            return "星期";
        case ColumnRole::Content:
            return "播放内容";
        case ColumnRole::Zones:
            return "分区";
        case ColumnRole::Name:
            return "名称";
        case ColumnRole::Slot:
            return "定时序号";
    }
    return {};
}

TableLayout guessLayout(const Table& table) {
    TableLayout layout;
    layout.headerRow = findHeaderRow(table);
    if (layout.headerRow < 0) {
        layout.columns = cellColumnMap(table);
        return layout;
    }
    const TableRow& header = table.rows[static_cast<std::size_t>(layout.headerRow)];
    if (const std::optional<ColumnMap> sheet = weekSheetColumnMap(header)) {
        layout.weekSheet = true;
        layout.columns = *sheet;
        return layout;
    }
    layout.columns = headerColumnMap(header);
    if (speaksOfLessons(header, layout.columns)) {
        layout.startWord = "上课";
        layout.endWord = "下课";
    }
    return layout;
}
