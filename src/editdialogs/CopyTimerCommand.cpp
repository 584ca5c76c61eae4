#include "editdialogs/CopyTimerCommand.h"

#include "editdialogs/CommandParts.h"
#include "editdialogs/CopyTimerDialog.h"
#include "edits/CopyTimer.h"

CopyTimerCommand::CopyTimerCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

void CopyTimerCommand::run() {
    if (!m_editor.commitShownTimer()) return;
    auto* dialog = new CopyTimerDialog(m_document.schedule(), m_editor.shownProgram(),
                                       m_editor.shownNumber(), m_dialogs, &m_editor.window());
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const int program = m_editor.shownProgram();
        const int number = m_editor.shownNumber();
        applyEdit(m_document, planCopy(m_document.schedule(), program, number, dialog->request()));
        // A split takes the chosen weekdays from the shown timer.
        m_editor.showChangedTimer(program, number);
    });
    openOverOwner(dialog);
}
