/*
 * Shows the school-year plan in one window: the months, the list of entries, the notes, the
 * changes of the stick and the day in focus. refresh evaluates plan, schedule and names together
 * into m_stick and m_changes, and the show methods draw from these and from m_first, so it has to
 * run before them. The document is held const: edits, new programs, undo and redo leave as
 * signals, and the document's notice of a change brings them back through refresh. Calendar and
 * entry list follow each other's selection, with m_syncing and signal blockers keeping one from
 * answering the other. Exports and printing work from the same evaluated plan.
 */
#include "yearview/YearPlanWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>
#include <algorithm>

#include "analysis/WeekPicture.h"
#include "platform/FileNames.h"
#include "platform/FileReplace.h"
#include "platform/TextFormat.h"
#include "print/YearCalendarPainter.h"
#include "ui_YearPlanWindow.h"
#include "widgets/PrintModule.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"
#include "yearplan/PlanTexts.h"
#include "yearplan/Reminders.h"
#include "yearplan/YearPlanJson.h"
#include "yearview/DayColumn.h"
#include "yearview/ProgramDialog.h"
#include "yearview/YearCalendar.h"
#include "yearview/YearPagePrinting.h"

namespace {

// The plan and document texts are UTF-8 std::string, Qt's widgets take QString; the texts of this
// window cross over here.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The row's data: which entry it shows.
constexpr int EntryRole = Qt::UserRole;
// An index alone is ambiguous, since periods and single days are counted separately from 0; this
// flag says which of the two lists the index belongs to.
constexpr int DayRole = Qt::UserRole + 1;
// The same role number as EntryRole, which does not clash because this one is set on items of the
// changes list and that one on items of the entry tree.
constexpr int DateRole = Qt::UserRole;

// Silence wins over the program's colour: a silent entry is hatched grey whatever program number
// comes with it. The outline runs from 0 to 11, as a one-pixel pen covers both edges of a 12-pixel
// chip that way.
QIcon chipOf(int program, bool silent) {
    QPixmap chip(12, 12);
    chip.fill(silent ? silentColour() : programColour(program));
    QPainter painter(&chip);
    if (silent) painter.fillRect(chip.rect(), QBrush(QColor(0x9E, 0x9E, 0x9E), Qt::BDiagPattern));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 11, 11);
    return QIcon(chip);
}

// A plan problem of the companion is said with the plan's key before it.
bool isPlanProblem(const NamesProblem& problem) {
    // rfind from position 0 can match at the very start and nowhere else, so this tests for a
    // prefix without searching the whole text.
    return problem.text.rfind(YearPlanKey, 0) == 0;
}

// The timer file's name without its suffix, beside which the exports are proposed.
std::string besideTimerFile(const Document& document, const std::string& suffix) {
    // Without a file there is no folder to propose, so a bare name is given.
    if (document.state() != DocumentState::File) return "年度安排" + suffix;
    std::string base = document.path();
    const std::string end = base.size() >= 4 ? base.substr(base.size() - 4) : std::string();
    // Case does not count: "D:/bell.MTF" with ".ics" gives "D:/bell.ics". A path with another
    // ending keeps it, so "D:/bell.dat" gives "D:/bell.dat.ics". Paths under four characters
    // compare as empty and stay whole.
    if (QString::fromStdString(end).compare(QStringLiteral(".mtf"), Qt::CaseInsensitive) == 0)
        base.resize(base.size() - 4);
    return base + suffix;
}

}  // namespace

YearPlanWindow::YearPlanWindow(const Document& document, Dialogs& dialogs, PlanClock clock,
                               QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::YearPlanWindow>()),
      m_document(document),
      m_dialogs(dialogs),
      m_clock(std::move(clock)) {
    m_ui->setupUi(this);
    m_ui->entryList->setColumnWidth(0, 170);
    m_ui->entryList->setColumnWidth(1, 150);
    // Item 0 stands for the automatic choice and item p for program p, so an item's index equals
    // its data. showSilentChoice relies on this when it selects by program number. The texts are
    // filled in there, as they depend on the names and timers.
    m_ui->silentCombo->addItem(QString(), 0);
    for (int p = 1; p <= ProgramCount; ++p) m_ui->silentCombo->addItem(QString(), p);
    calendar().setDayTip([this](Date d) { return dayTip(d); });
    connectControls();
    setUpKeys();
    // Changes made here, in the editor or by undo all arrive by this notice; nothing else has to
    // tell the window to redraw after an edit.
    m_subscription = m_document.observe([this](const ScheduleChange&) { refresh(); });
    const Date today = m_clock.today();
    calendar().setToday(today);
    // m_first must be set before refresh, which lays out the calendar from it.
    m_first = firstMonthShown(m_document.yearPlan(), today);
    refresh();
    const Month last = m_first.plus(MonthsOnPage - 1);
    const Month now = Month::of(today);
    // Today gets the focus if it lies on the page; otherwise the page's first day does, so that
    // opening the window does not turn away from the plan's months. This follows refresh because
    // showDay does nothing until m_stick exists.
    showDate(now >= m_first && now <= last ? today : m_first.first());
}

