/*
 * Builds a SeriesPlan from a form and previews the timers it would make. The constructor copies an
 * initial plan into the boxes with showPlan, and readForm and readContent turn the boxes back into
 * a plan. Changes by the user pass through layOutContent, which shows and enables what suits the
 * chosen type, and then updatePreview, which plans the series and fills m_preview and the table.
 * confirm plans once more before accepting, and plan() then hands over the result; the schedule
 * itself is only read. m_content carries the parts of the timer that have no control in the form.
 */
#include "editdialogs/SeriesDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/TextFormat.h"
#include "ui_SeriesDialog.h"
#include "widgets/WindowKeys.h"

namespace {

// The same bounds as the editor's boxes.
constexpr int MaxTrack = 999;
constexpr int MaxSegment = 3;
constexpr int MaxStation = 99;
// The low six bits, one for each of the six zone boxes; readContent keeps the bits above them as
// they were.
constexpr std::uint16_t MachineZones = 0x3F;

QString text(const std::string& s) {
    return QString::fromStdString(s);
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
    // The position in these arrays carries meaning: track box i holds tracks[i], weekday and zone
    // box n stand for bit n, and type radio i stands for the TimerType with value i + 1.
    m_trackEdits = {ui.trackEdit1, ui.trackEdit2, ui.trackEdit3, ui.trackEdit4, ui.trackEdit5,
                    ui.trackEdit6, ui.trackEdit7, ui.trackEdit8, ui.trackEdit9, ui.trackEdit10};
    m_trackLabels = {ui.trackLabel1, ui.trackLabel2, ui.trackLabel3, ui.trackLabel4,
                     ui.trackLabel5, ui.trackLabel6, ui.trackLabel7, ui.trackLabel8,
                     ui.trackLabel9, ui.trackLabel10};
    m_typeRadios = {ui.tracksRadio, ui.deviceRadio, ui.segmentRadio, ui.radioRadio};
    m_weekdayBoxes = {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
                      ui.fridayBox, ui.saturdayBox, ui.sundayBox};
    m_zoneBoxes = {ui.zoneBox1, ui.zoneBox2, ui.zoneBox3, ui.zoneBox4, ui.zoneBox5, ui.zoneBox6};
    setWindowTitle(QStringLiteral("生成系列－程序（%1）").arg(program));
    // Fills the form before the signals are connected, as each setText would otherwise start a
    // preview of a half-filled form.
    showPlan(initial);

    connectQuickDays(m_weekdayBoxes, ui.weekdaysButton, ui.weekendButton, ui.wholeWeekButton);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &SeriesDialog::updatePreview);
    for (QAbstractButton* box : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            connect(box, &QAbstractButton::clicked, this, [this] {
                layOutContent();
                updatePreview();
            });
    // These handlers are connected after the general click handler above and so run after it.
    // chooseType may then change the time mode, which is why it lays out and previews again.
    for (std::size_t i = 0; i < m_typeRadios.size(); ++i)
        connect(m_typeRadios[i], &QAbstractButton::clicked, this,
                [this, i] { chooseType(static_cast<TimerType>(i + 1)); });
    connect(ui.previewTable, &QTableWidget::currentCellChanged, this, &SeriesDialog::showReason);
    connect(ui.makeButton, &QPushButton::clicked, this, &SeriesDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    selectTextOnClick(findChildren<QLineEdit*>());
    installWindowKeys(this, ui.cancelButton);
    layOutContent();
    updatePreview();
    ui.firstHourEdit->setFocus();
    ui.firstHourEdit->selectAll();
}

SeriesDialog::~SeriesDialog() = default;

void SeriesDialog::showPlan(const SeriesPlan& plan) {
    const Ui::SeriesDialog& ui = *m_ui;
    // firstStart counts seconds from midnight: 29100 / 3600 gives hour 8, and 29100 / 60 = 485,
    // 485 % 60 gives minute 5. Seconds beyond the whole minute are not shown.
    ui.firstHourEdit->setText(text(twoDigits(plan.firstStart / 3600)));
    ui.firstMinuteEdit->setText(text(twoDigits(plan.firstStart / 60 % 60)));
    ui.lessonEdit->setText(QString::number(plan.lessonMinutes));
    QStringList breaks;
    for (int b : plan.breakMinutes) breaks << QString::number(b);
    ui.breaksEdit->setText(breaks.join(QLatin1Char(',')));
    ui.countEdit->setText(QString::number(plan.lessons));
    (plan.rings == Rings::AtStart ? ui.startOnlyRadio : ui.startAndEndRadio)->setChecked(true);

    const Timer& c = plan.content;
    // None has no radio button, and its value less one would fall outside m_typeRadios, so it is
    // shown as Tracks.
    const TimerType type = c.type == TimerType::None ? TimerType::Tracks : c.type;
    m_typeRadios[toByte(type) - 1]->setChecked(true);
    (c.modes & ModeFlag::Range ? ui.trackRangeRadio : ui.tenTracksRadio)->setChecked(true);
    (c.modes & ModeFlag::Period ? ui.periodRadio : ui.momentRadio)->setChecked(true);
    (c.modes & ModeFlag::Random ? ui.randomRadio : ui.sequentialRadio)->setChecked(true);
    // All ten boxes get the timer's tracks first. The lines below then overwrite the first one or
    // two, which the other forms reuse for a range, a segment or a station, so this order matters.
    for (std::size_t i = 0; i < TrackCount; ++i)
        m_trackEdits[i]->setText(text(threeDigits(c.tracks[i])));
    if (type == TimerType::Tracks && (c.modes & ModeFlag::Range)) {
        ui.trackEdit1->setText(text(threeDigits(c.firstTrack)));
        ui.trackEdit2->setText(text(threeDigits(c.lastTrack)));
    }
    if (type == TimerType::Segment) ui.trackEdit1->setText(text(twoDigits(c.segment)));
    if (type == TimerType::Radio) ui.trackEdit1->setText(text(twoDigits(c.station)));
    checkDays(m_weekdayBoxes, c.weekDays);
    // Each unit has its own zone mask, and the form shows only the lower six bits of the one that
    // zoneUnit selects.
    for (std::size_t n = 0; n < m_zoneBoxes.size(); ++n)
        m_zoneBoxes[n]->setChecked(c.zones[c.zoneUnit] & (1u << n));
    if (c.zoneUnit != 0)
        ui.zoneGroup->setTitle(
            QStringLiteral("分区（从机号 %1）").arg(QString::fromStdString(twoDigits(c.zoneUnit))));
}

TimerType SeriesDialog::chosenType() const {
    for (std::size_t i = 0; i < m_typeRadios.size(); ++i)
        if (m_typeRadios[i]->isChecked()) return static_cast<TimerType>(i + 1);
    return TimerType::Tracks;
}

// As in the editor: a device and the radio run for a period, a segment plays once.
void SeriesDialog::chooseType(TimerType type) {
    // setChecked sends no clicked signal, so the layout and preview have to be called here. For
    // Tracks the time mode stays as the user left it.
    if (type == TimerType::Device || type == TimerType::Radio) m_ui->periodRadio->setChecked(true);
    if (type == TimerType::Segment) m_ui->momentRadio->setChecked(true);
    layOutContent();
    updatePreview();
}

void SeriesDialog::layOutContent() {
    const Ui::SeriesDialog& ui = *m_ui;
    const TimerType type = chosenType();
    const bool tracks = type == TimerType::Tracks;
    const bool range = tracks && ui.trackRangeRadio->isChecked();
    ui.trackFormRadios->setVisible(tracks);
    ui.playOrderRadios->setVisible(tracks);
    ui.momentRadio->setEnabled(tracks);
    ui.periodRadio->setEnabled(tracks);
    const bool period = ui.periodRadio->isChecked();
    // Random order is open to periods only, so the choice goes back to sequential before the
    // buttons are disabled; readContent would otherwise still find random checked.
    if (!period) ui.sequentialRadio->setChecked(true);
    ui.sequentialRadio->setEnabled(period);
    ui.randomRadio->setEnabled(period);
    // A period lasts the lesson; only moments ring at its start or at both ends.
    ui.startOnlyRadio->setEnabled(!period);
    ui.startAndEndRadio->setEnabled(!period);
    // A device needs no number box, a segment or station one, a range two, and the list of tracks
    // all of them.
    const std::size_t shown = !tracks ? (type == TimerType::Device ? 0 : 1)
                              : range ? 2
                                      : TrackCount;
    for (std::size_t i = 0; i < TrackCount; ++i) {
        m_trackEdits[i]->setVisible(i < shown);
        m_trackLabels[i]->setVisible(i < shown);
    }
    const char* first = type == TimerType::Segment ? "录音段落号"
                        : type == TimerType::Radio ? "收音机电台号"
                        : range                    ? "起始曲目"
                                                   : "曲目1";
    ui.trackLabel1->setText(QString::fromUtf8(first));
    ui.trackLabel2->setText(range ? QStringLiteral("终止曲目") : QStringLiteral("曲目2"));
    // problemLine names a failed box by its accessible name, so the names of the two reused boxes
    // must follow their captions. A bad end of a range is then reported as "终止曲目".
    for (std::size_t i = 0; i < 2; ++i)
        m_trackEdits[i]->setAccessibleName(m_trackLabels[i]->text());
}

Timer SeriesDialog::readContent(BoxChecks& checks) const {
    const Ui::SeriesDialog& ui = *m_ui;
    // Starting from m_content preserves what the form does not show. Of the number fields only
    // those of the chosen form are read, so text in hidden boxes cannot fail a check, and the
    // fields of the other forms keep their initial values.
    Timer c = m_content;
    c.type = chosenType();
    // The modes are rebuilt from the buttons alone, so flags of the initial timer do not linger
    // after the user has changed the type.
    c.modes = 0;
    if (ui.periodRadio->isChecked()) c.modes |= ModeFlag::Period;
    if (c.type == TimerType::Tracks && ui.trackRangeRadio->isChecked()) c.modes |= ModeFlag::Range;
    if (c.type == TimerType::Tracks && ui.randomRadio->isChecked()) c.modes |= ModeFlag::Random;
    if (c.type == TimerType::Tracks && (c.modes & ModeFlag::Range)) {
        c.firstTrack = static_cast<std::uint16_t>(checks.number(ui.trackEdit1, 0, MaxTrack));
        c.lastTrack = static_cast<std::uint16_t>(checks.number(ui.trackEdit2, 0, MaxTrack));
    } else if (c.type == TimerType::Tracks) {
        for (std::size_t i = 0; i < TrackCount; ++i)
            c.tracks[i] = static_cast<std::uint16_t>(checks.number(m_trackEdits[i], 0, MaxTrack));
    }
    if (c.type == TimerType::Segment)
        c.segment = static_cast<std::uint8_t>(checks.number(ui.trackEdit1, 0, MaxSegment));
    if (c.type == TimerType::Radio)
        c.station = static_cast<std::uint8_t>(checks.number(ui.trackEdit1, 0, MaxStation));
    c.weekDays = checkedDays(m_weekdayBoxes);
    // Clears the six shown bits and keeps the rest. With 0x0141 stored, the mask leaves 0x0140,
    // and ticking only the second box makes it 0x0142.
    std::uint16_t zones = c.zones[c.zoneUnit] & ~MachineZones;
    for (std::size_t n = 0; n < m_zoneBoxes.size(); ++n)
        if (m_zoneBoxes[n]->isChecked()) zones |= static_cast<std::uint16_t>(1u << n);
    c.zones[c.zoneUnit] = zones;
    // Every timer the editor commits switches the three devices.
    c.devices |= AllDevices;
    return c;
}

// The boxes are read from the start time down to the content, and BoxChecks keeps the first
// failure, so this order decides which problem is shown. Boxes that fail give their lowest value,
// which makes the plan usable only when the checks have passed.
SeriesPlan SeriesDialog::readForm(BoxChecks& checks) const {
    const Ui::SeriesDialog& ui = *m_ui;
    SeriesPlan plan;
    const int hour = checks.number(ui.firstHourEdit, 0, 23);
    const int minute = checks.number(ui.firstMinuteEdit, 0, 59);
    // 8:05 becomes (8 * 60 + 5) * 60 = 29100 seconds, the reverse of the split in showPlan.
    plan.firstStart = (hour * 60 + minute) * 60;
    plan.lessonMinutes = checks.number(ui.lessonEdit, 1, MaxMinutesOfDay);
    plan.breakMinutes.clear();
    // Ranges are refused for breaks, so first is the whole value of an item. The temporary list
    // lives until the loop ends because the loop is bound to its member.
    for (const NumberItem& b : checks.list(ui.breaksEdit, 0, MaxMinutesOfDay, false).items)
        plan.breakMinutes.push_back(b.first);
    plan.lessons = checks.number(ui.countEdit, 1, MaxLessons);
    plan.rings = ui.startOnlyRadio->isChecked() ? Rings::AtStart : Rings::AtStartAndEnd;
    plan.content = readContent(checks);
    return plan;
}

// Reads the boxes again and ignores failures, so it depends on confirm having checked them before
// accepting.
SeriesPlan SeriesDialog::plan() const {
    BoxChecks checks;
    return readForm(checks);
}

void SeriesDialog::updatePreview() {
    BoxChecks checks;
    const SeriesPlan series = readForm(checks);
    // A text that fails must not leave the rows of the last good plan on screen, so the preview
    // starts empty.
    m_preview = {};
    if (!checks.passed()) {
        showPreviewRows(*m_ui->previewTable, m_preview, m_program);
        showProblem(*m_ui->summaryLabel, checks.problemLine());
        showReason();
        return;
    }
    const EditPlan edit = planSeries(m_schedule, m_program, series);
    m_preview = previewPlan(m_schedule, edit, m_program);
    showPreviewRows(*m_ui->previewTable, m_preview, m_program);
    // Collects the slots the plan writes for the summary. For a refused plan showPlanSummary shows
    // the refusal and ignores this text.
    std::vector<int> filled;
    for (const TimerWrite& w : edit.writes) filled.push_back(w.slot);
    showPlanSummary(*m_ui->summaryLabel, edit,
                    "将生成 " + std::to_string(edit.writes.size()) + " 条定时（序号 " +
                        slotList(filled) + "），生成后剩余 " + std::to_string(m_preview.freeSlots) +
                        " 个空闲序号。");
    showReason();
}

void SeriesDialog::showReason() {
    showRowReason(*m_ui->reasonLabel, m_preview, m_ui->previewTable->currentRow());
}

// Plans from the form as it stands now instead of trusting m_preview. A failed box or a refused
// plan leaves the dialog open for correction.
void SeriesDialog::confirm() {
    BoxChecks checks;
    const SeriesPlan series = readForm(checks);
    if (!checks.confirm(m_dialogs)) return;
    const EditPlan edit = planSeries(m_schedule, m_program, series);
    if (edit.refused()) {
        m_dialogs.ask(edit.refusal, MessageKind::Warning, Button::Ok);
        return;
    }
    accept();
}
