#pragma once
// "导入…": timers from a spreadsheet's cells on the clipboard or a CSV file, or the whole
// schedule from its text form, shown in the import dialog and applied once the user confirms,
// as one step of the document's history with the names of the timers it makes. From the
// editor's strip, and from Ctrl+V in the check list.

#include <QObject>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "importer/ImportDialog.h"
#include "platform/Dialogs.h"

class QWidget;

class ImportCommand final : public QObject {
public:
    ImportCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    // Over the editor, into the shown program at first, the clipboard's cells to start with.
    void run();
    // Over a check list of the shown program, which follows the document.
    void runOverList(QWidget& list);

private:
    ImportSettings startingSettings() const;
    void open(QWidget& owner);
    void apply(const ImportDialog& dialog);
    void applyTable(const ImportPlan& plan, int program);
    void applySchedule(const Schedule& replacement, const QString& source);

    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
    // What the user chose last, for the next import.
    std::optional<ImportSettings> m_lastSettings;
};