YearPlanWindow::~YearPlanWindow() = default;

YearCalendar& YearPlanWindow::calendar() const {
    return *m_ui->calendar;
}

DayColumn& YearPlanWindow::dayColumn() const {
    return *m_ui->dayColumn;
}

void YearPlanWindow::connectControls() {
    const Ui::YearPlanWindow& ui = *m_ui;
    connect(ui.previousYearButton, &QPushButton::clicked, this,
            [this] { showMonths(m_first.plus(-12)); });
    connect(ui.previousMonthButton, &QPushButton::clicked, this,
            [this] { showMonths(m_first.plus(-1)); });
    connect(ui.nextMonthButton, &QPushButton::clicked, this,
            [this] { showMonths(m_first.plus(1)); });
    connect(ui.nextYearButton, &QPushButton::clicked, this,
            [this] { showMonths(m_first.plus(12)); });
    connect(ui.todayButton, &QPushButton::clicked, this, [this] { showDate(m_clock.today()); });
    connect(ui.calendar, &YearCalendar::monthsWanted, this,
            [this](Month first) { showMonths(first); });
    // selectEntryOf marks its change of the list as syncing, so the list does not send the
    // calendar back to the entry's first date.
    connect(ui.calendar, &YearCalendar::focusChanged, this, [this](Date d) {
        showDay();
        selectEntryOf(d);
    });
    // The entry is looked up afresh for the activated date. A date that no entry decides clears
    // the selection, and then no dialog opens.
    connect(ui.calendar, &YearCalendar::dateActivated, this, [this](Date d) {
        selectEntryOf(d);
        if (selectedEntry()) changeEntry();
    });
    // The buttons follow every change of row, also one made by selectEntryOf; the calendar follows
    // just those the user makes.
    connect(ui.entryList, &QTreeWidget::currentItemChanged, this, [this] {
        enableActions();
        if (m_syncing) return;
        if (const std::optional<EntryRef> entry = selectedEntry()) {
            // With its signals on, the calendar would call selectEntryOf for the date and might
            // pick another row. A period whose first date also has a single-day entry could then
            // not stay selected, because the day entry decides that date. showDay is called by
            // hand as the signal is held back.
            const QSignalBlocker quiet(m_ui->calendar);
            calendar().setFocusDate(entryDate(*entry));
            showDay();
        }
    });
    connect(ui.entryList, &QTreeWidget::itemActivated, this, [this] { changeEntry(); });
    connect(ui.addPeriodButton, &QPushButton::clicked, this, [this] { addPeriod(); });
    connect(ui.addDayButton, &QPushButton::clicked, this, [this] { addDay(); });
    connect(ui.changeEntryButton, &QPushButton::clicked, this, [this] { changeEntry(); });
    connect(ui.removeEntryButton, &QPushButton::clicked, this, [this] { removeEntry(); });
    // activated comes from the user's choice and not from setCurrentIndex, so refreshing the combo
    // does not ask for an edit.
    connect(ui.silentCombo, &QComboBox::activated, this, [this](int i) { chooseSilentProgram(i); });
    connect(ui.clearProgramButton, &QPushButton::clicked, this, [this] { makeSilentProgram(); });
    connect(ui.makeProgramButton, &QPushButton::clicked, this, [this] { makeCarrier(); });
    connect(ui.changesList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const std::optional<Date> d = Date::fromDayNumber(item->data(DateRole).toInt()))
            showDate(*d);
    });
    connect(ui.exportRemindersButton, &QPushButton::clicked, this, [this] { exportReminders(); });
    connect(ui.printButton, &QPushButton::clicked, this, [this] { printPage(); });
    connect(ui.exportPdfButton, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(ui.closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Passed straight on: the window has no way to show a timer itself, its owner takes this to
    // the editor.
    connect(ui.dayColumn, &DayColumn::timerActivated, this, &YearPlanWindow::timerActivated);
}

void YearPlanWindow::setUpKeys() {
    // The shortcuts belong to the window and work whichever of its controls has the keyboard
    // focus.
    const auto key = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { emit undoRequested(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { emit redoRequested(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { emit redoRequested(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { showDate(m_clock.today()); });
    // A shortcut does not know of the button's state, so it is asked here; the Insert key below
    // does the same for a plan that cannot be edited.
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (m_ui->printButton->isEnabled()) printPage();
    });
    key(QKeySequence(Qt::Key_Insert), [this] {
        if (m_ui->addPeriodButton->isEnabled()) addPeriod();
    });
    // Delete is caught on the list rather than made a shortcut of the window, so that it removes
    // an entry while the list has the focus and not from elsewhere.
    m_ui->entryList->installEventFilter(this);
    installWindowKeys(this, m_ui->closeButton);
}

bool YearPlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->entryList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_ui->removeEntryButton->isEnabled()) removeEntry();
        // The key is swallowed even when nothing may be removed, so the list does not handle it in
        // some other way.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void YearPlanWindow::showEvent(QShowEvent* event) {
    // The window may have been hidden over midnight, so today's mark is taken anew from the clock
    // at each showing, and showDay renews the words beside the date.
    calendar().setToday(m_clock.today());
    QWidget::showEvent(event);
    showDay();
}

void YearPlanWindow::placeBeside(QWidget* other) {
    // Placed once: on later calls the window stays where the user has moved it. A null neighbour
    // does not use up that one chance.
    if (m_placed || !other) return;
    m_placed = true;
    showBeside(this, other);
}

void YearPlanWindow::showDate(Date date) {
    const Month month = Month::of(date);
    // The page turns before the focus moves, so that the calendar already has the date's month. A
    // date outside the page puts its month first: from a page starting in September, a date in the
    // August before makes August the first month.
    if (month < m_first || month > m_first.plus(MonthsOnPage - 1)) showMonths(month);
    calendar().setFocusDate(date);
    showDay();
    selectEntryOf(date);
}

void YearPlanWindow::showMonths(Month first) {
    // Turning the page leaves the focus date and the list's selection to the calendar and to the
    // caller.
    m_first = first;
    showCalendar();
}

// Everything the window shows follows the document: the schedule decides which programs fit
// the plan, the names what they are called.
void YearPlanWindow::refresh() {
    // The plan is evaluated first and its changes derived from it, since the steps below read
    // both. enableActions comes last because it depends on the rebuilt list's selection and on
    // m_changes.
    m_stick.emplace(m_document.yearPlan(), m_document.schedule(), m_document.names());
    m_changes = stickChanges(*m_stick);
    const std::string name = timerFileName();
    setWindowTitle(QStringLiteral("学年安排：") + qs(name));
    showProblems();
    showCalendar();
    showEntries();
    showSilentChoice();
    showNotes();
    showChanges();
    showDay();
    enableActions();
}

void YearPlanWindow::showCalendar() {
    // The calendar takes its days and legend from the page that is printed and exported, so screen
    // and paper agree.
    const YearPage sheet = page();
    calendar().setDays(m_first, sheet.days, sheet.legend);
    m_ui->monthsLabel->setText(qs(m_first.text() + " 至 " + m_first.plus(MonthsOnPage - 1).text()));
}

YearPage YearPlanWindow::page() const {
    // Needs m_stick, so refresh must have run once before anything asks for a page.
    return buildYearPage(*m_stick, m_first, timerFileName(), m_clock.today());
}

std::string YearPlanWindow::timerFileName() const {
    if (m_document.state() != DocumentState::File) return "新文件";
    return lastComponent(m_document.path());
}

// Two separate cases: a plan this program cannot edit at all, and single parts that were not read
// while the rest was. Both can show together, and the label takes no room when there is neither.
void YearPlanWindow::showProblems() {
    std::vector<std::string> lines;
    const YearPlan& plan = m_document.yearPlan();
    if (!plan.editable())
        lines.push_back(
            "名称文件中的年度安排是本程序不能读的版本：它原样保留在名称文件中，这里不能修改。");
    std::vector<std::string> problems;
    // The companion's problems also concern other names; those without the plan's key in front are
    // left out here.
    for (const NamesProblem& p : m_document.companion().read.problems)
        if (isPlanProblem(p)) problems.push_back(p.text);
    if (!problems.empty()) {
        lines.push_back(
            "名称文件中的年度安排有问题，这些部分没有读入（其余照常读入，名称文件在允许替换之前保持"
            "原样）：");
        lines.insert(lines.end(), problems.begin(), problems.end());
    }
    m_ui->problemsLabel->setText(qs(joinedLines(lines)));
    m_ui->problemsLabel->setVisible(!lines.empty());
}

void YearPlanWindow::showEntries() {
    // Remembered before the clearing, as kind and index. selectedEntry already checks against the
    // new plan: after the last of three periods is removed, index 2 no longer fits a size of 2 and
    // nothing is selected again.
    const std::optional<EntryRef> before = selectedEntry();
    // Clearing and refilling would otherwise report a current row at each step and drag the
    // calendar's focus along. As the reports are held back, refresh calls enableActions itself.
    const QSignalBlocker quiet(m_ui->entryList);
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    QTreeWidget* list = m_ui->entryList;
    list->clear();
    const YearPlan& plan = m_document.yearPlan();
    const std::vector<PeriodOverlap> overlaps = periodOverlaps(plan);
    struct Row {
        Date date;
        EntryRef entry;
    };
    // Periods go in before days, and the stable sort keeps that order for equal dates: a period
    // from 1 May stands above a single day on 1 May, and two periods with the same start keep the
    // plan's order.
    std::vector<Row> rows;
    for (int i = 0; i < static_cast<int>(plan.periods.size()); ++i)
        rows.push_back({plan.periods[static_cast<std::size_t>(i)].first, {false, i}});
    for (int i = 0; i < static_cast<int>(plan.days.size()); ++i)
        rows.push_back({plan.days[static_cast<std::size_t>(i)].date, {true, i}});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.date < b.date; });
    for (const Row& row : rows) {
        QStringList texts;
        std::vector<std::string> tips;
        // Set for single days alone, so the red text below marks a day that the stick does not
        // meet and not a period.
        bool unmet = false;
        int program = 0;
        bool silent = false;
        if (row.entry.day) {
            const PlanDay& d = plan.days[static_cast<std::size_t>(row.entry.index)];
            texts << qs(d.date.text() + " " + weekdayName(d.date.weekday()))
                  << qs(entryRunText(*m_stick, d)) << qs(d.name);
            const DayRun run = m_stick->run(d.date);
            unmet = run.unmet;
            if (unmet && run.plan.program && !run.plan.silent)
                tips.push_back(carrierNeedText(*m_stick, run));
            // A day is coloured by the program that the stick really runs, a period by the program
            // it names. A day whose program is still lacking can therefore look different from
            // what it asks for.
            program = run.runProgram;
            silent = run.plan.silent;
        } else {
            const PlanPeriod& p = plan.periods[static_cast<std::size_t>(row.entry.index)];
            texts << qs(p.first.text() + " 至 " + p.last.text()) << qs(entryRunText(*m_stick, p))
                  << qs(p.name);
            // An overlap is told on both rows of the pair, so it is found from either one.
            for (const PeriodOverlap& o : overlaps)
                if (o.shorter == row.entry.index || o.longer == row.entry.index)
                    tips.push_back(overlapText(*m_stick, o));
            program = p.program;
            silent = p.silent;
        }
        auto* item = new QTreeWidgetItem(texts);
        item->setData(0, EntryRole, row.entry.index);
        item->setData(0, DayRole, row.entry.day);
        item->setIcon(1, chipOf(program, silent));
        const QString tip = qs(joinedLines(tips));
        for (int c = 0; c < 3; ++c) {
            // The cell's own text leads the tip, since a narrow column may cut it short.
            item->setToolTip(c, tip.isEmpty() ? texts[c] : texts[c] + "\n" + tip);
            if (unmet) item->setForeground(c, QColor(0xB0, 0x00, 0x00));
        }
        list->addTopLevelItem(item);
        // The row is selected after it has joined the tree, because an item outside the tree
        // cannot be its current one.
        if (before && before->day == row.entry.day && before->index == row.entry.index)
            list->setCurrentItem(item);
    }
}

