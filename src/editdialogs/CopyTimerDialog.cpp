/*
 * Turns the choices in a form into a CopyRequest and previews, as the form changes, what that
 * request would do to the schedule. User changes lead through layOut, which keeps the choices
 * consistent, to updatePreview. Both updatePreview and confirm read the form with readForm and
 * plan it with planCopy, so the accepted copy is worked out the same way as the previewed one.
 * updatePreview fills m_preview, and showReason explains its current row. The dialog itself writes
 * nothing to the schedule: after acceptance the copy is fetched with request().
 */
#include "editdialogs/CopyTimerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "analysis/ListRows.h"
#include "platform/TextFormat.h"
#include "ui_CopyTimerDialog.h"
#include "widgets/WindowKeys.h"

CopyTimerDialog::CopyTimerDialog(const Schedule& schedule, int program, int slot, Dialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::CopyTimerDialog>()),
      m_schedule(schedule),
      m_program(program),
      m_slot(slot),
      m_dialogs(dialogs) {
    m_ui->setupUi(this);
    const Ui::CopyTimerDialog& ui = *m_ui;
    m_weekdayBoxes = {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
                      ui.fridayBox, ui.saturdayBox, ui.sundayBox};
    setWindowTitle(QStringLiteral("复制定时 %1－程序（%2）")
                       .arg(QString::fromStdString(twoDigits(slot)))
                       .arg(program));
    // Slots and programs count from 1 here, while list rows and combo indexes count from 0, hence
    // slot - 1 here and program - 1 for the combo below.
    const ListRow row = checkListRow(slot - 1, decodeTimer(schedule.record(program, slot)));
    const RowDetail detail = row.texts.detail.value_or(RowDetail{});
    ui.sourceLabel->setText(QString::fromStdString("定时 " + row.label + "：" + row.texts.content +
                                                   "　" + detail.time + "　星期 " + detail.days +
                                                   "　分区 " + detail.zones));
    // Set before the combo is connected, so that this does not run a preview on a form that is
    // still being wired.
    ui.programCombo->setCurrentIndex(program - 1);

    connectQuickDays(m_weekdayBoxes, ui.weekdaysButton, ui.weekendButton, ui.wholeWeekButton);
    connect(ui.programCombo, &QComboBox::currentIndexChanged, this, [this] {
        layOut();
        updatePreview();
    });
    connect(ui.slotsEdit, &QLineEdit::textChanged, this, &CopyTimerDialog::updatePreview);
    // clicked comes from the user or from click(), not from setChecked, so layOut can move a radio
    // button without calling itself again.
    for (QAbstractButton* box : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            connect(box, &QAbstractButton::clicked, this, [this] {
                layOut();
                updatePreview();
            });
    connect(ui.splitGroup, &QGroupBox::toggled, this, &CopyTimerDialog::updatePreview);
    // Typing slots chooses them.
    connect(ui.slotsEdit, &QLineEdit::textEdited, ui.chosenSlotsRadio, [this] {
        m_ui->chosenSlotsRadio->setChecked(true);
        layOut();
    });
    connect(ui.previewTable, &QTableWidget::currentCellChanged, this, &CopyTimerDialog::showReason);
    connect(ui.copyButton, &QPushButton::clicked, this, &CopyTimerDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    selectTextOnClick(findChildren<QLineEdit*>());
    installWindowKeys(this, ui.cancelButton);
    // layOut goes first because it may change the chosen radio button, which updatePreview then
    // reads.
    layOut();
    updatePreview();
    ui.copyButton->setFocus();
}

// Defined here because the header only declares Ui::CopyTimerDialog, and unique_ptr needs the
// complete type to delete it.
CopyTimerDialog::~CopyTimerDialog() = default;

// The same number in the same program is the timer itself.
void CopyTimerDialog::layOut() {
    const Ui::CopyTimerDialog& ui = *m_ui;
    const bool sameProgram = ui.programCombo->currentIndex() + 1 == m_program;
    // With m_program 3 and combo index 2, 2 + 1 equals 3, so the choice moves to the next free
    // slot before its button is disabled. Otherwise a disabled button could stay chosen and
    // readForm would still return SameNumber.
    if (sameProgram && ui.sameNumberRadio->isChecked()) ui.nextFreeRadio->setChecked(true);
    ui.sameNumberRadio->setEnabled(!sameProgram);
}

CopyRequest CopyTimerDialog::readForm(BoxChecks& checks) const {
    const Ui::CopyTimerDialog& ui = *m_ui;
    CopyRequest request;
    request.program = ui.programCombo->currentIndex() + 1;
    request.place = ui.sameNumberRadio->isChecked()    ? CopyPlace::SameNumber
                    : ui.chosenSlotsRadio->isChecked() ? CopyPlace::ChosenSlots
                                                       : CopyPlace::NextFree;
    // The slot list is checked only when it is the chosen place, so bad text left in the box does
    // not block the other choices.
    if (request.place == CopyPlace::ChosenSlots)
        request.chosenSlots = listedNumbers(checks.list(ui.slotsEdit, 1, TimersPerProgram, true));
    request.split = ui.splitGroup->isChecked();
    request.splitDays = checkedDays(m_weekdayBoxes);
    return request;
}

// Drops the result of the checks, so it relies on confirm having passed the same form just before
// the dialog was accepted.
CopyRequest CopyTimerDialog::request() const {
    BoxChecks checks;
    return readForm(checks);
}

void CopyTimerDialog::updatePreview() {
    BoxChecks checks;
    const CopyRequest copy = readForm(checks);
    // Emptied before the checks, so that a text that fails leaves no rows or reasons from the
    // previous plan. It must also be up to date before the table is refilled, since a change of
    // current cell calls showReason.
    m_preview = {};
    if (!checks.passed()) {
        showPreviewRows(*m_ui->previewTable, m_preview, m_program);
        showProblem(*m_ui->summaryLabel, checks.problemLine());
        showReason();
        return;
    }
    const EditPlan edit = planCopy(m_schedule, m_program, m_slot, copy);
    m_preview = previewPlan(m_schedule, edit, m_program);
    showPreviewRows(*m_ui->previewTable, m_preview, m_program);
    const std::vector<TimerWrite> replaced = replacedTimers(m_schedule, edit, m_program, m_slot);
    std::string made =
        "将" + edit.stepName + "；程序（" + std::to_string(copy.program) + "）之后剩余 " +
        std::to_string(freeSlotsAfter(m_schedule, edit, copy.program)) + " 个空闲序号。";
    if (!replaced.empty())
        made += "\n将覆盖已有内容的 " + replacedNames(replaced, m_program) + "。";
    showPlanSummary(*m_ui->summaryLabel, edit, made);
    // Called directly because the current cell may stay where it was while the row under it has
    // changed, and then the table sends no signal.
    showReason();
}

void CopyTimerDialog::showReason() {
    showRowReason(*m_ui->reasonLabel, m_preview, m_ui->previewTable->currentRow());
}

// Reads and plans the form afresh. A failed box, a refused plan or any answer but Yes to the
// replace question returns early and leaves the dialog open with its entries.
void CopyTimerDialog::confirm() {
    BoxChecks checks;
    const CopyRequest copy = readForm(checks);
    if (!checks.confirm(m_dialogs)) return;
    const EditPlan edit = planCopy(m_schedule, m_program, m_slot, copy);
    if (edit.refused()) {
        m_dialogs.ask(edit.refusal, MessageKind::Warning, Button::Ok);
        return;
    }
    const std::vector<TimerWrite> replaced = replacedTimers(m_schedule, edit, m_program, m_slot);
    if (!replaced.empty() &&
        m_dialogs.ask(replaceQuestion(replaced, m_program), MessageKind::Confirmation,
                      Button::Yes | Button::No) != Answer::Yes)
        return;
    accept();
}
