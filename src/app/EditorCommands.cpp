#include "app/EditorCommands.h"

#include "lists/ListWindow.h"

EditorCommands::EditorCommands(EditorWindow& editor, Document& document, Dialogs& dialogs,
                               MediaSource* media, const SystemCalls& calls)
    : m_stick(document, dialogs, editor.face(), media, calls),
      m_series(document, dialogs, editor.face()),
      m_copyTimer(document, dialogs, editor.face()),
      m_deleteTimers(document, dialogs, editor.face()),
      m_bulkChange(document, dialogs, editor.face()),
      m_weekView(document, editor.face()),
      m_import(document, dialogs, editor.face()),
      m_verdict(document, editor.face(), editor.verdictLabel()) {
    using Button = EditorWindow::StripCommand;
    editor.tieCommand(Button::WriteToStick, [this] { m_stick.run(); });
    editor.tieCommand(Button::Series, [this] { m_series.run(); });
    editor.tieCommand(Button::CopyTimer, [this] { m_copyTimer.run(); });
    editor.tieCommand(Button::WeekView, [this] { m_weekView.run(); });
    editor.tieCommand(Button::Import, [this] { m_import.run(); });
    QObject::connect(&editor, &EditorWindow::formHandled, &m_weekView,
                     &WeekViewCommand::drawShownTimer);
    QObject::connect(&editor, &EditorWindow::documentClosed, &m_weekView,
                     &WeekViewCommand::closeWindow);
    QObject::connect(&editor, &EditorWindow::closing, &m_weekView, &WeekViewCommand::hideWindow);
    QObject::connect(&editor, &EditorWindow::formHandled, &m_verdict, &ShownTimerVerdict::update);
    QObject::connect(&editor, &EditorWindow::boxTyped, &m_verdict, &ShownTimerVerdict::update);
    QObject::connect(&editor, &EditorWindow::checkListOpened, &m_bulkChange,
                     [this](ListWindow* list) { tieToCheckList(*list); });
}

// A check list of one opening: "删除定时" of several rows, "批量修改…" of its selection and
// the cells pasted into it.
void EditorCommands::tieToCheckList(ListWindow& list) {
    list.allowPaste();
    QObject::connect(&list, &ListWindow::pasteRequested, &m_import,
                     [this, &list] { m_import.runOverList(list); });
    QObject::connect(&list, &ListWindow::deleteSeveralRequested, &m_deleteTimers,
                     &DeleteTimersCommand::run);
    QObject::connect(&list, &ListWindow::bulkChangeRequested, &m_bulkChange,
                     [this, &list](const QList<int>& rows) { m_bulkChange.run(list, rows); });
}