void YearPlanWindow::showSilentChoice() {
    QComboBox* combo = m_ui->silentCombo;
    const int automatic = m_stick->silentProgram();
    const int named = m_document.yearPlan().silentProgram;
    // The found program is named just while the choice is automatic: with none named and program 5
    // found, item 0 reads "自动（程序 5）". With a program named, or none found, it reads plain "自动".
    combo->setItemText(0, automatic && !named ? QStringLiteral("自动（程序 %1）").arg(automatic)
                                              : QStringLiteral("自动"));
    for (int p = 1; p <= ProgramCount; ++p) {
        QString text = qs(programText(m_document.names(), p));
        // Any program can be chosen, so one that would ring is marked and not left out.
        if (m_stick->hasValidTimer(p)) text += QStringLiteral("：有定时，会响");
        combo->setItemText(p, text);
    }
    // 0 selects the automatic item and p the item of program p, by the order the constructor added
    // them in.
    combo->setCurrentIndex(named);
}

void YearPlanWindow::showNotes() {
    QListWidget* notes = m_ui->notesList;
    notes->clear();
    for (const PeriodOverlap& o : periodOverlaps(m_document.yearPlan()))
        notes->addItem(qs("重叠：" + overlapText(*m_stick, o)));
    for (const std::string& w : m_stick->warnings()) {
        auto* item = new QListWidgetItem(qs("警告：" + w));
        item->setForeground(QColor(0xB0, 0x00, 0x00));
        notes->addItem(item);
    }
    // A line in place of an empty list tells the user that the plan was looked at and nothing came
    // up.
    if (notes->count() == 0) notes->addItem(QStringLiteral("年度安排没有需要留意的地方"));
}

