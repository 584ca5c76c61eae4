#pragma once
// "批量修改…" in the check list: a change of the selected timers, planned in its dialog over the
// list and applied as one step; the list follows the document, and the editor shows its timer
// again when the list closes.

#include <QList>
#include <QObject>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "platform/Dialogs.h"

class QWidget;

class BulkChangeCommand final : public QObject {
public:
    BulkChangeCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    // The rows selected in list, the check list of the shown program.
    void run(QWidget& list, const QList<int>& rows);

private:
    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
};
