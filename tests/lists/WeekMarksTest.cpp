// The marks, the summary, the double-click and the week sheet's commands in the real list window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DarkPalette.h"
#include "ListFixture.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WindowParts.h"
#include "analysis/WeekSheet.h"
#include "print/WeekSheetPainter.h"

namespace {

// Tests here store raw timer records in the schedule, open the weekly or the check list on them,
// and compare the rows, tool tips and labels with expected texts written out in full. The records
// go in through prepare before the window opens; changes made while it is open go through
// document.change, undo and redo, and the window must follow them by itself. Program, document,
// scripted dialogs and the records of activated rows and closes are shared through the fixture.
// Modal dialogs are answered by something arranged before the click that opens them.
constexpr std::uint8_t Mon = 0x01, Tue = 0x02;

// Adds to the list fixture a way to write one timer in a single call, short readers for tool tips
// and labels, and one week of clashes that several tests share.
class WeekMarksTest : public ListFixture {
protected:
    // put writes to this program and the lists open on it, so it is set before a test body stores
    // anything. The export test meets it again in the proposed name, which ends in 程序3.
    WeekMarksTest() { program = 3; }

    // A tracks timer as the editor stores it; a period when the end is given.
    void put(int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m, std::uint8_t eh = 0,
             std::uint8_t em = 0) {
        // Hours and minutes are binary-coded decimal: 0x15 and 0x30 show in the list as 15:30.
        // Passing decimal 15 would store 0x0F, which is no such hour.
        prepare([&](Schedule& s) {
            std::uint8_t* r = s.record(program, slot);
            // Clearing the whole record first means that fields not set below are zero whatever
            // the slot held, so a test that wants a special field has to set it after put.
            std::memset(r, 0, RecordSize);
            r[Field::Number] = static_cast<std::uint8_t>(slot);
            r[Field::Type] = toByte(TimerType::Tracks);
            r[Field::WeekDays] = days;
            r[Field::StartHour] = h;
            r[Field::StartMinute] = m;
            r[Field::Devices] = 0x07;
            r[Field::TypeArea] = 1;
            writeWord(r + Field::Zones, 0x3F);
            // An end of 00:00 can't be told from no end, so a period ending at midnight can't be
            // made here. An end equal to the start still sets the flag and gives a period without
            // length.
            if (eh || em) {
                r[Field::Modes] = ModeFlag::Period;
                r[Field::EndHour] = eh;
                r[Field::EndMinute] = em;
            }
        });
    }

    // item() gives null for a cell that was never written, as in the row of an empty timer, so ask
    // only for rows the list has filled.
    static std::string toolTip(const ListWindow& form, int row, int column) {
        return grid(form)->item(row, column)->toolTip().toStdString();
    }
    static std::string text(const ListWindow& form, const char* name) {
        return label(form, name)->text().toStdString();
    }