void YearPlanWindow::showChanges() {
    QListWidget* list = m_ui->changesList;
    list->clear();
    for (const StickChange& c : m_changes) {
        auto* item = new QListWidgetItem(qs(changeLine(*m_stick, c)));
        // Kept as a number so that activating the row can turn it back into a date and show it.
        item->setData(DateRole, c.date.dayNumber());
        item->setIcon(chipOf(c.run.runProgram, c.run.plan.silent));
        list->addItem(item);
    }
    if (m_changes.empty()) list->addItem(QStringLiteral("年度安排中没有更换"));
}

// The day's column of the program that sounds, as the week view draws it, with the date above.
void YearPlanWindow::showDay() {
    // The calendar's signals are connected before the first refresh, so a call may come before
    // there is a plan to read.
    if (!m_stick) return;
    const Date date = calendar().focusDate();
    const DayRun run = m_stick->run(date);
    const Date today = m_clock.today();
    m_ui->dayHeadLabel->setText(
        qs(date.text() + " " + weekdayName(date.weekday()) + (date == today ? "（今天）" : "")));
    std::vector<std::string> lines{"U盘上：" + runTextInParentheses(*m_stick, run) + "；" +
                                   ruleText(*m_stick, run)};
    // An unmet day has three texts: a silent day whose silent program has timers and will ring, a
    // silent day with no silent program, and a day whose program must first be made.
    if (run.unmet) {
        if (run.plan.silent)
            lines.push_back(m_stick->silentProgram() ? "静音程序有有效的定时：这一天它会响"
                                                     : NoSilentProgramText);
        else if (run.plan.program)
            lines.push_back(carrierNeedText(*m_stick, run));
    }
    // What sounds is kept apart from what runs on the stick, in program and in weekday. The column
    // is drawn for soundsProgram and soundsWeekday; a program number outside 1 to ProgramCount
    // leaves the picture empty.
    const int program = run.soundsProgram;
    QString emptyText;
    WeekPicture picture;
    if (program >= 1 && program <= ProgramCount) {
        picture =
            dayPicture(weekPicture(analyzeWeek(m_document.schedule(), program)), run.soundsWeekday);
        std::string sounds =
            "响的是程序 " + std::to_string(program) + " 的" + weekdayName(run.soundsWeekday);
        // With no program on the stick for this day, the column still shows what the plan means to
        // sound, and the line says so, lest it be taken for what the stick does.
        if (run.runProgram == 0) sounds += "（按年度安排的意图；U盘上还没有合适的程序）";
        lines.push_back(sounds);
        emptyText = run.plan.silent ? QStringLiteral("静音：什么都不响")
                                    : qs("程序 " + std::to_string(program) + " 的" +
                                         weekdayName(run.soundsWeekday) + "没有定时");
    } else {
        lines.push_back("这一天什么都不响");
        emptyText = QStringLiteral("什么都不响");
    }
    m_ui->dayRunLabel->setText(qs(joinedLines(lines)));
    // The picture is moved away here and must not be read after this.
    dayColumn().showDay(std::move(picture), run.soundsWeekday, emptyText);
    dayColumn().fitHeight(m_ui->dayScroll->viewport()->height());
    // Read back from the two labels, so it has to come after both are set.
    dayColumn().setAccessibleDescription(m_ui->dayHeadLabel->text() + QChar(' ') +
                                         m_ui->dayRunLabel->text());
}

