/*
 * Builds the editor's commands around one document and connects them to what sets them off: strip
 * buttons run their command directly, while editor signals keep the week view, year plan and
 * verdict in step with the form. A check list is wired only when the editor reports it opened,
 * since each opening brings its own window. The clock is completed before any command is built,
 * because two of them take it.
 */
#include "app/EditorCommands.h"

#include <QDate>
#include <QDateTime>

#include "lists/ListWindow.h"

PlanClock systemPlanClock() {
    PlanClock clock;
    clock.today = [] {
        const QDate d = QDate::currentDate();
        return Date::fromParts(d.year(), d.month(), d.day()).value_or(Date::first());
    };
    clock.now = [] {
        // Date and time come from a single reading, so midnight cannot fall between them and pair
        // the old day with the new day's seconds. The division drops the fraction: 43200999 ms
        // gives second 43200.
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const QDate d = utc.date();
        return UtcTime{Date::fromParts(d.year(), d.month(), d.day()).value_or(Date::first()),
                       utc.time().msecsSinceStartOfDay() / 1000};
    };
    return clock;
}

namespace {

// Each function is filled in separately, so a caller that fixes only today still gets the system's
// now.
PlanClock orSystemClock(PlanClock clock) {
    const PlanClock system = systemPlanClock();
    if (!clock.today) clock.today = system.today;
    if (!clock.now) clock.now = system.now;
    return clock;
}

}  // namespace

// Members are initialised in the header's order, so m_clock must stay declared before m_stick and
// m_yearPlan, which read it here.
EditorCommands::EditorCommands(EditorWindow& editor, Document& document, Dialogs& dialogs,
                               MediaSource* media, const SystemCalls& calls, PlanClock clock)
    : m_clock(orSystemClock(std::move(clock))),
      m_stick(document, dialogs, editor.face(), media, calls, m_clock.today),
      m_series(document, dialogs, editor.face()),
      m_copyTimer(document, dialogs, editor.face()),
      m_deleteTimers(document, dialogs, editor.face()),
      m_bulkChange(document, dialogs, editor.face()),
      m_weekView(document, editor.face()),
      m_names(document, dialogs, editor.face()),
      m_yearPlan(document, dialogs, editor.face(), m_clock),
      m_import(document, dialogs, editor.face()),
      m_verdict(document, editor.face(), editor.verdictLabel()) {
    using Button = EditorWindow::StripCommand;
    // These lambdas hold this, so the object must stay alive and in place while the strip can call
    // them.
    editor.tieCommand(Button::WriteToStick, [this] { m_stick.run(); });
    editor.tieCommand(Button::Series, [this] { m_series.run(); });
    editor.tieCommand(Button::CopyTimer, [this] { m_copyTimer.run(); });
    editor.tieCommand(Button::WeekView, [this] { m_weekView.run(); });
    editor.tieCommand(Button::Names, [this] { m_names.run(); });
    editor.tieCommand(Button::YearPlan, [this] { m_yearPlan.run(); });
    editor.tieCommand(Button::Import, [this] { m_import.run(); });
    QObject::connect(&editor, &EditorWindow::formHandled, &m_weekView,
                     &WeekViewCommand::drawShownTimer);
    QObject::connect(&editor, &EditorWindow::documentClosed, &m_weekView,
                     &WeekViewCommand::closeWindow);
    QObject::connect(&editor, &EditorWindow::closing, &m_weekView, &WeekViewCommand::hideWindow);
    QObject::connect(&editor, &EditorWindow::documentClosed, &m_yearPlan,
                     &YearPlanCommand::closeWindow);
    QObject::connect(&editor, &EditorWindow::closing, &m_yearPlan, &YearPlanCommand::hideWindow);
    QObject::connect(&editor, &EditorWindow::formHandled, &m_verdict, &ShownTimerVerdict::update);
    QObject::connect(&editor, &EditorWindow::boxTyped, &m_verdict, &ShownTimerVerdict::update);
    QObject::connect(&editor, &EditorWindow::checkListOpened, &m_bulkChange,
                     [this](ListWindow* list) { tieToCheckList(*list); });
}

// A check list of one opening: "删除定时" of several rows, "批量修改…" of its selection and
// the cells pasted into it.
void EditorCommands::tieToCheckList(ListWindow& list) {
    list.allowPaste();
    // The list is captured by reference, which holds because it is also the sender: once it is
    // destroyed, the connection goes too.
    QObject::connect(&list, &ListWindow::pasteRequested, &m_import,
                     [this, &list] { m_import.runOverList(list); });
    QObject::connect(&list, &ListWindow::deleteSeveralRequested, &m_deleteTimers,
                     &DeleteTimersCommand::run);
    QObject::connect(&list, &ListWindow::bulkChangeRequested, &m_bulkChange,
                     [this, &list](const QList<int>& rows) { m_bulkChange.run(list, rows); });
}
