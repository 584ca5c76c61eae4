// "学年安排…" as a user drives it: the plan shown as months, entries, notes and changes; a day's
// click answering what sounds then; each change of the plan one step, refused with the reason
// when it would be wrong; a make-up day's program and the silent program made with their
// previews in the step that names them; a damaged or later plan shown, never lost; reminders,
// the page as PDF and the print preview.
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <fstream>

#include "FileBytes.h"
#include "TempDir.h"
#include "YearPlanFixture.h"
#include "schedule/TimerFile.h"
#include "yearplan/PlanTexts.h"

namespace {

// Read by the program's own path conversion: the names are Chinese, which a plain stream would
// not find on Windows.
std::string contentOf(const std::string& path) {
    // The bytes are passed on one for one, so line endings such as \r\n reach the comparisons as
    // they stand in the file.
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return {bytes.begin(), bytes.end()};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class YearPlanWindowTest : public YearPlanFixture {};

// The fixture's plan holds four periods and two single days, and its today is Wednesday
// 2027-06-09. The other tests lean on the row positions pinned here, such as row 1 for the Labour
// Day entry.
TEST_F(YearPlanWindowTest, ThePlanIsShownAsMonthsEntriesNotesAndChanges) {
    EXPECT_EQ(window->windowTitle().toStdString(), "学年安排：新文件");
    // The first and last months are those of the earliest start, 2027-02-20, and the latest end,
    // 2028-01-20.
    EXPECT_EQ(labelText("monthsLabel"), "2027年2月 至 2028年1月");
    EXPECT_EQ(calendar().focusDate(), date("2027-06-09"));
    EXPECT_EQ(labelText("dayHeadLabel"), "2027-06-09 星期三（今天）");

    QTreeWidget* entries = entryList();
    // Periods and single days share one list ordered by start date, which puts the single day
    // 2027-05-01 between two periods although it lies inside the first.
    const std::vector<std::vector<std::string>> expected = {
        {"2027-02-20 至 2027-07-10", "程序 1", "第二学期"},
        {"2027-05-01 星期六", "静音", "劳动节"},
        {"2027-07-11 至 2027-08-31", "静音", "暑假"},
        {"2027-09-01 至 2028-01-20", "程序 1", "第一学期"},
        {"2027-10-01 至 2027-10-07", "静音", "国庆假期"},
        {"2027-10-09 星期六", "按星期五（时段的程序）", "调休上课"}};
    // This has to stop the test on a mismatch: the loop below runs over the rows of the list, and
    // a surplus row would index past the end of expected.
    ASSERT_EQ(entries->topLevelItemCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < entries->topLevelItemCount(); ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(entries->topLevelItem(row)->text(column).toStdString(),
                      expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    // Row 4 is the National Day holiday. It lies wholly inside the first term, and of two
    // overlapping periods the shorter decides: 7 days against 142.
    EXPECT_TRUE(entries->topLevelItem(4)->toolTip(0).contains(QStringLiteral("按较短的国庆假期")));

    // The match is exact, so it also proves that a single day inside a period is no overlap worth
    // a note: 05-01 and 10-09 both lie in a term and add no row.
    EXPECT_EQ(rows(list("notesList")),
              (std::vector<std::string>{
                  "重叠：时段 2027-10-01 至 2027-10-07（国庆假期）与时段 2027-09-01 至 "
                  "2028-01-20（第一学期）在 2027-10-01 至 2027-10-07 重叠：按较短的国庆假期"}));
    const std::vector<std::string> changes = rows(list("changesList"));
    // Guards the indexing below, since the vector does not check its bounds.
    ASSERT_GE(changes.size(), 4u);
    // The reminder names a day before the change on which somebody can swap the disk. 2027-02-20
    // is a Saturday, so the day named is Friday the 19th.
    EXPECT_EQ(changes[0], "2027-02-20 起：程序 1 第二学期（在 2027-02-19 星期五 换好U盘）");
    EXPECT_EQ(changes[1], "2027-05-01 起：程序 3 静音 劳动节（在 2027-04-30 星期五 换好U盘）");
    EXPECT_TRUE(button("exportRemindersButton")->isEnabled());
    EXPECT_FALSE(button("makeProgramButton")->isEnabled()) << "program 4 already fits 10-09";
}

// "What rings on a date?": the week view's column of the weekday the date runs, of the program
// that sounds then, with the date above.
TEST_F(YearPlanWindowTest, ADaysClickShowsWhatSoundsThatDay) {
    // Here program is the one on the disk that date and shown lists the timer slots expected in
    // the column. A date may have a program and still ring nothing, as Saturday 2027-06-12 does
    // with program 1.
    const struct {
        const char* date;
        const char* head;
        const char* run;
        int program;
        std::vector<int> shown;
    } cases[] = {
        {"2027-06-10", "2027-06-10 星期四", "U盘上：程序 1（第二学期）", 1, {1, 2}},
        {"2027-06-11", "2027-06-11 星期五", "响的是程序 1 的星期五", 1, {1, 2, 3}},
        {"2027-06-12", "2027-06-12 星期六", "响的是程序 1 的星期六", 1, {}},
        {"2027-05-01", "2027-05-01 星期六", "U盘上：程序 3（静音，劳动节）", 3, {}},
        {"2027-08-10", "2027-08-10 星期二", "U盘上：程序 3（静音，暑假）", 3, {}},
        // The make-up Saturday runs program 4, whose Saturday is program 1's Friday.
        {"2027-10-09", "2027-10-09 星期六", "U盘上：程序 4（按星期五，调休上课）", 4, {1, 2, 3}},
        {"2027-01-15", "2027-01-15 星期五", "未安排：沿用之前的程序", 1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Names the date in a failure message, as the checks below are the same lines for every
        // case.
        SCOPED_TRACE(c.date);
        // An empty cell means the date is outside the months on view. That happens for 2027-01-15,
        // before the February the plan begins with; one click back must be enough to reach it. It
        // stands last in the table, so the moved view affects no other case.
        if (calendar().cellOf(date(c.date)).isEmpty()) click(button("previousMonthButton"));
        clickDate(c.date);
        EXPECT_EQ(labelText("dayHeadLabel"), c.head);
        EXPECT_TRUE(contains(labelText("dayRunLabel"), c.run)) << labelText("dayRunLabel");
        EXPECT_EQ(window->dayColumn().picture().program, c.program);
        EXPECT_EQ(columnSlots(), c.shown);
    }
    // Looking at dates must stay free of side effects: after all the clicks nothing has been asked
    // of the editor side.
    EXPECT_TRUE(face.requests().empty());
}

// The column's entries open in the editor, from the keys as from a double-click.
TEST_F(YearPlanWindowTest, ADaysTimerOpensInTheEditor) {
    // A Friday on program 1, whose column holds slots 1, 2 and 3.
    clickDate("2027-06-11");
    DayColumn& column = window->dayColumn();
    column.setFocus();
    QTest::keyClick(&column, Qt::Key_Down);
    // With nothing selected the first Down takes slot 1, so the second one lands on slot 2.
    QTest::keyClick(&column, Qt::Key_Down);
    EXPECT_EQ(column.selectedSlot(), 2);
    QTest::keyClick(&column, Qt::Key_Return);
    // The order matters: commit comes before show, and show carries the program and then the slot,
    // here program 1, slot 2.
    EXPECT_EQ(face.requests(), (std::vector<std::string>{"say ", "commit", "show 1 2"}));
}

// An exam week chosen on the calendar: the dialog starts with its dates, says the overlap it
// makes, and the period is one step of history, which undo takes back.
TEST_F(YearPlanWindowTest, APeriodChosenOnTheCalendarIsAddedAsOneStep) {
    clickDate("2027-06-21");
    // The plain click sets one end of the range and the Shift click extends it to the other,
    // Monday to Friday.
    clickDate("2027-06-25", Qt::ShiftModifier);
    EXPECT_EQ(calendar().selection(), std::pair(date("2027-06-21"), date("2027-06-25")));
    click(button("addPeriodButton"));
    PlanEntryDialog* dialog = openDialog<PlanEntryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "添加时段");
    EXPECT_EQ(lineEdit(*dialog, "startEdit")->text().toStdString(), "2027-06-21");
    EXPECT_EQ(lineEdit(*dialog, "endEdit")->text().toStdString(), "2027-06-25");
    choose(findWidget<QComboBox>(*dialog, "runCombo"), 2);
    type(lineEdit(*dialog, "nameEdit"), QStringLiteral("期末考试周"));
    // The dialog explains the entry while it is being typed, so the text is read before OK is
    // pressed.
    const std::string meaning = dialog->meaning().toStdString();
    EXPECT_TRUE(contains(meaning, "2027-06-21 至 2027-06-25，共 5 天：程序 2")) << meaning;
    // The new period lasts 5 days and the second term around it 141, so the exam week wins where
    // they overlap.
    EXPECT_TRUE(contains(meaning, "重叠：按较短的期末考试周")) << meaning;
    // The leading colons pick the free function that searches a given dialog. Without them the
    // fixture's own button, which takes only a name, would hide it.
    click(::button(*dialog, "okButton"));

    // Stops the test before periods[1] is read if the period was not added.
    ASSERT_EQ(document.yearPlan().periods.size(), 5u);
    // The new period lands at index 1 and not at the end: periods are kept by start date, and
    // 06-21 falls between 02-20 and 07-11.
    EXPECT_EQ(document.yearPlan().periods[1], period("2027-06-21", "2027-06-25", 2, "期末考试周"));
    EXPECT_EQ(document.undoName(), "添加时段 2027-06-21 至 2027-06-25（期末考试周）");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(face.requests(), (std::vector<std::string>{"say "}));
    const std::vector<std::string> changes = rows(list("changesList"));
    // Searched for by text, so the test does not depend on how many changes come before it.
    // 2027-06-21 is a Monday, so the swap day steps back over the weekend to Friday the 18th.
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        "2027-06-21 起：程序 2 期末考试周（在 2027-06-18 星期五 换好U盘）"),
              changes.end());
    EXPECT_EQ(labelText("dayHeadLabel"), "2027-06-21 星期一");
    EXPECT_EQ(window->dayColumn().picture().program, 2);
    EXPECT_EQ(entryList()->topLevelItemCount(), 7);

    // Undo is called on the document, not on the window, so the checks below prove that the window
    // follows the document by itself: six rows again and program 1 on the shown day.
    document.undo();
    EXPECT_EQ(document.yearPlan().periods.size(), 4u);
    EXPECT_EQ(entryList()->topLevelItemCount(), 6);
    EXPECT_EQ(window->dayColumn().picture().program, 1);
    // The window's keys undo and redo as the editor's do.
    window->activateWindow();
    // Key shortcuts are delivered only to an active window, and activation can take some turns of
    // the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    // The first entry is left from adding the period, as the requests were not cleared. The keys
    // add only undo and redo, in the order pressed.
    EXPECT_EQ(face.requests(), (std::vector<std::string>{"say ", "undo", "redo"}));
}

// Bad dates are said with the field and the reason; the dialog stays and nothing changes.
TEST_F(YearPlanWindowTest, BadDatesAreSaidAndChangeNothing) {
    // Each case reaches a different check or a limit of one: 1899-12-31 is one day below the
    // allowed range. With both dates out of range, as in 2101, the start is the one named. The
    // last case repeats the second term's dates, a tie that the rule of the shorter period cannot
    // settle.
    const struct {
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {"2027-02-30", "2027-03-05", "开始日期：2027-02-30 不是日历上的日期"},
        {"2101-01-04", "2101-01-08", "开始日期：日期 2101-01-04 不在 1900 至 2100 年之间"},
        {"1899-12-31", "1900-01-05", "开始日期：日期 1899-12-31 不在 1900 至 2100 年之间"},
        {"2027-06-21", "6月25日", "结束日期：“6月25日”不是 YYYY-MM-DD 形式的日期"},
        {"2027-06-25", "2027-06-21", "结束日期 2027-06-21 早于开始日期 2027-06-25"},
        {"2027-02-20", "2027-07-10",
         "时段 2027-02-20 至 2027-07-10：与另一个时段的日期完全相同，无法决定哪个优先"},
    };
    // Compared after the loop, to prove that no refused entry left a step in the history.
    const std::size_t steps = document.history().stepCount();
    click(button("addPeriodButton"));
    PlanEntryDialog* dialog = openDialog<PlanEntryDialog>();
    ASSERT_TRUE(dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(lineEdit(*dialog, "startEdit"), QString::fromUtf8(c.start));
        type(lineEdit(*dialog, "endEdit"), QString::fromUtf8(c.end));
        // The explanation in the dialog and the box after OK must give the same words, so the user
        // learns the reason before pressing.
        EXPECT_EQ(dialog->meaning().toStdString(), c.message);
        // Queued before the click, because the box is opened and answered while the click is still
        // running.
        dialogs.answerMessage(Answer::Ok);
        click(::button(*dialog, "okButton"));
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.lastBox().text, c.message);
        EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Warning);
        // Each round expects exactly one box, so the one just checked has to go.
        dialogs.clearBoxes();
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(document.history().stepCount(), steps);
    EXPECT_EQ(document.yearPlan(), schoolTerms());
}

// A period whose program rings nothing is allowed, and the dialog warns of it first.
TEST_F(YearPlanWindowTest, AProgramWithoutAValidTimerIsWarnedOf) {
    click(button("addPeriodButton"));
    PlanEntryDialog* dialog = openDialog<PlanEntryDialog>();
    ASSERT_TRUE(dialog);
    type(lineEdit(*dialog, "startEdit"), QStringLiteral("2027-11-01"));
    type(lineEdit(*dialog, "endEdit"), QStringLiteral("2027-11-05"));
    // Program 5 has no valid timer in the fixture's schedule, which is what brings the warning.
    choose(findWidget<QComboBox>(*dialog, "runCombo"), 5);
    EXPECT_TRUE(
        contains(dialog->meaning().toStdString(),
                 "注意：时段 2027-11-01 至 2027-11-05：程序 5 没有有效的定时，这些日子不会响"))
        << dialog->meaning().toStdString();
    // No answer is queued, because the warning stands in the dialog's text and OK goes through
    // without a question.
    click(::button(*dialog, "okButton"));
    EXPECT_EQ(document.yearPlan().periods.size(), 5u);
    // The new period also overlaps the first term, so there are overlap notes as well; the warning
    // is expected in the last row.
    EXPECT_TRUE(contains(rows(list("notesList")).back(), "程序 5 没有有效的定时"));
}

// A make-up Saturday whose Friday no program carries: the window offers the copy at once, and
// the copy and the day are one step.
TEST_F(YearPlanWindowTest, AMakeUpDayIsOfferedItsProgramInTheSameStep) {
    Schedule schedule = schoolPrograms();
    // Program 4 was the one whose Saturday equals program 1's Friday. Once it is cleared, a day
    // run as a Friday has no program to carry it.
    schedule.clearProgram(4);
    prepare(schedule, schoolTerms());
    // Counted after prepare, so that only what the user does from here on is measured.
    const std::size_t steps = document.history().stepCount();
    clickDate("2027-12-04");
    click(button("addDayButton"));
    PlanEntryDialog* dialog = openDialog<PlanEntryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(lineEdit(*dialog, "startEdit")->text().toStdString(), "2027-12-04");
    // Weekday 5 is Friday, while 2027-12-04 itself is a Saturday.
    choose(findWidget<QComboBox>(*dialog, "weekdayCombo"), 5);
    type(lineEdit(*dialog, "nameEdit"), QStringLiteral("补课"));
    EXPECT_TRUE(contains(dialog->meaning().toStdString(),
                         "U盘上需要一个星期六与程序 1 的星期五相同的程序"));
    // Yes leads on to the copy dialog; No would save the day alone, as the question says.
    dialogs.answerMessage(Answer::Yes);
    click(::button(*dialog, "okButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().text,
              "U盘上需要一个星期六与程序 1 的星期五相同的程序：可按星期复制程序 1 生成。\n"
              "现在按星期复制程序生成它吗？选“否”只保存这一天。");
    EXPECT_EQ(dialogs.lastBox().buttons, Button::Yes | Button::No | Button::Cancel);
    dialogs.clearBoxes();
    EXPECT_EQ(document.history().stepCount(), steps) << "nothing before the copy is chosen";

    ProgramDialog* making = openDialog<ProgramDialog>();
    ASSERT_TRUE(making);
    EXPECT_EQ(making->target(), 4) << "program 3 is the silent one";
    EXPECT_EQ(findWidget<QTableWidget>(*making, "previewTable")->rowCount(), 3);
    EXPECT_TRUE(
        contains(labelTextOf(*making, "summaryLabel"),
                 "程序 4 将是程序 1 的副本，星期六运行星期五的定时；2027-12-04 U盘带程序 4。"));
    // Drops what opening the dialogs has caused, so the list checked below holds only what this OK
    // brings.
    face.clearRequests();
    click(::button(*making, "okButton"));

    // One step more, not two: the copied program and the new day go into the history together.
    EXPECT_EQ(document.history().stepCount(), steps + 1);
    EXPECT_EQ(document.undoName(),
              "按星期复制程序 1 到程序 4（星期六按星期五），添加单日 2027-12-04 星期六（补课）");
    // Saturday takes over Friday's timers. Timer 3 rings on Friday 06-11 but not on Thursday 06-10
    // in the day table above, and in the copy it runs on Friday and Saturday; timer 1 now runs
    // from Monday to Saturday.
    EXPECT_EQ(document.schedule().record(4, 1)[Field::WeekDays], MonToSat);
    EXPECT_EQ(document.schedule().record(4, 3)[Field::WeekDays], FriSat);
    // The new date is later than the other single days, so it is the last one.
    const PlanDay& day = document.yearPlan().days.back();
    EXPECT_EQ(day.date, date("2027-12-04"));
    // The day stores the program that carries it, here the copy just made.
    EXPECT_EQ(day.carrier, 4);
    EXPECT_EQ(face.requests(), (std::vector<std::string>{"say ", "commit", "changed 1 1"}));
    EXPECT_EQ(labelText("dayHeadLabel"), "2027-12-04 星期六");
    EXPECT_EQ(window->dayColumn().picture().program, 4);
    EXPECT_EQ(columnSlots(), (std::vector<int>{1, 2, 3}));

    // A single undo has to take back both halves: the plan is the old one again and all slots of
    // program 4 are free.
    document.undo();
    EXPECT_EQ(document.yearPlan(), schoolTerms());
    EXPECT_TRUE(freeSlots(document.schedule(), 4).size() == TimersPerProgram);
}

// Every program rings something: the window says so and offers to empty one, whose losses its
// dialog names; emptying it and naming it silent are one step.
TEST_F(YearPlanWindowTest, TheSilentProgramIsMadeByEmptyingOne) {
    Schedule schedule = schoolPrograms();
    // Timer 9 on weekdays in every program, including program 3, leaves none that could serve as
    // the silent one.
    for (int p = 1; p <= ProgramCount; ++p) putBell(schedule, p, 9, MonToFri, 0x07, 0x00);
    prepare(schedule, schoolTerms());
    EXPECT_NE(std::find(rows(list("notesList")).begin(), rows(list("notesList")).end(),
                        std::string("警告：") + NoSilentProgramText),
              rows(list("notesList")).end());
    click(button("clearProgramButton"));
    ProgramDialog* making = openDialog<ProgramDialog>();
    ASSERT_TRUE(making);
    EXPECT_EQ(making->target(), 8);
    // Program 8 holds nothing but the timer 9 added above, so this is the only loss the summary
    // names.
    EXPECT_EQ(labelTextOf(*making, "summaryLabel"),
              "程序 8 将没有定时，静音的日子U盘带它。\n程序 8 的定时 09 被清除");
    click(::button(*making, "okButton"));
    EXPECT_EQ(document.undoName(), "清空程序 8 作静音程序，指定静音程序 8");
    // The plan's choice of silent program changes together with the emptied timers; the step's
    // name above covers both.
    EXPECT_EQ(document.yearPlan().silentProgram, 8);
    EXPECT_EQ(freeSlots(document.schedule(), 8).size(), static_cast<std::size_t>(TimersPerProgram));
    const std::vector<std::string> notes = rows(list("notesList"));
    EXPECT_EQ(std::find(notes.begin(), notes.end(), std::string("警告：") + NoSilentProgramText),
              notes.end());
}

// The list and the calendar work together here: a clicked date selects its entry in the list, and
// Delete or the change button then acts on the selected row.
TEST_F(YearPlanWindowTest, EntriesAreChangedAndDeletedFromTheList) {
    // Both the first term and the National Day holiday cover this date, and the shorter holiday
    // has to be the one selected.
    clickDate("2027-10-03");
    QTreeWidget* entries = entryList();
    ASSERT_TRUE(entries->currentItem());
    EXPECT_EQ(entries->currentItem()->text(2).toStdString(), "国庆假期")
        << "the period that decides the date";

    entries->setCurrentItem(entries->topLevelItem(1));
    // The Delete key belongs to the list, so the list takes the focus first.
    entries->setFocus();
    QTest::keyClick(entries, Qt::Key_Delete);
    EXPECT_EQ(document.undoName(), "删除单日 2027-05-01 星期六（劳动节）");
    EXPECT_EQ(document.yearPlan().days.size(), 1u);

    // Row 0 is still the second term, since the deleted day stood below it.
    entries->setCurrentItem(entries->topLevelItem(0));
    click(button("changeEntryButton"));
    PlanEntryDialog* dialog = openDialog<PlanEntryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "修改时段");
    EXPECT_EQ(lineEdit(*dialog, "nameEdit")->text().toStdString(), "第二学期");
    type(lineEdit(*dialog, "endEdit"), QStringLiteral("2027-07-09"));
    click(::button(*dialog, "okButton"));
    EXPECT_EQ(document.undoName(), "修改时段 2027-02-20 至 2027-07-09（第二学期）");
    // The changed period replaces the old one at its place, as its start date stayed the same.
    EXPECT_EQ(document.yearPlan().periods[0].last, date("2027-07-09"));
}

// The window writes the reminders and the page where the user chooses; never into the timer
// file or its companion.
TEST_F(YearPlanWindowTest, RemindersAndThePageAreWrittenWhereTheUserChooses) {
    TempDir temp("year-exports");
    const std::string ics = temp.file("换U盘.ics");
    // The chosen path is queued ahead of the click that opens the file dialog.
    dialogs.answerFile(ics);
    click(button("exportRemindersButton"));
    EXPECT_TRUE(dialogs.boxes().front().file.saving);
    dialogs.clearBoxes();
    const std::string calendarText = contentOf(ics);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the calendar header.
    EXPECT_EQ(calendarText.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    std::size_t events = 0;
    for (std::size_t at = calendarText.find("BEGIN:VEVENT"); at != std::string::npos;
         at = calendarText.find("BEGIN:VEVENT", at + 1))
        ++events;
    // One event for each row of the changes list, so the export and the window cannot drift apart.
    EXPECT_EQ(events, static_cast<std::size_t>(list("changesList")->count()));
    EXPECT_EQ(labelText("resultLabel"), "已写入 " + std::to_string(events) + " 个更换提醒：" + ics);

    const std::string pdf = temp.file("学年.pdf");
    dialogs.answerFile(pdf);
    click(button("exportPdfButton"));
    dialogs.clearBoxes();
    // A PDF file begins with this signature; the rest of the content is not compared.
    EXPECT_EQ(contentOf(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(labelText("resultLabel"), "已导出：" + pdf);
}

// Choosing the open timer file as the export target must end in an error message and leave its
// bytes as they were.
TEST_F(YearPlanWindowTest, TheTimerFileIsNeverWrittenByAnExport) {
    TempDir temp("year-file");
    const std::string timerFile = temp.file("tltiming.mtf");
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(schoolPrograms());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the document opens it.
    std::ofstream(timerFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(document.open(timerFile), Document::OpenResult::Opened);
    // The opened file brings no plan, so the fixture's plan is set on the same schedule to have a
    // page to export.
    prepare(document.schedule(), schoolTerms());
    // The dialog confirmed the replacing; the window refuses all the same.
    dialogs.answerFile(timerFile);
    dialogs.answerMessage(Answer::Ok);
    click(button("exportPdfButton"));
    // Two boxes are expected: the file dialog first, then the refusal.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.lastBox().text, "不能写入定时文件或名称文件本身：" + timerFile);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    dialogs.clearBoxes();
    // Closed before the comparison, so that the check also covers whatever closing does to the
    // file.
    document.close();
    EXPECT_EQ(fileBytes(timerFile), bytes);
}

// A plan damaged in the companion shows what was read and says what was not; one of a later
// version is shown as kept, and nothing can change it.
TEST_F(YearPlanWindowTest, ADamagedOrLaterPlanIsSaidAndKept) {
    TempDir temp("year-damaged");
    const std::string timerFile = temp.file("tltiming.mtf");
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(schoolPrograms());
    std::ofstream(timerFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Writes a companion with the given plan beside the timer file and opens the pair again. A
    // failed ASSERT inside leaves only this lambda, not the test.
    const auto openWith = [&](const std::string& plan) {
        std::ofstream(temp.file("tltiming.names.json"), std::ios::binary)
            << R"({"format": "timer-names", "version": 1, "yearPlan": )" << plan << "}";
        document.close();
        // Only outright failure is ruled out: a faulty plan must not keep the timers from opening.
        ASSERT_NE(document.open(timerFile), Document::OpenResult::Failed);
    };

    // The first period ends four days before it starts and is dropped; the second is sound and
    // gives the one row expected below.
    openWith(R"({"version": 1, "periods": [
        {"start": "2027-06-25", "end": "2027-06-21", "program": 2},
        {"start": "2027-02-20", "end": "2027-07-10", "program": 1, "name": "第二学期"}]})");
    QLabel* problems = ::label(*window, "problemsLabel");
    // Asks whether the label would show along with its window, so the answer does not depend on
    // the window itself being on screen.
    EXPECT_TRUE(problems->isVisibleTo(window));
    // The list must not be empty, because front() is read next.
    ASSERT_FALSE(document.companion().read.problems.empty());
    EXPECT_TRUE(problems->text().contains(
        QString::fromStdString(document.companion().read.problems.front().text)));
    EXPECT_TRUE(problems->text().contains(QStringLiteral("其余照常读入")));
    EXPECT_EQ(entryList()->topLevelItemCount(), 1);
    EXPECT_TRUE(button("addPeriodButton")->isEnabled());

    // Only the plan's version is raised to 2; the companion around it stays at version 1 and is
    // read as usual.
    openWith(R"({"version": 2, "periods": []})");
    EXPECT_TRUE(problems->text().contains(QStringLiteral("不能读的版本")));
    // Nothing of a later plan is taken apart into rows, and each control that could alter it is
    // off.
    EXPECT_EQ(entryList()->topLevelItemCount(), 0);
    for (const char* name : {"addPeriodButton", "addDayButton", "clearProgramButton"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(findWidget<QComboBox>(*window, "silentCombo")->isEnabled());
    document.close();
    EXPECT_EQ(fileBytes(timerFile), bytes);
}

// The page in a print preview across, from the module that prints.
TEST_F(YearPlanWindowTest, ThePageIsPrintedFromAPreviewAcross) {
    bool looked = false;
    // The preview runs its own event loop inside the click below, so the look at it is set up
    // beforehand and fires from within that loop.
    QTimer::singleShot(0, [&looked] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // If some other window or none is modal, looked stays false and the last check fails.
        if (!preview) return;
        looked = true;
        EXPECT_EQ(preview->objectName().toStdString(), "yearPagePreview");
        EXPECT_EQ(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        // Ends the preview's event loop; without it the click would never return.
        preview->reject();
    });
    click(button("printButton"));
    EXPECT_TRUE(looked);
}

}  // namespace