QString YearPlanWindow::dayTip(Date date) const {
    // The calendar may ask for a tip before the first refresh; it then gets the bare date.
    if (!m_stick) return qs(date.text());
    const DayRun run = m_stick->run(date);
    std::vector<std::string> lines{date.text() + " " + weekdayName(date.weekday()) + "：" +
                                       runTextInParentheses(*m_stick, run),
                                   ruleText(*m_stick, run)};
    for (const StickChange& c : m_changes)
        if (c.date == date)
            lines.push_back("这天起U盘换成" + runTextInParentheses(*m_stick, c.run) + "（" +
                            reminderText(c) + "）");
    // A Saturday entered to run as a Monday gets this line; a day entered with its own weekday
    // does not.
    if (run.plan.rule == DateRule::Day && run.plan.weekday != date.weekday())
        lines.push_back("按" + weekdayName(run.plan.weekday) + "运行");
    // Each number is an index into the plan's periods: those that also cover the date but gave way
    // to the entry that decides it.
    for (int outvoted : run.plan.outvoted)
        lines.push_back(
            "让位：" +
            periodText(m_document.yearPlan().periods[static_cast<std::size_t>(outvoted)]));
    if (run.unmet && run.plan.program && !run.plan.silent)
        lines.push_back(carrierNeedText(*m_stick, run));
    return qs(joinedLines(lines));
}

