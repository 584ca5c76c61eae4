/*
 * Lets the user describe a series of lesson bells and shows at once which timers it would make.
 * The constructor fills the boxes from an initial plan; from then on a change to a box runs
 * updatePreview, which reads the whole form through readForm, plans the series against the
 * schedule and lists the result. The schedule is only read here: the caller takes the series from
 * plan() once confirm has accepted the dialog. BoxChecks gathers what is wrong with the boxes, and
 * each reader of the form decides whether to show that, ask about it or drop it.
 */
#include "editdialogs/SeriesDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

#include "platform/TextFormat.h"
#include "ui_SeriesDialog.h"
#include "widgets/WindowKeys.h"

namespace {

// One bit for each of the six zone boxes, zoneBox1 at bit 0. readForm clears exactly these bits,
// so the mask and m_zoneBoxes must change together.
constexpr std::uint16_t MachineZones = 0x3F;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

ContentWidgets contentWidgets(const Ui::SeriesDialog& ui) {
    ContentWidgets w;
    // In the order of TimerType, as the types array in connectBoxes is.
    w.types = {ui.tracksRadio, ui.deviceRadio, ui.segmentRadio, ui.radioRadio};
    w.tenTracks = ui.tenTracksRadio;
    w.trackRange = ui.trackRangeRadio;
    w.trackForm = ui.trackFormRadios;
    w.moment = ui.momentRadio;
    w.period = ui.periodRadio;
    w.sequential = ui.sequentialRadio;
    w.random = ui.randomRadio;
    w.playOrder = ui.playOrderRadios;
    w.trackEdits = {ui.trackEdit1, ui.trackEdit2, ui.trackEdit3, ui.trackEdit4, ui.trackEdit5,
                    ui.trackEdit6, ui.trackEdit7, ui.trackEdit8, ui.trackEdit9, ui.trackEdit10};
    w.trackLabels = {ui.trackLabel1, ui.trackLabel2, ui.trackLabel3, ui.trackLabel4,
                     ui.trackLabel5, ui.trackLabel6, ui.trackLabel7, ui.trackLabel8,
                     ui.trackLabel9, ui.trackLabel10};
    return w;
}

// The end bell rings at a moment, except the radio, which plays through the break.
ContentWidgets endWidgets(const Ui::SeriesDialog& ui) {
    ContentWidgets w;
    // The null holds the place of the device type, which the end bell does not offer, so that
    // segment and radio keep the same index as in contentWidgets.
    w.types = {ui.endTracksRadio, nullptr, ui.endSegmentRadio, ui.endRadioRadio};
    w.tenTracks = ui.endTenTracksRadio;
    w.trackRange = ui.endTrackRangeRadio;
    w.trackForm = ui.endTrackFormRadios;
    w.trackEdits = {ui.endTrackEdit1, ui.endTrackEdit2, ui.endTrackEdit3, ui.endTrackEdit4,
                    ui.endTrackEdit5, ui.endTrackEdit6, ui.endTrackEdit7, ui.endTrackEdit8,
                    ui.endTrackEdit9, ui.endTrackEdit10};
    w.trackLabels = {ui.endTrackLabel1, ui.endTrackLabel2, ui.endTrackLabel3, ui.endTrackLabel4,
                     ui.endTrackLabel5, ui.endTrackLabel6, ui.endTrackLabel7, ui.endTrackLabel8,
                     ui.endTrackLabel9, ui.endTrackLabel10};
    return w;
}

}  // namespace

