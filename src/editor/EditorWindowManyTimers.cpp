// The commands on many timers: a series of bells, copies of the shown timer, the quick weekday
// choices, and the check list's delete and change of a selection. Each is planned in a dialog or
// a question first and then applied to the document as one step.
#include <QCheckBox>

#include "editdialogs/BulkChangeDialog.h"
#include "editdialogs/CopyTimerDialog.h"
#include "editdialogs/DialogParts.h"
#include "editdialogs/SeriesDialog.h"
#include "editor/EditorWindow.h"
#include "edits/BulkChange.h"
#include "edits/CopyTimer.h"
#include "lists/ListWindow.h"
#include "ui_EditorWindow.h"

namespace {

std::vector<int> slotsOfRows(const QList<int>& rows) {
    std::vector<int> numbers;
    for (int row : rows) numbers.push_back(row + 1);
    return numbers;
}

// Window-modal, so that the schedule it previews cannot change while it is open.
void openModal(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace

bool EditorWindow::applyEdit(const EditPlan& plan) {
    if (plan.refused() || plan.writes.empty()) return false;
    return m_document.change(plan.stepName, [&](Schedule& schedule) { applyPlan(plan, schedule); });
}

// The first series of a window plays what the shown timer plays, on its weekdays (Monday to
// Friday when it has none) and to its zones.
SeriesPlan EditorWindow::seriesFromShownTimer() const {
    SeriesPlan plan;
    plan.content = m_timer;
    if (!(plan.content.weekDays & WholeWeek)) plan.content.weekDays = WorkDays;
    plan.rings = Rings::AtStartAndEnd;
    return plan;
}

void EditorWindow::openSeries() {
    commitShownTimer();
    SeriesPlan start = m_lastSeries.value_or(seriesFromShownTimer());
    // The zone boxes are those of the unit the editor shows.
    start.content.zoneUnit = m_timer.zoneUnit;
    auto* dialog = new SeriesDialog(m_document.schedule(), m_program, start, m_dialogs, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_lastSeries = dialog->plan();
        applyEdit(planSeries(m_document.schedule(), m_program, *m_lastSeries));
        // A series may have filled the shown slot when it was free.
        showCurrentTimer();
    });
    openModal(dialog);
}

void EditorWindow::openCopyTimer() {
    commitShownTimer();
    auto* dialog =
        new CopyTimerDialog(m_document.schedule(), m_program, m_timerNumber, m_dialogs, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        applyEdit(planCopy(m_document.schedule(), m_program, m_timerNumber, dialog->request()));
        showCurrentTimer();
    });
    openModal(dialog);
}

// As clicks on the boxes, so that the indicator and the modified state follow.
void EditorWindow::checkWeekdays(std::uint8_t days) {
    clickDays(m_weekdayBoxes, days);
}

// "删除定时" with several rows selected: one question naming how many, one step. The working
// timer ends as the emptied record, as after deleting them one by one.
void EditorWindow::deleteListedTimers(const QList<int>& rows) {
    setStatusNote({});
    const EditPlan plan = planDelete(m_document.schedule(), m_program, slotsOfRows(rows));
    if (plan.writes.empty()) {
        m_dialogs.ask("所选的行没有定时。", MessageKind::Information, Button::Ok);
        return;
    }
    const std::string question =
        "确认清除所选的 " + std::to_string(plan.writes.size()) + " 条定时的设置？";
    if (m_dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return;
    applyEdit(plan);
    m_document.loadTimer(m_timer, m_program, plan.writes.back().slot);
    const bool shownDeleted =
        std::any_of(plan.writes.begin(), plan.writes.end(),
                    [this](const TimerWrite& w) { return w.slot == m_timerNumber; });
    if (!shownDeleted) return;
    showTimer();
    layOutForTimer();
    updateStatusLine();
    updateValidityIndicator();
}

// The list follows the document; the editor shows its timer again when the list closes.
void EditorWindow::changeListedTimers(const QList<int>& rows) {
    setStatusNote({});
    const std::vector<int> selected = slotsOfRows(rows);
    auto* dialog = new BulkChangeDialog(m_document.schedule(), m_program, selected, m_dialogs,
                                        m_listWindow.get());
    connect(dialog, &QDialog::accepted, this, [this, dialog, selected] {
        applyEdit(planBulkChange(m_document.schedule(), m_program, selected, dialog->change()));
    });
    openModal(dialog);
}
