/*
 * Keeps a list window filled with one program's run order and answers what the user asks of it.
 * Every refresh rewrites the rows and the row-to-slot table together, so a row number from the
 * window leads back to its timer. The week sheet is only marked stale then, and is built again
 * when printing or exporting next asks for it.
 */
#include "lists/WeeklyList.h"

#include <QDate>

#include "analysis/ListRows.h"
#include "analysis/RunOrder.h"
#include "analysis/TimerNames.h"
#include "lists/ListContents.h"
#include "lists/WeekSheetActions.h"
#include "widgets/PrintModule.h"

WeeklyList::WeeklyList(ListWindow& window, const Document& document, Dialogs& dialogs, int program,
                       std::string sheetFile)
    : QObject(&window),
      m_window(window),
      m_document(document),
      m_dialogs(dialogs),
      m_program(program),
      m_sheetFile(std::move(sheetFile)) {
    refresh();
    // Called later, when a tool tip is wanted, so it reads the table and the schedule as they are
    // by then; a row beyond the table gets an empty sentence.
    window.setRowSummaries([this](int row) {
        if (row < 0 || row >= static_cast<int>(m_rowSlots.size())) return std::string();
        return timerSummary(m_document.schedule(), m_program,
                            m_rowSlots[static_cast<std::size_t>(row)], m_document.names());
    });
    connect(&window, &ListWindow::rowActivated, this, &WeeklyList::activate);
    connect(&window, &ListWindow::printRequested, this, &WeeklyList::print);
    connect(&window, &ListWindow::exportRequested, this, &WeeklyList::exportSheet);
    window.showSheetActions(true);
    // A change of the run program refreshes even if this program's timers are untouched, because
    // the sheet is built with schedule.runProgram().
    m_subscription = document.observe([this](const ScheduleChange& c) {
        if (c.touches(m_program) || c.runProgram) refresh();
    });
}

std::unique_ptr<ListWindow> openWeeklyListWindow(const Document& document, Dialogs& dialogs,
                                                 int program, const std::string& sheetFile) {
    // Tested before the window is made, so an empty program shows only the message.
    if (playableTimers(document.schedule(), program).empty()) {
        dialogs.inform(NoPlayableTimersText);
        return nullptr;
    }
    auto window = std::make_unique<ListWindow>();
    window->show();
    window->setWindowTitle(QString::fromStdString(runOrderCaption(program)));
    window->showTimerActions(false);
    new WeeklyList(*window, document, dialogs, program, sheetFile);
    return window;
}

void WeeklyList::refresh() {
    const WeekAnalysis analysis = analyzeWeek(m_document.schedule(), m_program);
    fillRunOrder(m_window, analysis,
                 programTimerNames(m_document.names(), m_document.schedule(), m_program));
    // Must keep the order of analysis.entries. A timer listed on two days has two rows: slots 7,
    // 3, 7 mean that rows 0 and 2 both lead to slot 7.
    m_rowSlots.clear();
    for (const WeekEntry& e : analysis.entries) m_rowSlots.push_back(e.slot);
    m_sheetCurrent = false;
}

// Made when it is printed or exported, not whenever the list changes: its words for every row
// cost as much as the list itself. Made again into the same sheet, which a preview reads.
const WeekSheet& WeeklyList::sheet() {
    if (m_sheetCurrent) return m_sheet;
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const Schedule& schedule = m_document.schedule();
    m_sheet = buildWeekSheet(analyzeWeek(schedule, m_program), sheetFileName(m_sheetFile),
                             schedule.runProgram(), date, m_document.names(), schedule);
    m_sheetCurrent = true;
    return m_sheet;
}

void WeeklyList::activate(int row) {
    // With three rows, 0 to 2 pass, while -1 and 3 emit nothing. The size is cast to int so that a
    // negative row compares as negative.
    if (row >= 0 && row < static_cast<int>(m_rowSlots.size()))
        emit timerActivated(m_rowSlots[static_cast<std::size_t>(row)]);
}

void WeeklyList::print() {
    // False means the module gave no print function; closing the preview without printing still
    // counts as true.
    if (!printWeekSheet(&m_window, sheet()))
        m_dialogs.ask("无法打印：找不到打印模块 " + printModuleName().toStdString(),
                      MessageKind::Error, Button::Ok);
}

void WeeklyList::exportSheet() {
    // The sheet covers this program only, while the schedule passed beside it is the whole one,
    // for the text form.
    exportWeekSheet(m_dialogs, sheet(), m_document.schedule(),
                    proposedExportName(m_sheetFile, m_program));
}