SeriesDialog::SeriesDialog(const Schedule& schedule, int program, const SeriesPlan& initial,
                           Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::SeriesDialog>()),
      m_schedule(schedule),
      m_program(program),
      m_dialogs(dialogs),
      m_content(initial.content) {
    m_ui->setupUi(this);
    const Ui::SeriesDialog& ui = *m_ui;
    m_contentBoxes = std::make_unique<ContentBoxes>(contentWidgets(ui));
    m_endBoxes = std::make_unique<ContentBoxes>(endWidgets(ui));
    // Monday comes first. Index d means the same day here, in m_dayCountEdits and in a plan's
    // dayLessons, so the orders must agree.
    m_weekdayBoxes = {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
                      ui.fridayBox, ui.saturdayBox, ui.sundayBox};
    m_dayCountEdits = {ui.mondayCountEdit,   ui.tuesdayCountEdit, ui.wednesdayCountEdit,
                       ui.thursdayCountEdit, ui.fridayCountEdit,  ui.saturdayCountEdit,
                       ui.sundayCountEdit};
    m_zoneBoxes = {ui.zoneBox1, ui.zoneBox2, ui.zoneBox3, ui.zoneBox4, ui.zoneBox5, ui.zoneBox6};
    setWindowTitle(QStringLiteral("生成系列－程序（%1）").arg(program));
    // The boxes are filled before connectBoxes, or each setText would run updatePreview on a
    // half-filled form. The single preview comes after layOut, because readEndSound asks whether
    // the end group is enabled, and layOut decides that.
    showPlan(initial);
    connectBoxes();
    selectTextOnClick(findChildren<QLineEdit*>());
    installWindowKeys(this, ui.cancelButton);
    layOut();
    updatePreview();
    ui.firstHourEdit->setFocus();
    ui.firstHourEdit->selectAll();
}

// The count box loses the focus as the dialog goes: nothing of the dialog answers it then.
SeriesDialog::~SeriesDialog() {
    // The child boxes are deleted by the base class's destructor, after m_ui is gone, so a late
    // editingFinished would run dropLargerDayCounts on members that no longer exist.
    m_ui->countEdit->disconnect(this);
}