    // Monday: a period 08:00-09:00 over a start at 08:30; 10:00 in slots 3 and 7.
    void clashingMonday() {
        // Timer 2 starts inside timer 1's period and is skipped. Timers 3 and 7 start together,
        // and the lower slot wins. Tuesday leaves timer 3 one start without a rival.
        put(1, Mon, 0x08, 0x00, 0x09, 0x00);
        put(2, Mon, 0x08, 0x30);
        put(3, Mon | Tue, 0x10, 0x00);
        put(7, Mon, 0x10, 0x00);
    }
};

TEST_F(WeekMarksTest, WeeklyListMarksEveryClashAndSumsTheWeekUp) {
    clashingMonday();
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    // Five starts are stored but four rows appear: 01, 02 and 03 on Monday, then 03 on Tuesday.
    // The Monday start of timer 07 has no row of its own and shows only in the tool tip of row 2.
    ASSERT_EQ(form->rowCount(), 4);
    // The list's own texts stay as they are.
    EXPECT_EQ(form->cell(0, 1), "1-02 [02]");
    EXPECT_EQ(form->cell(2, 1), "08:30:00");
    const struct {
        int row;
        Mark mark;
        std::string toolTip;
    } rows[] = {
        {0, Mark::Clash, "冲突\n定时 02 在 08:30:00 开始，仍在本时段内，被跳过"},
        {1, Mark::NotExecuted,
         "跳过\n开始时定时 01 的时段（08:00:00-09:00:00）仍在播放，本次被跳过"},
        {2, Mark::Clash, "冲突\n与定时 07 同时开始：位置在前的本条优先，定时 07 被跳过"},
        {3, Mark::None, ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(form->rowMark(r.row), r.mark) << r.row;
        // A mark covers the whole row, so all five columns must carry the same tool tip and
        // colour. An unmarked row must have no brush at all, not merely a light one, so that the
        // palette shows through.
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(toolTip(*form, r.row, c), r.toolTip) << r.row << "," << c;
            if (r.mark != Mark::None)
                EXPECT_EQ(grid(*form)->item(r.row, c)->background().color(),
                          markColours(r.mark).background);
            else
                EXPECT_EQ(grid(*form)->item(r.row, c)->background().style(), Qt::NoBrush);
        }
    }
    // The two skipped starts are those of 02 and 07. Neither timer has another start in the week,
    // so both also count as skipped all week. Timer 07 is counted although it has no row.
    EXPECT_EQ(text(*form, "summaryLabel"), "本周 4 次播放，跳过 2 次，整周都被跳过 2 条");
    EXPECT_EQ(label(*form, "summaryLabel")->toolTip().toStdString(),
              "整周都被跳过的定时：\n"
              "定时 02，星期一：开始时定时 01 的时段（08:00:00-09:00:00）仍在播放，本次被跳过\n"
              "定时 07，星期一：与定时 03 同时开始：位置在前的定时 03 优先，本次被跳过");
    const QLabel* legend = label(*form, "legendLabel");
    EXPECT_TRUE(legend->isVisible());
    for (const char* word : {"↷", "跳过", "！", "冲突", "※", "提示"})
        EXPECT_NE(legend->text().toStdString().find(word), std::string::npos) << word;
    EXPECT_TRUE(button(*form, "printButton")->isVisible());
    EXPECT_TRUE(button(*form, "exportButton")->isVisible());
}

TEST_F(WeekMarksTest, WeeklySummaryNamesTheTimersLeftOut) {
    clashingMonday();
    put(12, 0, 0x08, 0x00, 0x08, 0x00);                                        // no day, no length
    put(20, 0x80, 0x09, 0x00);                                                 // only bit 7
    // The stored number must differ from the slot for the tool tip to name both, 定时 21 and 第 20 条.
    // This comes after put, which would write 20 back.
    prepare([&](Schedule& s) { s.record(program, 20)[Field::Number] = 21; });  // damaged file
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    // The played and skipped counts are the same as without timers 12 and 20: invalid timers add
    // only their own count and their own section of the tool tip.
    EXPECT_EQ(text(*form, "summaryLabel"),
              "本周 4 次播放，跳过 2 次，无效定时 2 条，整周都被跳过 2 条");
    EXPECT_EQ(label(*form, "summaryLabel")->toolTip().toStdString(),
              "无效的定时：\n定时 12：没有选择星期，结束时间与开始时间相同\n"
              "定时 21（第 20 条）：星期只设置了不代表任何一天的第8位\n整周都被跳过的定时：\n"
              "定时 02，星期一：开始时定时 01 的时段（08:00:00-09:00:00）仍在播放，本次被跳过\n"
              "定时 07，星期一：与定时 03 同时开始：位置在前的定时 03 优先，本次被跳过");
}

TEST_F(WeekMarksTest, NewControlsKeepClearOfTheDesignedOnes) {
    clashingMonday();
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    // Pass 0 checks the size the window opens with, pass 1 a larger one. Events are processed
    // first so that the layout has settled before positions are read.
    for (int size : {0, 1}) {
        if (size) form->resize(1200, 800);
        QCoreApplication::processEvents();
        std::vector<QWidget*> parts = {gridFrame(*form),
                                       deleteButton(*form),
                                       editButton(*form),
                                       backButton(*form),
                                       button(*form, "printButton"),
                                       button(*form, "exportButton"),
                                       label(*form, "summaryLabel"),
                                       label(*form, "legendLabel")};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(form->rect().contains(parts[i]->geometry())) << i;
            // Comparing each part only with those before it covers every pair once, 28 pairs for
            // the eight parts.
            for (std::size_t k = 0; k < i; ++k)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[k]->geometry())) << i << k;
        }
    }
    EXPECT_EQ(backButton(*form)->text().toStdString(), "返回");
}

