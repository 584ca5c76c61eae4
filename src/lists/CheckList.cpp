#include "lists/CheckList.h"

#include "analysis/TimerNames.h"
#include "lists/ListContents.h"

CheckList::CheckList(ListWindow& window, const Document& document, int program,
                     const std::vector<ListRow>& rows)
    : QObject(&window), m_window(window), m_document(document), m_program(program) {
    fillCheckList(window, rows, analyzeWeek(document.schedule(), program),
                  programTimerNames(document.names(), document.schedule(), program));
    window.setRowSummaries([this](int row) {
        if (row >= TimersPerProgram) return std::string();
        return timerSummary(m_document.schedule(), m_program, row + 1, m_document.names());
    });
    m_subscription = document.observe([this](const ScheduleChange& c) { follow(c); });
}

std::unique_ptr<ListWindow> openCheckListWindow(const Document& document, int program,
                                                const std::vector<ListRow>& rows) {
    auto window = std::make_unique<ListWindow>();
    window->show();
    window->setWindowTitle(QString::fromStdString(checkListCaption(program)));
    window->allowSeveralRows();
    // The constructor makes the window the parent, so the window deletes this object.
    new CheckList(*window, document, program, rows);
    return window;
}

// Rows of changed timers are written again as the list writes a row; the marks all, since one
// timer's change may move another's.
void CheckList::follow(const ScheduleChange& change) {
    if (!change.touches(m_program)) return;
    const std::vector<ShownName> names =
        programTimerNames(m_document.names(), m_document.schedule(), m_program);
    m_window.showNameColumn(!names.empty());
    for (int slot = 1; slot <= TimersPerProgram; ++slot)
        if (change.touches(m_program, slot))
            showCheckListRow(m_window, slot - 1,
                             decodeTimer(m_document.schedule().record(m_program, slot)),
                             nameOfSlot(names, slot));
    markCheckList(m_window, analyzeWeek(m_document.schedule(), m_program));
}
