// "学年安排…" beside the editor: the window, and what it asks of the document and the editor.
#include "yearview/YearPlanCommand.h"

#include "yearplan/PlanEdits.h"
#include "yearview/YearPlanWindow.h"

YearPlanCommand::YearPlanCommand(Document& document, Dialogs& dialogs, EditorFace& editor,
                                 PlanClock clock)
    : m_document(document), m_dialogs(dialogs), m_editor(editor), m_clock(std::move(clock)) {}

YearPlanCommand::~YearPlanCommand() = default;

YearPlanWindow* YearPlanCommand::window() const {
    return m_window.get();
}

// One window for the document's life, shown again by each opening.
void YearPlanCommand::run() {
    if (m_document.state() == DocumentState::None) return;
    if (!m_editor.commitShownTimer()) return;
    if (!m_window) {
        m_window = std::make_unique<YearPlanWindow>(m_document, m_dialogs, m_clock);
        connect(m_window.get(), &YearPlanWindow::planEditRequested, this,
                &YearPlanCommand::applyPlanEdit);
        connect(m_window.get(), &YearPlanWindow::programRequested, this,
                &YearPlanCommand::makeProgram);
        connect(m_window.get(), &YearPlanWindow::timerActivated, this, &YearPlanCommand::showTimer);
        connect(m_window.get(), &YearPlanWindow::undoRequested, this,
                [this] { m_editor.stepHistory(false); });
        connect(m_window.get(), &YearPlanWindow::redoRequested, this,
                [this] { m_editor.stepHistory(true); });
        m_editor.addHelpKey(*m_window);
        m_window->placeBeside(&m_editor.window());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// A new document has a plan of its own: the window goes with the one it showed.
void YearPlanCommand::closeWindow() {
    m_window.reset();
}

void YearPlanCommand::hideWindow() {
    if (m_window) m_window->hide();
}

void YearPlanCommand::applyPlanEdit(const PlanEdit& edit) {
    if (!edit.accepted()) return;
    m_editor.sayInStatusLine({});
    m_document.change(edit.stepName,
                      [&](Schedule&, NameEdits&, YearPlan& plan) { plan = edit.plan; });
}

// The program and the entry that names it are one step; the editor's shown timer is committed
// first and shown again after, as it may be among those replaced.
void YearPlanCommand::makeProgram(const EditPlan& timers, const PlanEdit& edit) {
    if (timers.refused() || !edit.accepted()) return;
    m_editor.sayInStatusLine({});
    if (!m_editor.commitShownTimer()) return;
    const std::string name = timers.stepName + "，" + edit.stepName;
    m_document.change(name, [&](Schedule& schedule, NameEdits&, YearPlan& plan) {
        applyPlan(timers, schedule);
        plan = edit.plan;
    });
    m_editor.showChangedTimer(m_editor.shownProgram(), m_editor.shownNumber());
}

void YearPlanCommand::showTimer(int program, int slot) {
    if (program < 1 || program > ProgramCount || slot < 1 || slot > TimersPerProgram) return;
    m_editor.sayInStatusLine({});
    if (m_editor.commitShownTimer()) m_editor.showTimer(program, slot);
    m_editor.window().raise();
    m_editor.window().activateWindow();
}