void YearPlanWindow::enableActions() {
    // A plan that cannot be edited switches off all that changes it, while exporting reminders
    // depends on there being changes at all.
    const bool editable = m_document.yearPlan().editable();
    const std::optional<EntryRef> entry = selectedEntry();
    m_ui->addPeriodButton->setEnabled(editable);
    m_ui->addDayButton->setEnabled(editable);
    m_ui->changeEntryButton->setEnabled(editable && entry);
    m_ui->removeEntryButton->setEnabled(editable && entry);
    m_ui->silentCombo->setEnabled(editable);
    m_ui->clearProgramButton->setEnabled(editable);
    bool carrier = false;
    // needsCarrier evaluates the whole plan again, so it is asked last, and for a selected single
    // day alone.
    if (editable && entry && entry->day)
        carrier =
            needsCarrier(m_document.yearPlan(),
                         m_document.yearPlan().days[static_cast<std::size_t>(entry->index)].date);
    m_ui->makeProgramButton->setEnabled(carrier);
    m_ui->exportRemindersButton->setEnabled(!m_changes.empty());
}

std::optional<YearPlanWindow::EntryRef> YearPlanWindow::selectedEntry() const {
    const QTreeWidgetItem* item = m_ui->entryList->currentItem();
    if (!item) return std::nullopt;
    const EntryRef entry{item->data(0, DayRole).toBool(), item->data(0, EntryRole).toInt()};
    const YearPlan& plan = m_document.yearPlan();
    const std::size_t size = entry.day ? plan.days.size() : plan.periods.size();
    // The document changes before the list is rebuilt, so a row can briefly point past the end of
    // the plan. Such a row counts as no selection, which lets callers index the plan without a
    // check of their own.
    if (entry.index < 0 || static_cast<std::size_t>(entry.index) >= size) return std::nullopt;
    return entry;
}

Date YearPlanWindow::entryDate(const EntryRef& entry) const {
    const YearPlan& plan = m_document.yearPlan();
    return entry.day ? plan.days[static_cast<std::size_t>(entry.index)].date
                     : plan.periods[static_cast<std::size_t>(entry.index)].first;
}

// The entry that decides the date, selected in the list without moving the calendar.
void YearPlanWindow::selectEntryOf(Date date) {
    // planOf names the entry that wins the date, and its rule says whether that is a day or a
    // period. The rule is compared along with the index, so a period beaten by a single day is not
    // picked.
    const DatePlan plan = planOf(m_document.yearPlan(), date);
    // Without this the list would move the focus to the entry's start: a click on 15 May in a
    // period from 1 May would jump to 1 May.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    QTreeWidget* list = m_ui->entryList;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const bool day = item->data(0, DayRole).toBool();
        const int index = item->data(0, EntryRole).toInt();
        if ((day && index == plan.day && plan.rule == DateRule::Day) ||
            (!day && index == plan.period && plan.rule == DateRule::Period)) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return;
        }
    }
    list->setCurrentItem(nullptr);
    // Called directly because clearing a selection that was already empty reports no change.
    enableActions();
}

