#pragma once
// "复制定时…": copies of the shown timer, or a split of it by weekday, planned in its dialog over
// the editor and applied as one step.

#include <QObject>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "platform/Dialogs.h"

class CopyTimerCommand final : public QObject {
public:
    CopyTimerCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    void run();

private:
    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
};
