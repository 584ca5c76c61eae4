// The week view: opening it from the editor, and what it asks of the editor. It stays usable
// while a list window has the editor disabled: its moves go to the document, which the list
// follows, and opening a timer closes the list as the list's own double-click does.
#include <QLineEdit>

#include "editor/EditorWindow.h"
#include "lists/ListWindow.h"
#include "platform/Convert.h"
#include "ui_EditorWindow.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

// One window for the editor's life, shown again by each opening; it never outlives the editor.
void EditorWindow::openWeekView() {
    if (m_document.state() == DocumentState::None) return;
    commitShownTimer();
    if (!m_weekView) {
        m_weekView = std::make_unique<WeekViewWindow>(m_document);
        connect(m_weekView.get(), &WeekViewWindow::timerActivated, this,
                &EditorWindow::showTimerFromWeekView);
        connect(m_weekView.get(), &WeekViewWindow::moveRequested, this,
                &EditorWindow::moveTimerFromWeekView);
        connect(m_weekView.get(), &WeekViewWindow::undoRequested, this,
                [this] { moveInHistoryFromWeekView(false); });
        connect(m_weekView.get(), &WeekViewWindow::redoRequested, this,
                [this] { moveInHistoryFromWeekView(true); });
        addHelpKey(m_weekView.get());
    }
    m_weekView->show();
    m_weekView->raise();
    m_weekView->activateWindow();
}

// As a click in the editor would: the focused number box is checked first, and a box that
// refuses its text stops the command.
bool EditorWindow::focusedBoxAccepts() {
    QWidget* box = focusWidget();
    if (!isEnabled() || !isNumberBox(box)) return true;
    m_exitRefused = false;
    checkOnLeave(static_cast<QLineEdit*>(box));
    return !m_exitRefused;
}

// As the weekly list's double-click: the editor shows the timer, in the program the view shows.
void EditorWindow::showTimerFromWeekView(int program, int slot) {
    if (program < 1 || program > ProgramCount || slot < 1 || slot > TimersPerProgram) return;
    setStatusNote({});
    runGuardedCall([&] {
        if (!isEnabled()) {
            // The list's opener has committed; closing the list shows the timer.
            m_program = static_cast<std::uint8_t>(program);
            m_timerNumber = static_cast<std::uint8_t>(slot);
            checkProgramRadio();
            showTimerNumber();
            if (m_listWindow) m_listWindow->close();
            return;
        }
        if (!focusedBoxAccepts()) return;
        commitShownTimer();
        m_program = static_cast<std::uint8_t>(program);
        m_timerNumber = static_cast<std::uint8_t>(slot);
        checkProgramRadio();
        showTimerNumber();
        showCurrentTimer();
    });
    raise();
    activateWindow();
}

// One step of history. The shown timer is committed first and shown again after, so that the
// boxes hold the moved times.
void EditorWindow::moveTimerFromWeekView(int program, int slot, MoveEdge edge, int minutes) {
    if (program < 1 || program > ProgramCount || slot < 1 || slot > TimersPerProgram) return;
    setStatusNote({});
    runGuardedCall([&] {
        if (!focusedBoxAccepts()) return;
        if (isEnabled()) commitShownTimer();
        const char* action = edge == MoveEdge::Start ? "移动定时" : "修改结束时间";
        m_document.change(timerStepName(action, slot, program), [&](Schedule& schedule) {
            moveTimer(schedule.record(program, slot), edge, minutes);
        });
        if (isEnabled() && program == m_program && slot == m_timerNumber) showCurrentTimer();
    });
}

void EditorWindow::moveInHistoryFromWeekView(bool forward) {
    runGuardedCall([&] {
        if (!isEnabled()) {
            moveInHistoryFromList(forward);
            return;
        }
        if (focusedBoxAccepts()) moveInHistory(forward);
    });
}

// The view draws the shown timer as a commit would store it now, so that the editor and the
// view never disagree; committed or left, the slot's own bytes are drawn again. While a box holds
// text its check refuses, the view keeps what it drew.
void EditorWindow::showEditsInWeekView() {
    if (!m_weekView) return;
    const bool edited = m_formEdited || !m_pendingStep.empty();
    if (!edited || m_document.state() == DocumentState::None || !m_weekView->isVisible()) {
        m_weekView->canvas().showEditedTimer(std::nullopt);
        return;
    }
    if (const std::optional<Timer> timer = shownTimerAsStored())
        m_weekView->canvas().showEditedTimer(ShownTimer{m_program, m_timerNumber, *timer});
}

std::optional<Timer> EditorWindow::shownTimerAsStored() {
    if (!focusedBoxPassesItsCheck()) return std::nullopt;
    Timer timer = m_timer;
    try {
        readControlsInto(timer);
    } catch (const ConversionError&) {
        m_refusedBox = nullptr;
        return std::nullopt;
    }
    return timer;
}
