#include "editdialogs/SeriesCommand.h"

#include "editdialogs/CommandParts.h"
#include "editdialogs/SeriesDialog.h"
#include "widgets/WeekdayBoxes.h"

SeriesCommand::SeriesCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

// The first series of a window plays what the shown timer plays, on its weekdays (Monday to
// Friday when it has none) and to its zones.
SeriesPlan SeriesCommand::seriesFromShownTimer() const {
    SeriesPlan plan;
    plan.content = m_editor.shownTimer();
    if (!(plan.content.weekDays & WholeWeek)) plan.content.weekDays = WorkDays;
    plan.rings = Rings::AtStartAndEnd;
    return plan;
}

void SeriesCommand::run() {
    if (!m_editor.commitShownTimer()) return;
    SeriesPlan start = m_lastSeries.value_or(seriesFromShownTimer());
    // The zone boxes are those of the unit the editor shows.
    start.content.zoneUnit = m_editor.shownTimer().zoneUnit;
    auto* dialog = new SeriesDialog(m_document.schedule(), m_editor.shownProgram(), start,
                                    m_dialogs, &m_editor.window());
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_lastSeries = dialog->plan();
        const int program = m_editor.shownProgram();
        applyEdit(m_document, planSeries(m_document.schedule(), program, *m_lastSeries));
        // A series may have filled the shown slot when it was free.
        m_editor.showChangedTimer(program, m_editor.shownNumber());
    });
    openOverOwner(dialog);
}
