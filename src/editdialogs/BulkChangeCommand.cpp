/*
 * Opens the bulk change dialog over the check list and, once it is accepted, plans the change anew
 * from the schedule as it then stands and applies that plan to the document.
 */
#include "editdialogs/BulkChangeCommand.h"

#include "editdialogs/BulkChangeDialog.h"
#include "editdialogs/CommandParts.h"
#include "edits/BulkChange.h"

BulkChangeCommand::BulkChangeCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

void BulkChangeCommand::run(QWidget& list, const QList<int>& rows) {
    m_editor.sayInStatusLine({});
    const std::vector<int> selected = slotsOfRows(rows);
    auto* dialog = new BulkChangeDialog(m_document.schedule(), m_editor.shownProgram(), selected,
                                        m_dialogs, &list);
    // The lambda holds its own copy of the slots, as the local one ends with run.
    connect(dialog, &QDialog::accepted, this, [this, dialog, selected] {
        applyEdit(m_document, planBulkChange(m_document.schedule(), m_editor.shownProgram(),
                                             selected, dialog->change()));
    });
    openOverOwner(dialog);
}
