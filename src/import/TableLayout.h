#pragma once
// Which column of a table holds what: the start, the end, the weekdays, the content, the zones,
// the name and the slot of the timers; which row is the header. Guessed from the header row's
// words (开始/上课/起, 结束/下课/止, 星期/日期, 内容/曲目/铃声, 分区, 名称/节次), or from what
// the cells hold when there is no header; the user changes what was guessed wrong.

#include <array>
#include <cstdint>
#include <string>

#include "import/Table.h"

enum class ColumnRole : std::uint8_t { Start, End, WeekDays, Content, Zones, Name, Slot };
constexpr int ColumnRoleCount = 7;
constexpr int NoColumn = -1;

// "开始时间", "结束时间", "星期", "播放内容", "分区", "名称", "定时序号".
std::string roleName(ColumnRole role);

class ColumnMap final {
public:
    ColumnMap() { m_columns.fill(NoColumn); }
    // The column (from 0) of the role, NoColumn when no column holds it.
    int column(ColumnRole role) const { return m_columns[static_cast<std::size_t>(role)]; }
    void set(ColumnRole role, int column) { m_columns[static_cast<std::size_t>(role)] = column; }
    bool has(ColumnRole role) const { return column(role) != NoColumn; }
    bool operator==(const ColumnMap&) const = default;

private:
    std::array<int, ColumnRoleCount> m_columns;
};

struct TableLayout {
    int headerRow = -1;  // index in the table's rows; -1 when there is none
    ColumnMap columns;
    bool weekSheet = false;  // the weekly list's own CSV, whose times show periods as periods
    // What the two rings of a row with a start and an end are called after its name: "上课"
    // and "下课" when the header speaks of lessons.
    std::string startWord = "开始";
    std::string endWord = "结束";
};

TableLayout guessLayout(const Table& table);