// The caller fills the dialog and shows it. It deletes itself on closing, so the pointer is not to
// be kept.
PlanEntryDialog* YearPlanWindow::openEntryDialog() {
    auto* dialog = new PlanEntryDialog(m_document, m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog says what the entry would make of the plan and the schedule as they are.
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &PlanEntryDialog::editChosen, this, &YearPlanWindow::takeEntryEdit);
    return dialog;
}

void YearPlanWindow::addPeriod() {
    // The dates marked in the calendar become the proposal: a drag from 9 back to 3 March gives 3
    // to 9 March, as selection puts the earlier date first.
    const auto [first, last] = calendar().selection();
    PlanPeriod period;
    period.first = first;
    period.last = last;
    const DayRun run = m_stick->run(first);
    // Proposes the program the plan already has for the first date, or program 1 when it has none
    // there.
    period.program = run.plan.program ? run.plan.program : 1;
    PlanEntryDialog* dialog = openEntryDialog();
    // -1 says that the entry is new; changeEntry gives the index of the one it changes.
    dialog->editPeriod(period, -1);
    dialog->show();
}

void YearPlanWindow::addDay() {
    PlanDay day;
    day.date = calendar().focusDate();
    PlanEntryDialog* dialog = openEntryDialog();
    dialog->editDay(day, -1);
    dialog->show();
}

void YearPlanWindow::changeEntry() {
    const std::optional<EntryRef> entry = selectedEntry();
    // Checked here as well as on the button, since a double-click in the calendar or an activated
    // row gets here without it.
    if (!entry || !m_document.yearPlan().editable()) return;
    const YearPlan& plan = m_document.yearPlan();
    PlanEntryDialog* dialog = openEntryDialog();
    if (entry->day)
        dialog->editDay(plan.days[static_cast<std::size_t>(entry->index)], entry->index);
    else
        dialog->editPeriod(plan.periods[static_cast<std::size_t>(entry->index)], entry->index);
    dialog->show();
}

void YearPlanWindow::removeEntry() {
    const std::optional<EntryRef> entry = selectedEntry();
    if (!entry) return;
    const YearPlan& plan = m_document.yearPlan();
    // The free functions work out the plan without the entry; the document stays as it is until
    // the receiver of the signal applies the result.
    emit planEditRequested(entry->day ? ::removeDay(plan, entry->index)
                                      : ::removePeriod(plan, entry->index));
}

// A make-up day whose program the schedule lacks is offered its program at once, in the same
// step as the day.
void YearPlanWindow::takeEntryEdit(const PlanEdit& edit, PlanEntryDialog::Kind kind, Date date) {
    // Judged on the plan as the edit would leave it, because the document does not hold the new
    // day yet.
    if (kind == PlanEntryDialog::Kind::Day && needsCarrier(edit.plan, date)) {
        const StickPlan after(edit.plan, m_document.schedule(), m_document.names());
        const std::string question = carrierNeedText(after, after.run(date)) +
                                     "。\n现在按星期复制程序生成它吗？选“否”只保存这一天。";
        const Answer answer = m_dialogs.ask(question, MessageKind::Confirmation,
                                            Button::Yes | Button::No | Button::Cancel);
        // Cancel drops the day too, as nothing has been sent so far. No goes on to save the day
        // alone, and Yes leaves the saving to the program's dialog, so closing that one without a
        // choice saves nothing either.
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes) {
            offerCarrier(edit.plan, date, edit.stepName);
            return;
        }
    }
    emit planEditRequested(edit);
    // Comes after the edit, so that the list and the calendar already hold the new entry when it
    // is looked for.
    showDate(date);
}

bool YearPlanWindow::needsCarrier(const YearPlan& plan, Date date) const {
    const StickPlan stick(plan, m_document.schedule(), m_document.names());
    const DayRun run = stick.run(date);
    // True for a Saturday set to run as Monday when no program on the stick serves it. The same
    // Saturday run as a Saturday is false, and so is a silent day: copying a weekday's timers
    // would help neither.
    return run.plan.rule == DateRule::Day && run.unmet && !run.plan.silent &&
           run.plan.program != 0 && run.plan.weekday != date.weekday();
}

