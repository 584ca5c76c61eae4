/*
 * Plans the deletion of the selected rows, asks once for all of them, then applies the plan as one
 * step and tells the editor which slots were emptied.
 */
#include "editdialogs/DeleteTimersCommand.h"

#include <string>

#include "editdialogs/CommandParts.h"
#include "edits/BulkChange.h"

DeleteTimersCommand::DeleteTimersCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

// The working timer ends as the emptied record, as after deleting them one by one.
void DeleteTimersCommand::run(const QList<int>& rows) {
    m_editor.sayInStatusLine({});
    const EditPlan plan =
        planDelete(m_document.schedule(), m_editor.shownProgram(), slotsOfRows(rows));
    if (plan.writes.empty()) {
        m_dialogs.ask("所选的行没有定时。", MessageKind::Information, Button::Ok);
        return;
    }
    if (m_dialogs.ask(deleteQuestion(plan), MessageKind::Confirmation, Button::Yes | Button::No) !=
        Answer::Yes)
        return;
    applyEdit(m_document, plan);
    // The slots come from the plan's writes and not from the rows, so the editor hears only of
    // timers the plan deletes.
    std::vector<int> deleted;
    for (const TimerWrite& write : plan.writes) deleted.push_back(write.slot);
    m_editor.takeDeletedTimers(deleted);
}
