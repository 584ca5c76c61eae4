#pragma once
// "删除定时" in the check list with several rows selected: one question naming how many, then one
// step that deletes them all.

#include <QList>
#include <QObject>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "platform/Dialogs.h"

class DeleteTimersCommand final : public QObject {
public:
    DeleteTimersCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    // The rows of the check list of the shown program.
    void run(const QList<int>& rows);

private:
    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
};
