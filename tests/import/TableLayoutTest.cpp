// Which column holds what, guessed from the header's words or, without one, from the cells.
#include "import/TableLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/WeekSheet.h"

namespace {

// Pairs a role with the column it should be found in. A test lists the roles it expects, the
// layout is guessed from a table read out of text, and expectColumns compares the two role by
// role. A column guessed by mistake therefore fails the test just as a missed one does.
struct Expected {
    ColumnRole role;
    int column;
};

// Roles left out of the list keep what a new ColumnMap holds for them. A span in one column,
// listed without an end, thus also demands that no end was guessed.
void expectColumns(const ColumnMap& map, std::vector<Expected> expected) {
    ColumnMap want;
    for (const Expected& e : expected) want.set(e.role, e.column);
    for (int r = 0; r < ColumnRoleCount; ++r) {
        const auto role = static_cast<ColumnRole>(r);
        EXPECT_EQ(map.column(role), want.column(role)) << roleName(role);
    }
}

TEST(TableLayout, GuessesColumnsFromTheHeadersWords) {
    using R = ColumnRole;
    // The header row counts from 0 and includes blank rows: a title and an empty line put it at 2.
    // Two columns named 时间 become start and end in that order, but 开始时间 after 开始 gets no role, and
    // neither does 备注.
    const struct {
        const char* what;
        const char* text;
        int header;
        std::vector<Expected> columns;
        // The word is taken in its short form: 上课时间 gives 上课, while 时间, 起 and 起止时间 give 开始.
        const char* startWord;
    } cases[] = {
        {"a school's timetable",
         "节次\t上课时间\t下课时间\n第一节\t8:00\t8:45\n",
         0,
         {{R::Name, 0}, {R::Start, 1}, {R::End, 2}},
         "上课"},
        {"a title row above the header",
         "XX中学作息时间表\n\n节次\t上课\t下课\t备注\n第一节\t8:00\t8:45\n",
         2,
         {{R::Name, 0}, {R::Start, 1}, {R::End, 2}},
         "上课"},
        {"every column",
         "名称,开始,结束,星期,内容,分区\n早读,7:30,7:50,一至五,3,1-4\n",
         0,
         {{R::Name, 0},
          {R::Start, 1},
          {R::End, 2},
          {R::WeekDays, 3},
          {R::Content, 4},
          {R::Zones, 5}},
         "开始"},
        {"a span in one column",
         "节次\t起止时间\t铃声\n第一节\t8:00-8:45\t1\n",
         0,
         {{R::Name, 0}, {R::Start, 1}, {R::Content, 2}},
         "开始"},
        {"time twice",
         "时间\t时间\t曲目\n8:00\t8:45\t1\n",
         0,
         {{R::Start, 0}, {R::End, 1}, {R::Content, 2}},
         "开始"},
        {"the first of a role wins", "开始\t开始时间\n8:00\t9:00\n", 0, {{R::Start, 0}}, "开始"},
        {"the slot's own header",
         "定时序号,日期,起,止\n5,周一,8:00,8:45\n",
         0,
         {{R::Slot, 0}, {R::WeekDays, 1}, {R::Start, 2}, {R::End, 3}},
         "开始"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text;
        const TableLayout layout = guessLayout(readTable(text, guessSeparator(text)));
        EXPECT_EQ(layout.headerRow, c.header);
        EXPECT_FALSE(layout.weekSheet);
        expectColumns(layout.columns, c.columns);
        EXPECT_EQ(layout.startWord, c.startWord);
    }
}

// Without a header the first two columns of times are the start and the end, weekdays in words
// are weekdays and the first column of other words the names.
TEST(TableLayout, WithoutAHeaderGuessesFromTheCells) {
    // The row 午休 has no days or times, and it must not keep the two rows above from settling the
    // columns.
    const std::string text =
        "第一节\t周一至周五\t8:00\t8:45\n"
        "第二节\t周一至周五\t8:55\t9:40\n"
        "午休\t\t\t\n";
    const TableLayout layout = guessLayout(readTable(text, '\t'));
    // Here -1 stands for no header; 0 would claim the first lesson as one.
    EXPECT_EQ(layout.headerRow, -1);
    expectColumns(layout.columns, {{ColumnRole::Name, 0},
                                   {ColumnRole::WeekDays, 1},
                                   {ColumnRole::Start, 2},
                                   {ColumnRole::End, 3}});
}

// As it is written now, with the day first, and as older versions wrote it.
TEST(TableLayout, KnowsTheWeekSheetsOwnCsv) {
    const std::string row =
        "\"1-01 [01]\",\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
        "\"07:30:00-08:15:00\",\"1- - - - - - \",\"1- -3- - - \",\"\"\r\n";
    const struct {
        std::string text;
        // Without the day in front the other columns move one to the left, so the five roles are
        // counted from here. The day and the mark have no role, and the time column gives a start
        // without an end although its cells hold spans.
        int first;  // the column of the slot
    } cases[] = {
        {"\"播放日\",\"序号\",\"播放内容\",\"定时时间\",\"星期\",\"分区\",\"标记\"\r\n\"星期一\"," +
             row,
         1},
        {"\"序号\",\"播放内容\",\"定时时间\",\"星期\",\"分区\",\"标记\"\r\n" + row, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const TableLayout layout = guessLayout(readTable(c.text, guessSeparator(c.text)));
        EXPECT_TRUE(layout.weekSheet);
        EXPECT_EQ(layout.headerRow, 0);
        expectColumns(layout.columns, {{ColumnRole::Slot, c.first},
                                       {ColumnRole::Content, c.first + 1},
                                       {ColumnRole::Start, c.first + 2},
                                       {ColumnRole::WeekDays, c.first + 3},
                                       {ColumnRole::Zones, c.first + 4}});
    }
}

}  // namespace