void YearPlanWindow::offerCarrier(const YearPlan& plan, Date date, const std::string& stepName) {
    auto* dialog = new ProgramDialog(m_document, m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->makeCarrier(plan, date, stepName);
    connect(dialog, &ProgramDialog::chosen, this,
            [this, date](const EditPlan& timers, const PlanEdit& edit) {
                // Timers and plan entry go out in one signal, so that they can be applied and
                // undone as one step.
                emit programRequested(timers, edit);
                showDate(date);
            });
    dialog->show();
}

void YearPlanWindow::makeCarrier() {
    const std::optional<EntryRef> entry = selectedEntry();
    if (!entry || !entry->day) return;
    const YearPlan& plan = m_document.yearPlan();
    // The plan goes along as it stands, since the day is already in it; just its program is
    // lacking.
    offerCarrier(plan, plan.days[static_cast<std::size_t>(entry->index)].date);
}

void YearPlanWindow::makeSilentProgram() {
    auto* dialog = new ProgramDialog(m_document, m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->makeSilent(m_document.yearPlan());
    // Passed on as it is, with no date to show afterwards, unlike a program made for a day.
    connect(dialog, &ProgramDialog::chosen, this, &YearPlanWindow::programRequested);
    dialog->show();
}

void YearPlanWindow::chooseSilentProgram(int index) {
    const int program = m_ui->silentCombo->itemData(index).toInt();
    // Choosing the item already in force would otherwise add a step to the history that changes
    // nothing.
    if (program == m_document.yearPlan().silentProgram) return;
    // The leading :: is needed: inside this class the plain name means this method, which hides
    // the free function.
    emit planEditRequested(::chooseSilentProgram(m_document.yearPlan(), program));
}

void YearPlanWindow::showResult(const QString& text) {
    m_ui->resultLabel->setText(text);
}

// An export never goes over the timer file or its companion, which hold what the plan is of.
bool YearPlanWindow::refusedAsOwnFile(const std::string& path) {
    // With no file held there are no own paths to protect. True means that the user has been told
    // and the caller must stop.
    if (!m_document.holdsFile() ||
        (!sameFile(path, m_document.path()) && !sameFile(path, m_document.companionPath())))
        return false;
    m_dialogs.ask("不能写入定时文件或名称文件本身：" + path, MessageKind::Error, Button::Ok);
    return true;
}

void YearPlanWindow::exportReminders() {
    if (m_changes.empty()) return;
    FileDialogOptions options;
    options.saving = true;
    options.title = "导出更换U盘的提醒";
    options.defaultSuffix = "ics";
    options.fileName = besideTimerFile(m_document, ".ics");
    options.filter = "日历文件 (iCalendar)|*.ics";
    options.confirmOverwrite = true;
    // fileName goes in as the proposal and comes out as the user's choice, which is why path is
    // taken after this call.
    if (!chooseFileToSave(m_dialogs, options)) return;
    const std::string& path = options.fileName;
    // Asked after the dialog, because the user may choose any name there, and before anything is
    // written.
    if (refusedAsOwnFile(path)) return;
    const std::string calendarText =
        remindersCalendar(*m_stick, m_changes, timerFileName(), m_clock.now());
    if (!replaceFileContent(path, calendarText).replaced()) {
        m_dialogs.ask("导出失败，无法写入文件：" + path, MessageKind::Error, Button::Ok);
        return;
    }
    showResult(qs("已写入 " + std::to_string(m_changes.size()) + " 个更换提醒：" + path));
}

void YearPlanWindow::printPage() {
    // The module gives back an untyped function found by its name, so the cast must match the
    // signature that the module exports under that name; the compiler cannot check it.
    const auto print =
        reinterpret_cast<PrintYearPageFunction>(printModuleFunction(PrintYearPageSymbol));
    if (!print) {
        m_dialogs.ask("无法打印：找不到打印模块 " + printModuleName().toStdString(),
                      MessageKind::Error, Button::Ok);
        return;
    }
    // The page is a temporary that lives until this call returns. That is long enough, as the
    // module runs its preview inside the call.
    print(this, page());
}

void YearPlanWindow::exportPdf() {
    FileDialogOptions options;
    options.saving = true;
    options.title = "导出年度安排";
    options.defaultSuffix = "pdf";
    options.fileName = besideTimerFile(m_document, "-年度安排.pdf");
    options.filter = "PDF 文件|*.pdf";
    options.confirmOverwrite = true;
    if (!chooseFileToSave(m_dialogs, options)) return;
    const std::string& path = options.fileName;
    if (refusedAsOwnFile(path)) return;
    QByteArray pdf;
    // A page that could not be made stops the test before the file is touched. The size is passed
    // along because PDF data may contain zero bytes, which would cut short a text read up to its
    // first zero.
    if (!yearPagePdf(page(), pdf) ||
        !replaceFileContent(path,
                            std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))
             .replaced()) {
        m_dialogs.ask("导出失败，无法写入文件：" + path, MessageKind::Error, Button::Ok);
        return;
    }
    showResult(qs("已导出：" + path));
}