TEST_F(WeekMarksTest, ColoursStayReadableOnADarkDesktop) {
    clashingMonday();
    // The palette is set before the window opens, so the list is built under it. It belongs to the
    // whole application, hence the reset at the end.
    QApplication::setPalette(darkPalette());
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    const QColor ink = grid(*form)->item(0, 1)->foreground().color();
    const QColor paper = grid(*form)->item(0, 1)->background().color();
    // The row sets its own text colour rather than the palette's light one.
    EXPECT_LT(qGray(ink.rgb()) + 100, qGray(paper.rgb()));
    QApplication::setPalette(QPalette());
}

// A double-clicked row asks for its timer by slot, slot 100 too: whether the editor can show it
// is the editor's to decide.
TEST_F(WeekMarksTest, DoubleClickAsksForTheRowsTimer) {
    clashingMonday();
    // Tuesday 06:00 sorts before timer 3's 10:00, so slot 100 takes row 3 and timer 3 moves to row
    // 4. Row and slot thus differ in each case, and a mix-up of the two shows.
    put(100, Tue, 0x06, 0x00);
    const struct {
        int row;
        int slot;
    } cases[] = {
        {1, 2},    // 1-02 [02]
        {4, 3},    // 2-02 [03]
        {3, 100},  // 2-01 [100]
    };
    for (const auto& c : cases) {
        activated.clear();
        auto form = openWeek();
        ASSERT_NE(form, nullptr);
        QTableWidget* table = grid(*form);
        // The mouse events go to the viewport, so the cell is measured in its coordinates. A row
        // scrolled out of sight would get no click, which the next check rules out.
        const QRect cell = table->visualItemRect(table->item(c.row, 2));
        ASSERT_TRUE(table->viewport()->rect().contains(cell.center())) << c.row;
        // As a mouse delivers it: a click, then the second press that makes it a double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // Comparing the whole vector also proves that the click and the double-click together ask
        // only once.
        EXPECT_EQ(activated, std::vector<int>{c.slot}) << c.row;
        EXPECT_EQ(closes, 0) << c.row;
    }
}

TEST_F(WeekMarksTest, CheckListMarksTimersThatNeverRunAndForgetsDeletedOnes) {
    put(1, Mon, 0x08, 0x00);
    put(2, 0, 0x08, 0x00, 0x08, 0x00);  // no day, end equal to start
    put(3, Mon, 0x08, 0x00);
    // put stores 1 in this field. With 0 there, and the rest of the record cleared, no usable
    // track number is left.
    prepare([&](Schedule& s) { s.record(program, 3)[Field::TypeArea] = 0; });  // no track
    auto form = openCheck();
    EXPECT_EQ(form->rowMark(0), Mark::None);
    EXPECT_EQ(form->rowMark(1), Mark::NeverRuns);
    EXPECT_EQ(toolTip(*form, 1, 3), "无效\n没有选择星期\n结束时间与开始时间相同");
    EXPECT_EQ(form->rowMark(2), Mark::NeverRuns);
    EXPECT_EQ(toolTip(*form, 2, 0), "无效\n十个曲目号都是0或大于999");
    // The check list has a row for each slot, row = slot - 1, so this is the undefined slot 4.
    EXPECT_EQ(form->rowMark(3), Mark::None);
    EXPECT_EQ(grid(*form)->item(3, 2), nullptr);  // an empty timer's cells stay unwritten
    EXPECT_EQ(text(*form, "summaryLabel"), "已定义 3 条定时，其中 2 条无效");
    // Free slots are counted out of 99: 99 - 3 = 96, and 97 once timer 2 is deleted below.
    EXPECT_TRUE(text(*form, "legendLabel").ends_with("空闲序号 96 个"));
    EXPECT_FALSE(button(*form, "printButton")->isVisible());

    // Deleted as the editor deletes: the working timer stored with number 0.
    Timer emptied = scratch;
    emptied.number = 0;
    // A copy goes to storeTimer, so the fixture's own program can't be altered by the call.
    std::uint8_t p = program;
    document.change("delete", [&](Schedule& s) { storeTimer(emptied, s, p, 2); });
    EXPECT_EQ(form->rowMark(1), Mark::None);
    EXPECT_EQ(toolTip(*form, 1, 3), "");
    EXPECT_EQ(text(*form, "summaryLabel"), "已定义 2 条定时，其中 1 条无效");
    EXPECT_TRUE(text(*form, "legendLabel").ends_with("空闲序号 97 个"));
}

