/*
 * Turns the boxes of the form into one BulkChange and previews what it would do to the selected
 * timers. An edit in a box runs updatePreview, which reads the form, plans the change and fills
 * the table, the summary and the reason line from that plan. confirm reads and plans once more and
 * accepts only when both the boxes and the plan pass; the caller then fetches the result through
 * change. The schedule itself is only read here.
 */
#include "editdialogs/BulkChangeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "platform/TextFormat.h"
#include "ui_BulkChangeDialog.h"
#include "widgets/WindowKeys.h"

namespace {

constexpr int MaxTrack = 999;
// 1439 minutes, so that a shift stays short of a whole day.
constexpr int MaxShiftMinutes = 24 * 60 - 1;

// A three-state box: partly checked keeps each timer's bit, checked sets it, unchecked clears it.
template <std::size_t N>
BitChange bitChange(const std::array<QCheckBox*, N>& boxes) {
    BitChange change;
    for (std::size_t n = 0; n < N; ++n) {
        // The place in the array is the bit number. With box 0 checked, box 1 partly checked and
        // box 2 unchecked, set is 1 and clear is 4, and bit 1 is in neither.
        const auto bit = static_cast<std::uint16_t>(1u << n);
        if (boxes[n]->checkState() == Qt::Checked) change.set |= bit;
        if (boxes[n]->checkState() == Qt::Unchecked) change.clear |= bit;
    }
    return change;
}

template <std::size_t N>
void leaveUnchanged(const std::array<QCheckBox*, N>& boxes) {
    for (QCheckBox* box : boxes) box->setCheckState(Qt::PartiallyChecked);
}

// A device box goes from unchanged to set and back: a device switched off would be switched on
// again by the editor's next store of the timer.
void offerOnlySetting(const std::array<QCheckBox*, 3>& boxes) {
    for (QCheckBox* box : boxes)
        QObject::connect(box, &QCheckBox::clicked, box, [box] {
            // A click takes a three-state box from partly checked to checked and then to
            // unchecked, which is turned into partly checked here. Only clicks send this signal,
            // so setting the state does not call the handler again.
            if (box->checkState() == Qt::Unchecked) box->setCheckState(Qt::PartiallyChecked);
        });
}

}  // namespace

BulkChangeDialog::BulkChangeDialog(const Schedule& schedule, int program, std::vector<int> selected,
                                   Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::BulkChangeDialog>()),
      m_schedule(schedule),
      m_program(program),
      m_slots(std::move(selected)),
      m_dialogs(dialogs) {
    m_ui->setupUi(this);
    const Ui::BulkChangeDialog& ui = *m_ui;
    // The order matters, as bitChange takes the bit from it: Monday is bit 0 and Sunday bit 6.
    m_weekdayBoxes = {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
                      ui.fridayBox, ui.saturdayBox, ui.sundayBox};
    m_zoneBoxes = {ui.zoneBox1, ui.zoneBox2, ui.zoneBox3, ui.zoneBox4, ui.zoneBox5, ui.zoneBox6};
    m_deviceBoxes = {ui.deviceBox1, ui.deviceBox2, ui.deviceBox3};
    m_ampBoxes = {ui.amp12Box, ui.amp34Box};
    // The starting states are set before the boxes are connected to updatePreview, which would
    // otherwise run for each of them on a half-built form.
    leaveUnchanged(m_weekdayBoxes);
    leaveUnchanged(m_zoneBoxes);
    leaveUnchanged(m_deviceBoxes);
    leaveUnchanged(m_ampBoxes);
    offerOnlySetting(m_deviceBoxes);
    setWindowTitle(QStringLiteral("批量修改－程序（%1）").arg(program));
    std::vector<int> timers;
    // Selected rows may be empty slots. The label gives both counts, say 5 rows with 3 timers, and
    // lists only the slots that hold one.
    std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(timers),
                 [&](int slot) { return !isEmptyRecord(schedule.record(program, slot)); });
    ui.selectionLabel->setText(QString::fromStdString(
        "所选的 " + std::to_string(m_slots.size()) + " 行中有 " + std::to_string(timers.size()) +
        " 条定时" + (timers.empty() ? "。" : "：定时 " + slotList(timers) + "。")));

    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::stateChanged, this, &BulkChangeDialog::updatePreview);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &BulkChangeDialog::updatePreview);
    connect(ui.zoneUnitCombo, &QComboBox::currentIndexChanged, this,
            &BulkChangeDialog::updatePreview);
    // What changes in each timer is what this preview is for: beside its number, in sight.
    ui.previewTable->horizontalHeader()->moveSection(ui.previewTable->columnCount() - 1, 1);
    connect(ui.previewTable, &QTableWidget::currentCellChanged, this,
            &BulkChangeDialog::showReason);
    connect(ui.changeButton, &QPushButton::clicked, this, &BulkChangeDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    selectTextOnClick(findChildren<QLineEdit*>());
    installWindowKeys(this, ui.cancelButton);
    updatePreview();
    // Space on a three-state box would change that field of every selected timer; in the tracks
    // box it changes nothing.
    ui.tracksEdit->setFocus();
}

