// "周视图" beside the editor: the view, and what it asks of the editor. It stays usable while a
// list window has the editor disabled: its moves go to the document, which the list follows,
// and opening a timer closes the list as the list's own double-click does.
#include "weekview/WeekViewCommand.h"

#include "document/TimerStepName.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

bool isEditorsTimer(int program, int slot) {
    return program >= 1 && program <= ProgramCount && slot >= 1 && slot <= TimersPerProgram;
}

}  // namespace

WeekViewCommand::WeekViewCommand(Document& document, EditorFace& editor)
    : m_document(document), m_editor(editor) {}

WeekViewCommand::~WeekViewCommand() = default;

WeekViewWindow* WeekViewCommand::window() const {
    return m_window.get();
}

// One window for the editor's life, shown again by each opening.
void WeekViewCommand::run() {
    if (m_document.state() == DocumentState::None) return;
    if (!m_editor.commitShownTimer()) return;
    if (!m_window) {
        m_window = std::make_unique<WeekViewWindow>(m_document);
        connect(m_window.get(), &WeekViewWindow::timerActivated, this, &WeekViewCommand::showTimer);
        connect(m_window.get(), &WeekViewWindow::moveRequested, this, &WeekViewCommand::moveTimer);
        connect(m_window.get(), &WeekViewWindow::undoRequested, this,
                [this] { m_editor.stepHistory(false); });
        connect(m_window.get(), &WeekViewWindow::redoRequested, this,
                [this] { m_editor.stepHistory(true); });
        m_editor.addHelpKey(*m_window);
        m_window->placeBeside(&m_editor.window());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// The view draws the shown timer as a commit would store it now, so that the editor and the
// view never disagree; committed or left, the slot's own bytes are drawn again. While a box holds
// text its check refuses, the view keeps what it drew.
void WeekViewCommand::drawShownTimer() {
    if (!m_window) return;
    if (!m_editor.hasEdits() || m_document.state() == DocumentState::None ||
        !m_window->isVisible()) {
        m_window->canvas().showEditedTimer(std::nullopt);
        return;
    }
    if (const std::optional<Timer> timer = m_editor.shownTimerAsStored())
        m_window->canvas().showEditedTimer(
            ShownTimer{m_editor.shownProgram(), m_editor.shownNumber(), *timer});
}

void WeekViewCommand::closeWindow() {
    if (m_window) m_window->close();
}

void WeekViewCommand::hideWindow() {
    if (m_window) m_window->hide();
}

// As the weekly list's double-click: the editor shows the timer, in the program the view shows,
// and comes to the front.
void WeekViewCommand::showTimer(int program, int slot) {
    if (!isEditorsTimer(program, slot)) return;
    m_editor.sayInStatusLine({});
    if (m_editor.commitShownTimer()) m_editor.showTimer(program, slot);
    m_editor.window().raise();
    m_editor.window().activateWindow();
}

// One step of history. The shown timer is committed first and shown again after, so that the
// boxes hold the moved times; a box whose text is refused stops the move.
void WeekViewCommand::moveTimer(int program, int slot, MoveEdge edge, int minutes) {
    if (!isEditorsTimer(program, slot)) return;
    m_editor.sayInStatusLine({});
    if (!m_editor.commitShownTimer()) return;
    const char* action = edge == MoveEdge::Start ? "移动定时" : "修改结束时间";
    m_document.change(timerStepName(action, slot, program),
                      [&](Schedule& schedule, NameEdits& names) {
                          ::moveTimer(schedule.record(program, slot), edge, minutes);
                          names.follow(program, slot);
                      });
    m_editor.showChangedTimer(program, slot);
}