// A timer none of whose starts runs is marked in the check list as its starts are in the
// weekly list; a slot only paged past is counted and not marked.
TEST_F(WeekMarksTest, CheckListAgreesWithTheWeeklyList) {
    put(1, Mon | Tue, 0x08, 0x00, 0x09, 0x00);
    put(2, Mon | Tue, 0x08, 0x30);
    put(3, Mon | Tue, 0x10, 0x00);
    put(7, Mon, 0x10, 0x00);
    // Slot 9 gets a number, a type and devices but no day, start or track. That makes it a blank
    // timer, counted apart from the defined and the invalid ones.
    prepare([&](Schedule& s) {
        std::uint8_t* blank = s.record(program, 9);
        std::memset(blank, 0, RecordSize);
        blank[Field::Number] = 9;
        blank[Field::Devices] = AllDevices;
        blank[Field::Type] = toByte(TimerType::Tracks);
    });

    auto week = openWeek();
    ASSERT_NE(week, nullptr);
    for (int row = 0; row < week->rowCount(); ++row) {
        if (!week->cell(0, row).ends_with("[02]")) continue;
        EXPECT_EQ(week->rowMark(row), Mark::NotExecuted) << row;
    }
    week->close();

    auto form = openCheck();
    // Rows 1, 6 and 8 are slots 2, 7 and 9. Timer 2 is skipped for the same reason on both its
    // days, so the tool tip joins them in one line, 星期一、二.
    const struct {
        int row;
        Mark mark;
        std::string toolTip;
    } rows[] = {
        {0, Mark::None, ""},
        {1, Mark::Silent,
         "整周都被跳过\n"
         "星期一、二：开始时定时 01 的时段（08:00:00-09:00:00）仍在播放，本次被跳过"},
        {2, Mark::None, ""},
        {6, Mark::Silent,
         "整周都被跳过\n星期一：与定时 03 同时开始：位置在前的定时 03 优先，本次被跳过"},
        {8, Mark::None, ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(form->rowMark(r.row), r.mark) << r.row;
        EXPECT_EQ(toolTip(*form, r.row, 1), r.toolTip) << r.row;
    }
    // substr counts bytes: the four characters take three bytes each in UTF-8, so 12 is exactly
    // their length.
    EXPECT_EQ(form->cell(1, 8).substr(0, 12), "内存曲目");  // the list's own texts stay
    EXPECT_EQ(text(*form, "summaryLabel"),
              "已定义 4 条定时，其中 0 条无效，2 条整周都被跳过；空白定时 1 条");
    // 99 less the four defined timers is 95, so the blank slot 9 still counts as free.
    EXPECT_TRUE(text(*form, "legendLabel").ends_with("空闲序号 95 个"));
    for (const char* word : {"×", "无效", "∅", "整周都被跳过", "※", "提示"})
        EXPECT_NE(text(*form, "legendLabel").find(word), std::string::npos) << word;
}

// Every row the document reports changed is written whole, cells, mark and tool tip alike:
// after one step that empties several slots, after its undo and after its redo. A row whose
// mark came from a deleted timer loses it too.
TEST_F(WeekMarksTest, ChangedRowsAreWrittenWhole) {
    put(1, Mon | Tue, 0x08, 0x00, 0x09, 0x00);
    put(2, Mon | Tue, 0x08, 0x30);  // never heard under timer 1
    put(3, Mon, 0x15, 0x30, 0x16, 0x00);
    auto form = openCheck();
    // Gives five cell texts followed by the tool tip at index 5. The mark isn't included, so it is
    // checked separately.
    const auto rowOf = [&](int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 5; ++c) cells.push_back(form->cell(c, row));
        cells.push_back(toolTip(*form, row, 2));
        return cells;
    };
    // Copies of the texts, taken before the change, so that the rows can be compared with them
    // after the undo.
    const std::vector<std::vector<std::string>> filled = {rowOf(0), rowOf(1), rowOf(2)};
    ASSERT_EQ(filled[2][2], "15:30:00-16:00:00");
    ASSERT_EQ(form->rowMark(1), Mark::Silent);
    ASSERT_NE(filled[1][5], "");

    std::uint8_t p = program;
    // Both slots are emptied in one change, so a single undo must bring both back and a single
    // redo must empty both again.
    document.change("删除 2 条定时", [&](Schedule& s) {
        for (int slot : {1, 3}) storeTimer(Timer{}, s, p, slot);
    });
    // Has the same six places as rowOf: the slot's label, the text for an undefined timer, three
    // empty cells and an empty tool tip.
    const auto emptied = [](const char* label) {
        return std::vector<std::string>{label, "尚未定义", "", "", "", ""};
    };
    const auto expectEmptied = [&] {
        EXPECT_EQ(rowOf(0), emptied("01"));
        EXPECT_EQ(rowOf(2), emptied("03"));
        EXPECT_EQ(form->rowMark(1), Mark::None);
        EXPECT_EQ(toolTip(*form, 1, 2), "") << "timer 1 no longer hides timer 2";
        EXPECT_EQ(form->cell(2, 1), filled[1][2]);
    };
    expectEmptied();
    document.undo();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(rowOf(row), filled[row]) << row;
    EXPECT_EQ(form->rowMark(1), Mark::Silent);
    document.redo();
    expectEmptied();
}

