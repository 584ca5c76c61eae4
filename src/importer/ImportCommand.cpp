/*
 * Opens the import dialog with starting settings and, once it is accepted, carries its result into
 * the document. A table's plan is applied timer by timer with its names, while a schedule text
 * replaces the whole schedule; either is a single call of the document's change. The settings of
 * an accepted dialog are kept in m_lastSettings and start the next import.
 */
#include "importer/ImportCommand.h"

#include "editdialogs/CommandParts.h"
#include "import/ContentCell.h"
#include "import/ScheduleReplacement.h"
#include "import/WeekdayCell.h"
#include "import/ZoneCell.h"

ImportCommand::ImportCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

// The first import plays what the shown timer plays, on its days and to its zones, where it
// has them; every import starts in the shown program and keeps the program's timers.
ImportSettings ImportCommand::startingSettings() const {
    ImportSettings settings;
    if (m_lastSettings) {
        // The remembered settings are taken whole; the program and placement in them are
        // overwritten below.
        settings = *m_lastSettings;
    } else {
        const Timer& shown = m_editor.shownTimer();
        if (const std::string content = contentCellText(shown); !content.empty())
            settings.content = content;
        if (const std::string days = weekdayCellText(shown.weekDays); !days.empty())
            settings.days = days;
        // A timer with none of the six zones leaves the default as it is; zoneCellText would
        // otherwise put "无" there.
        if (shown.zones[0] & 0x3F) settings.zones = zoneCellText(shown.zones[0]);
    }
    settings.program = m_editor.shownProgram();
    // A replace chosen last time is not carried over: it erases timers, so it has to be chosen
    // anew in each dialog.
    settings.placement = Placement::FreeSlots;
    return settings;
}

void ImportCommand::run() {
    // The shown timer's edits go into the document first, since the plan is made against the
    // document's schedule; if they cannot be committed, no dialog opens.
    if (!m_editor.commitShownTimer()) return;
    open(m_editor.window());
}

void ImportCommand::runOverList(QWidget& list) {
    m_editor.sayInStatusLine({});
    open(list);
}

void ImportCommand::open(QWidget& owner) {
    auto* dialog = new ImportDialog(m_document.schedule(), startingSettings(), m_dialogs, &owner);
    dialog->pasteClipboard();
    // Accepting emits the signal while the dialog still exists, so apply can read the plan and
    // settings straight from it. A cancelled dialog changes nothing, not even m_lastSettings.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { apply(*dialog); });
    openOverOwner(dialog);
}

void ImportCommand::apply(const ImportDialog& dialog) {
    m_lastSettings = dialog.settings();
    if (dialog.replacesSchedule())
        applySchedule(dialog.replacement(), dialog.sourceName());
    else
        applyTable(dialog.plan(), dialog.program());
    // The import may have rewritten the slot on show, so the same program and number are shown
    // again.
    m_editor.showChangedTimer(m_editor.shownProgram(), m_editor.shownNumber());
}

// Each timer takes its row's name; a timer without one loses the name its slot had, which
// named a timer no longer there.
void ImportCommand::applyTable(const ImportPlan& plan, int program) {
    if (plan.edit.refused() || plan.edit.writes.empty()) return;
    const bool changed =
        m_document.change(plan.edit.stepName, [&plan](Schedule& schedule, NameEdits& names) {
            applyPlan(plan.edit, schedule);
            // Writes and timers run in parallel: write i gives the slot, timer i the name for it.
            // A plan that broke this order would name the wrong timers.
            for (std::size_t i = 0; i < plan.edit.writes.size(); ++i) {
                const TimerWrite& w = plan.edit.writes[i];
                const NameKey key = timerKey(w.program, w.slot);
                const std::string& name = plan.timers[i].name;
                // A name that set does not take is treated like a missing one, so the slot never
                // keeps its former name.
                if (name.empty() || !names.set(key, name)) names.remove(key);
            }
        });
    if (changed)
        m_editor.sayInStatusLine(QStringLiteral("已导入 %1 条定时到程序（%2）")
                                     .arg(plan.edit.writes.size())
                                     .arg(program));
}

void ImportCommand::applySchedule(const Schedule& replacement, const QString& source) {
    // The status line speaks only when change reports a difference.
    if (m_document.change(ReplacementStepName,
                          [&replacement](Schedule& schedule) { schedule = replacement; }))
        m_editor.sayInStatusLine(QStringLiteral("已导入定时文本（") + source +
                                 QStringLiteral("），替换了全部定时"));
}