void SeriesDialog::connectBoxes() {
    const Ui::SeriesDialog& ui = *m_ui;
    connectQuickDays(m_weekdayBoxes, ui.weekdaysButton, ui.weekendButton, ui.wholeWeekButton);
    connect(ui.allZonesOnButton, &QPushButton::clicked, this,
            [this] { clickBoxes(m_zoneBoxes, MachineZones); });
    connect(ui.allZonesOffButton, &QPushButton::clicked, this,
            [this] { clickBoxes(m_zoneBoxes, 0); });
    // A day without a count of its own has the series' count, shown in its empty box.
    const auto showCount = [this] {
        for (QLineEdit* box : m_dayCountEdits) box->setPlaceholderText(m_ui->countEdit->text());
    };
    connect(ui.countEdit, &QLineEdit::textChanged, this, showCount);
    showCount();
    // Waits until the box is left or Enter is pressed, not for each keystroke: on the way to 12
    // the box holds 1, and that would clear every day's own count.
    connect(ui.countEdit, &QLineEdit::editingFinished, this, &SeriesDialog::dropLargerDayCounts);
    // The index plus one is cast to TimerType, so the order matters: segmentRadio at index 2 gives
    // the type with value 3.
    const std::array<QRadioButton*, 4> types = {ui.tracksRadio, ui.deviceRadio, ui.segmentRadio,
                                                ui.radioRadio};
    // Before the handler of every click below, so that it lays out the chosen time mode.
    for (std::size_t i = 0; i < types.size(); ++i)
        connect(types[i], &QAbstractButton::clicked, this,
                [this, i] { m_contentBoxes->typeChosen(static_cast<TimerType>(i + 1)); });
    // textChanged also fires when code sets a text, so the day counts cleared by
    // dropLargerDayCounts and the sound filled in by endGroupClicked reach the preview too.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &SeriesDialog::updatePreview);
    // Push buttons are found here as well and are left out. A checkable QGroupBox is no
    // QAbstractButton, so the end group has its own connection below.
    for (QAbstractButton* box : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            connect(box, &QAbstractButton::clicked, this, [this] {
                layOut();
                updatePreview();
            });
    // textEdited and clicked come from the user and not from setText or setChecked, so filling the
    // end boxes from a plan or from the lessons' sound does not count as a choice.
    for (QLineEdit* box : ui.endGroup->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, [this] { m_endSoundChosen = true; });
    for (QRadioButton* choice : ui.endGroup->findChildren<QRadioButton*>())
        connect(choice, &QAbstractButton::clicked, this, [this] { m_endSoundChosen = true; });
    connect(ui.endGroup, &QGroupBox::clicked, this, &SeriesDialog::endGroupClicked);
    connect(ui.previewTable, &QTableWidget::currentCellChanged, this, &SeriesDialog::showReason);
    connect(ui.makeButton, &QPushButton::clicked, this, &SeriesDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SeriesDialog::showPlan(const SeriesPlan& plan) {
    const Ui::SeriesDialog& ui = *m_ui;
    // The start is in seconds from midnight: 29400 / 3600 gives 8, and 29400 / 60 % 60 gives 10,
    // shown as 08 and 10. Seconds beyond the full minute are not shown, and readForm returns a
    // start without them.
    ui.firstHourEdit->setText(text(twoDigits(plan.firstStart / 3600)));
    ui.firstMinuteEdit->setText(text(twoDigits(plan.firstStart / 60 % 60)));
    ui.lessonEdit->setText(QString::number(plan.lessonMinutes));
    QStringList breaks;
    for (int b : plan.breakMinutes) breaks << QString::number(b);
    ui.breaksEdit->setText(breaks.join(QLatin1Char(',')));
    ui.countEdit->setText(QString::number(plan.lessons));
    // A count of 0 means that the day has none of its own; its box stays empty and shows the
    // series' count as a placeholder.
    for (std::size_t d = 0; d < m_dayCountEdits.size(); ++d)
        m_dayCountEdits[d]->setText(plan.dayLessons[d] > 0 ? QString::number(plan.dayLessons[d])
                                                           : QString());
    (plan.rings == Rings::AtStart ? ui.startOnlyRadio : ui.startAndEndRadio)->setChecked(true);
    ui.startNameEdit->setText(text(plan.startName));
    ui.endNameEdit->setText(text(plan.endName));

    const Timer& c = plan.content;
    m_contentBoxes->show(c);
    ui.endGroup->setChecked(plan.endSound.has_value());
    // Without an end sound the boxes still get the lessons' content, so the switched-off group is
    // not blank.
    m_endBoxes->show(plan.endSound.value_or(c));
    m_endSoundChosen = plan.endSound.has_value();
    checkDays(m_weekdayBoxes, c.weekDays);
    // Bit n belongs to box n + 1 in the mask of the timer's own zone unit: 0x05 checks zoneBox1
    // and zoneBox3.
    for (std::size_t n = 0; n < m_zoneBoxes.size(); ++n)
        m_zoneBoxes[n]->setChecked(c.zones[c.zoneUnit] & (1u << n));
    if (c.zoneUnit != 0)
        ui.zoneGroup->setTitle(
            QStringLiteral("分区（从机号 %1）").arg(QString::fromStdString(twoDigits(c.zoneUnit))));
}

// Switched on, the end bell starts from what the lessons play, unless the user chose its sound.
void SeriesDialog::endGroupClicked(bool checked) {
    if (checked && !m_endSoundChosen) {
        // Bad text in the lessons' boxes is not reported from here; updatePreview below reads the
        // same boxes again and shows the problem.
        BoxChecks unused;
        m_endBoxes->show(m_contentBoxes->read(unused, m_content));
    }
    layOut();
    updatePreview();
}

void SeriesDialog::layOut() {
    const Ui::SeriesDialog& ui = *m_ui;
    m_contentBoxes->layOut();
    m_endBoxes->layOut();
    // A period lasts the lesson; only moments ring at its start or at both ends.
    const bool period = m_contentBoxes->overPeriod();
    ui.startOnlyRadio->setEnabled(!period);
    ui.startAndEndRadio->setEnabled(!period);
    // Disabling leaves the group's check mark as it is, so readEndSound can tell a sound out of
    // use for now from one the user switched off.
    ui.endGroup->setEnabled(!period && ui.startAndEndRadio->isChecked());
    ui.endNameEdit->setEnabled(!period && ui.startAndEndRadio->isChecked());
    // A disabled box keeps its text, which comes back into use when the day is checked again;
    // readDayCounts skips it until then.
    for (std::size_t d = 0; d < m_dayCountEdits.size(); ++d)
        m_dayCountEdits[d]->setEnabled(m_weekdayBoxes[d]->isChecked());
}

// A day's own count of a series before, kept with its plan, would refuse a series of fewer
// lessons: a count the series no longer reaches means the whole series on that day.
void SeriesDialog::dropLargerDayCounts() {
    bool valid = false;
    const int lessons = m_ui->countEdit->text().toInt(&valid);
    // Without a usable count there is nothing to compare with, so the days' counts stay until a
    // valid one is entered.
    if (!valid || lessons < 1) return;
    for (QLineEdit* box : m_dayCountEdits) {
        bool own = false;
        // With 6 lessons, a day's 6 or 8 is cleared and a 4 stays. The comparison must stand
        // first, since its toInt call sets own; empty or unreadable text leaves own false and the
        // box alone.
        if (box->text().toInt(&own) >= lessons && own) box->clear();
    }
}

void SeriesDialog::readDayCounts(BoxChecks& checks, SeriesPlan& plan) const {
    for (std::size_t d = 0; d < m_dayCountEdits.size(); ++d) {
        QLineEdit* box = m_dayCountEdits[d];
        if (!m_weekdayBoxes[d]->isChecked() || box->text().isEmpty()) continue;
        // The series' count is the upper limit, so readForm has to read plan.lessons before it
        // calls this.
        plan.dayLessons[d] = checks.number(box, 1, plan.lessons);
    }
}

// Only a sound that rings is checked; one switched off with its ring is kept for next time.
std::optional<Timer> SeriesDialog::readEndSound(BoxChecks& checks) const {
    const QGroupBox& group = *m_ui->endGroup;
    if (!group.isChecked()) return std::nullopt;
    BoxChecks unused;
    // In a disabled group the sound is still read and returned, but its problems go to a throwaway
    // BoxChecks and cannot block the series.
    BoxChecks& used = group.isEnabled() ? checks : unused;
    // The group's title marks a problem as one of the end bell's, as its boxes resemble those of
    // the lessons. The prefix is taken off again below because the same checks go on to the days
    // and zones.
    used.setNamePrefix(group.title() + QLatin1Char(' '));
    const Timer sound = m_endBoxes->read(used, Timer{});
    used.setNamePrefix({});
    return sound;
}

// A series on no day, or a sound to no zone, is what a form left empty, never what is meant. A
// device switches its equipment whatever the zones.
void SeriesDialog::checkDaysAndZones(BoxChecks& checks, const Timer& content) const {
    const Ui::SeriesDialog& ui = *m_ui;
    if (!(content.weekDays & WholeWeek))
        checks.refuse(ui.mondayBox, "请至少选择一天（可用“一至五”“六日”“全周”）。",
                      ui.weekdayGroup->title());
    // All zone units count, not just the one shown: a series that rings in another unit's zones
    // passes with all six boxes empty.
    const bool anyZone = std::any_of(std::begin(content.zones), std::end(content.zones),
                                     [](std::uint16_t zones) { return zones != 0; });
    if (!anyZone && content.type != TimerType::Device)
        checks.refuse(ui.zoneBox1, "请至少选择一个分区（“全开”选中全部分区）。",
                      ui.zoneGroup->title());
}

// Returns a plan even when boxes were refused, so a caller that acts on it must look at the checks
// first. The order inside matters: the lesson count comes before the day counts, and days and
// zones are set before they are checked.
SeriesPlan SeriesDialog::readForm(BoxChecks& checks) const {
    const Ui::SeriesDialog& ui = *m_ui;
    SeriesPlan plan;
    const int hour = checks.number(ui.firstHourEdit, 0, 23);
    const int minute = checks.number(ui.firstMinuteEdit, 0, 59);
    // Hour 8 and minute 10 give (480 + 10) * 60 = 29400 seconds.
    plan.firstStart = (hour * 60 + minute) * 60;
    plan.lessonMinutes = checks.number(ui.lessonEdit, 1, MaxMinutesOfDay);
    // A new SeriesPlan may come with breaks of its own; the form's list replaces them and is not
    // added to them.
    plan.breakMinutes.clear();
    for (const NumberItem& b : checks.list(ui.breaksEdit, 0, MaxMinutesOfDay, false).items)
        plan.breakMinutes.push_back(b.first);
    plan.lessons = checks.number(ui.countEdit, 1, MaxLessons);
    readDayCounts(checks, plan);
    plan.rings = ui.startOnlyRadio->isChecked() ? Rings::AtStart : Rings::AtStartAndEnd;
    plan.startName = ui.startNameEdit->text().trimmed().toStdString();
    plan.endName = ui.endNameEdit->text().trimmed().toStdString();

    Timer& c = plan.content;
    c = m_contentBoxes->read(checks, m_content);
    plan.endSound = readEndSound(checks);
    c.weekDays = checkedDays(m_weekdayBoxes);
    // Bits above the six boxes are kept, since the form cannot show them: 0xC5 becomes 0xC0 here,
    // and with boxes 2 and 3 checked the result is 0xC6.
    std::uint16_t zones = c.zones[c.zoneUnit] & ~MachineZones;
    for (std::size_t n = 0; n < m_zoneBoxes.size(); ++n)
        if (m_zoneBoxes[n]->isChecked()) zones |= static_cast<std::uint16_t>(1u << n);
    c.zones[c.zoneUnit] = zones;
    // Every timer the editor commits switches the three devices.
    c.devices |= AllDevices;
    checkDaysAndZones(checks, c);
    return plan;
}

SeriesPlan SeriesDialog::plan() const {
    // The problems are dropped, because confirm has already let the same boxes pass before the
    // dialog was accepted.
    BoxChecks checks;
    return readForm(checks);
}

void SeriesDialog::updatePreview() {
    BoxChecks checks;
    const SeriesPlan series = readForm(checks);
    // Emptied first, so that a refused form shows no rows or reason left from the plan before.
    m_preview = {};
    if (!checks.passed()) {
        showPreviewRows(*m_ui->previewTable, m_preview, m_program, true);
        showProblem(*m_ui->summaryLabel, checks.problemLine());
        showReason();
        return;
    }
    const EditPlan edit = planSeries(m_schedule, m_program, series);
    // Stored before the table is filled: a change of the current cell runs showReason, which looks
    // the row up in m_preview.
    m_preview = previewPlan(m_schedule, edit, m_program);
    showPreviewRows(*m_ui->previewTable, m_preview, m_program, true);
    std::vector<int> filled;
    for (const TimerWrite& w : edit.writes) filled.push_back(w.slot);
    showPlanSummary(*m_ui->summaryLabel, edit,
                    "将生成 " + std::to_string(edit.writes.size()) + " 条定时（序号 " +
                        slotList(filled) + "），生成后剩余 " + std::to_string(m_preview.freeSlots) +
                        " 个空闲序号。");
    showReason();
}

void SeriesDialog::showReason() {
    // currentRow is -1 while no cell is current, as in an empty table.
    showRowReason(*m_ui->reasonLabel, m_preview, m_ui->previewTable->currentRow());
}

QLineEdit* SeriesDialog::boxOf(SeriesBox box) const {
    switch (box) {
        case SeriesBox::FirstStart:
            return m_ui->firstHourEdit;
        case SeriesBox::Breaks:
            return m_ui->breaksEdit;
        case SeriesBox::Lessons:
            return m_ui->countEdit;
        case SeriesBox::None:
            break;
    }
    // A refusal tied to no box gives null, and confirm then leaves the focus where it is.
    return nullptr;
}

void SeriesDialog::confirm() {
    BoxChecks checks;
    const SeriesPlan series = readForm(checks);
    // Two stages: first the text of the boxes, then whether the schedule can take the series.
    // Either refusal returns with the dialog still open and the input kept; accept is reached only
    // past both.
    if (!checks.confirm(m_dialogs)) return;
    if (const std::optional<SeriesRefusal> refusal = seriesRefusal(m_schedule, m_program, series)) {
        m_dialogs.ask(refusal->message, MessageKind::Warning, Button::Ok);
        if (QLineEdit* box = boxOf(refusal->box)) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    accept();
}