// Reads in binary so that line ends and the byte order mark compare exactly. A file that can't be
// opened gives an empty string, which fails the comparisons below.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(WeekMarksTest, ExportWritesCsvOrPdfByTheChosenName) {
    clashingMonday();
    TempDir dir("week-export");
    auto form = openWeek();
    ASSERT_NE(form, nullptr);

    // The answer is queued before the click because the export runs inside it and takes the answer
    // when the file dialog is asked for.
    dialogs.answerFile(dir.file("week.csv"));
    button(*form, "exportButton")->click();
    // One box means the file dialog alone: a successful export shows no message.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().file.fileName, "/srv/bells/tltiming-程序3.csv");
    const WeekSheet sheet =
        buildWeekSheet(analyzeWeek(document.schedule(), program), "tltiming.mtf", 1, "");
    EXPECT_EQ(fileText(dir.file("week.csv")), weekSheetCsv(sheet));

    // The suffix in capitals must still choose the PDF.
    dialogs.answerFile(dir.file("week.PDF"));
    button(*form, "exportButton")->click();
    EXPECT_EQ(fileText(dir.file("week.PDF")).substr(0, 5), "%PDF-");
    EXPECT_EQ(dialogs.boxes().size(), 2u);

    dialogs.answerFile(dir.file("missing/week.csv"));
    dialogs.answerMessage(Answer::Ok);
    button(*form, "exportButton")->click();
    // Two boxes from the exports above, then this one's file dialog and its error message.
    ASSERT_EQ(dialogs.boxes().size(), 4u);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    EXPECT_EQ(dialogs.lastBox().text, "导出失败，无法写入文件：" + dir.file("missing/week.csv"));

    // A timer file's name never receives the sheet.
    dialogs.answerFile(dir.file("tltiming.mtf"));
    button(*form, "exportButton")->click();
    EXPECT_FALSE(std::filesystem::exists(dir.file("tltiming.mtf")));
    EXPECT_EQ(fileText(dir.file("tltiming.mtf.csv")), weekSheetCsv(sheet));

    // No file name stands for a cancelled dialog. The list must stay open after this and after the
    // exports before it.
    dialogs.answerFile(std::nullopt);
    button(*form, "exportButton")->click();
    EXPECT_EQ(closes, 0);
}

TEST_F(WeekMarksTest, PrintShowsThePreviewOfTheSheet) {
    clashingMonday();
    auto form = openWeek();
    ASSERT_NE(form, nullptr);
    // Stays -1 if the preview or its page view isn't found, so the final check fails instead of
    // passing unnoticed.
    int pages = -1;
    // Set up before the click because the click doesn't return while the modal preview is open.
    // The timer fires in the preview's own event loop, counts the pages, and closes it with reject
    // so that the test goes on.
    QTimer::singleShot(0, [&pages] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        auto* pageView = preview->findChild<QPrintPreviewWidget*>();
        if (pageView) {
            pageView->updatePreview();
            pages = pageView->pageCount();
        }
        preview->reject();
    });
    button(*form, "printButton")->click();
    // The picture of the week, then the rows.
    EXPECT_EQ(pages, 2);
}

}  // namespace