BulkChangeDialog::~BulkChangeDialog() = default;

// Up to ten track numbers, or one range; an empty box keeps each timer's tracks.
std::optional<TrackChoice> BulkChangeDialog::readTracks(BoxChecks& checks) const {
    QLineEdit* box = m_ui->tracksEdit;
    // nullopt also comes back for a refused text, so the result means "keep the tracks" only where
    // checks has passed.
    if (box->text().trimmed().isEmpty()) return std::nullopt;
    const NumberList list = checks.list(box, 0, MaxTrack, true);
    TrackChoice choice;
    // "5-120" is one item from 5 to 120 and becomes a range; "7" is one item whose ends are equal
    // and goes on to the list below.
    if (list.items.size() == 1 && list.items[0].first != list.items[0].last) {
        choice.range = true;
        choice.first = static_cast<std::uint16_t>(list.items[0].first);
        choice.last = static_cast<std::uint16_t>(list.items[0].last);
        return choice;
    }
    // A range is taken only alone: "5-9, 12" is refused, as single tracks and a range are
    // different kinds of choice.
    const bool ranges = std::any_of(list.items.begin(), list.items.end(),
                                    [](const NumberItem& i) { return i.first != i.last; });
    if (ranges || list.items.size() > TrackCount) {
        checks.refuse(box, "请填 10 个以内的曲目号，或一个范围，如 5-120。");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list.items.size(); ++i)
        choice.tracks[i] = static_cast<std::uint16_t>(list.items[i].first);
    return choice;
}

// Reads on past a box with a problem and leaves the problem in checks, so callers must look at
// checks before they use the result.
BulkChange BulkChangeDialog::readForm(BoxChecks& checks) const {
    BulkChange change;
    change.weekDays = bitChange(m_weekdayBoxes);
    change.zoneUnit = m_ui->zoneUnitCombo->currentIndex();
    change.zones = bitChange(m_zoneBoxes);
    // Only the set half is used: the change can switch devices on, never off.
    change.devicesOn = static_cast<std::uint8_t>(bitChange(m_deviceBoxes).set);
    change.amps = bitChange(m_ampBoxes);
    change.tracks = readTracks(checks);
    change.shiftMinutes = checks.signedNumber(m_ui->shiftEdit, MaxShiftMinutes);
    return change;
}

// Drops the outcome of the checks, so it is meant for after the dialog was accepted, when confirm
// has found the same form in order.
BulkChange BulkChangeDialog::change() const {
    BoxChecks checks;
    return readForm(checks);
}

void BulkChangeDialog::updatePreview() {
    BoxChecks checks;
    const BulkChange bulk = readForm(checks);
    // Emptied first, so that a form with a problem clears the table and the reason instead of
    // leaving the rows of an earlier input.
    m_preview = {};
    if (!checks.passed()) {
        showPreviewRows(*m_ui->previewTable, m_preview, m_program);
        showProblem(*m_ui->summaryLabel, checks.problemLine());
        showReason();
        return;
    }
    const EditPlan edit = planBulkChange(m_schedule, m_program, m_slots, bulk);
    // Stored before the table is filled: filling it can move the current cell, which calls
    // showReason, and that reads m_preview.
    m_preview = previewPlan(m_schedule, edit, m_program);
    showPreviewRows(*m_ui->previewTable, m_preview, m_program);
    showPlanSummary(*m_ui->summaryLabel, edit,
                    edit.writes.empty()
                        ? std::string("所填的内容不改变任何定时。")
                        : "将修改 " + std::to_string(edit.writes.size()) + " 条定时。");
    // Called here as well, because the current row can stay the same while its reason changes, and
    // then no signal comes.
    showReason();
}

void BulkChangeDialog::showReason() {
    showRowReason(*m_ui->reasonLabel, m_preview, m_ui->previewTable->currentRow());
}

void BulkChangeDialog::confirm() {
    BoxChecks checks;
    const BulkChange bulk = readForm(checks);
    if (!checks.confirm(m_dialogs)) return;
    const EditPlan edit = planBulkChange(m_schedule, m_program, m_slots, bulk);
    // A refused plan shows its reason and leaves the dialog open with the form as filled in.
    if (edit.refused()) {
        m_dialogs.ask(edit.refusal, MessageKind::Warning, Button::Ok);
        return;
    }
    // Sends accepted, on which the command calls change, so this comes only after both checks
    // above.
    accept();
}
