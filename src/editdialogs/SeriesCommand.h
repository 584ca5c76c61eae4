#pragma once
// "生成系列…": a series of bells in the shown program, planned in its dialog over the editor and
// applied as one step. The dialog starts from the shown timer the first time, and from the last
// series after that.

#include <QObject>
#include <optional>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "edits/Series.h"
#include "platform/Dialogs.h"

class SeriesCommand final : public QObject {
public:
    SeriesCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    void run();

private:
    SeriesPlan seriesFromShownTimer() const;

    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
    // The series as the user left it last.
    std::optional<SeriesPlan> m_lastSeries;
};
