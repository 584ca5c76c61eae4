/*
 * Opens the copy dialog over the editor and, once it is accepted, plans the copy from the form's
 * request and applies it as one step. The editor's shown timer is committed first, and nothing
 * opens if that fails.
 */
#include "editdialogs/CopyTimerCommand.h"

#include "editdialogs/CommandParts.h"
#include "editdialogs/CopyTimerDialog.h"
#include "edits/CopyTimer.h"
#include "platform/TextFormat.h"

CopyTimerCommand::CopyTimerCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

void CopyTimerCommand::run() {
    if (!m_editor.commitShownTimer()) return;
    auto* dialog = new CopyTimerDialog(m_document.schedule(), m_editor.shownProgram(),
                                       m_editor.shownNumber(), m_dialogs, &m_editor.window());
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const int program = m_editor.shownProgram();
        const int number = m_editor.shownNumber();
        const CopyRequest request = dialog->request();
        const EditPlan plan = planCopy(m_document.schedule(), program, number, request);
        if (!applyEdit(m_document, plan)) return;
        // After plain copies the editor stays on the timer it shows.
        if (!request.split) return;
        // The copy is what a split is made for, the days that differ: the editor shows it.
        const TimerWrite& copy = plan.writes.front();
        // applyEdit returns false for a plan without writes, so front() has an element here.
        m_editor.showTimer(copy.program, copy.slot);
        m_editor.sayInStatusLine(
            QString::fromStdString("已拆分：现在显示副本 定时 " + twoDigits(copy.slot)));
    });
    openOverOwner(dialog);
}
