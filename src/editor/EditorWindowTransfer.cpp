// The boxes as a view of the working timer: both transfers, the zone masks of the units, and the
// clicks on the check boxes, the zone buttons and the quick weekday buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "editor/EditorWindow.h"
#include "platform/Convert.h"
#include "platform/TextFormat.h"
#include "ui_EditorWindow.h"
#include "widgets/WeekdayBoxes.h"

namespace {

// The zone buttons switch the six zones the machine has.
constexpr int MachineZones = 6;

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void setText(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

// Drops the high byte: 300 (0x12C) becomes 44 (0x2C).
std::uint8_t lowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

std::array<std::uint8_t*, 6> EditorWindow::timeFields(Timer& timer) {
    return {&timer.startHour, &timer.startMinute, &timer.startSecond,
            &timer.endHour,   &timer.endMinute,   &timer.endSecond};
}

// Notes which box failed before passing the exception on, so that revealRefusedBox can later show
// and focus it.
std::uint8_t EditorWindow::bcdOfBox(QLineEdit* box) {
    try {
        return textToBcd(textOf(box));
    } catch (const ConversionError&) {
        m_refusedBox = box;
        throw;
    }
}

int EditorWindow::intOfBox(QLineEdit* box) {
    try {
        return parseInt(textOf(box));
    } catch (const ConversionError&) {
        m_refusedBox = box;
        throw;
    }
}

// Box n sets bit n: with only the first and third box checked the result is 1 + 4 = 5. showTimer
// tests the same bits.
std::uint8_t EditorWindow::weekDaysOfBoxes() const {
    std::uint8_t days = 0;
    for (std::size_t n = 0; n < m_weekdayBoxes.size(); ++n)
        if (m_weekdayBoxes[n]->isChecked()) days |= 1 << n;
    return days;
}

std::uint8_t EditorWindow::ampsOfBoxes() const {
    return (m_ui->amp12Box->isChecked() ? 0x01 : 0) | (m_ui->amp34Box->isChecked() ? 0x02 : 0);
}

void EditorWindow::readControls() {
    readControlsInto(m_timer);
}

void EditorWindow::readControlsInto(Timer& timer) {
    timer.number = m_timerNumber;
    auto times = timeFields(timer);
    for (int i = 0; i < 6; ++i) *times[i] = bcdOfBox(m_timeEdits[i]);
    for (std::size_t i = 0; i < TrackCount; ++i)
        timer.tracks[i] = static_cast<std::uint16_t>(intOfBox(m_trackEdits[i]));
    timer.firstTrack = timer.tracks[0];
    timer.lastTrack = timer.tracks[2];
    timer.segment = lowByte(timer.tracks[0]);
    timer.station = lowByte(timer.tracks[0]);
    timer.weekDays = weekDaysOfBoxes();
    timer.devices |= AllDevices;
    timer.amps = ampsOfBoxes();
    readZoneBoxes(timer);
}

void EditorWindow::showTimer() {
    const std::uint8_t times[] = {m_timer.startHour, m_timer.startMinute, m_timer.startSecond,
                                  m_timer.endHour,   m_timer.endMinute,   m_timer.endSecond};
    for (int i = 0; i < 6; ++i) setText(m_timeEdits[i], bcdToText(times[i]));
    if (m_timer.type == TimerType::Segment) setText(m_ui->trackEdit1, twoDigits(m_timer.segment));
    if (m_timer.type == TimerType::Radio) setText(m_ui->trackEdit1, twoDigits(m_timer.station));
    // A timer without a type shows as an emptied one: the track boxes must not keep the numbers
    // of the timer shown before, or the next commit would store them into this slot.
    if (m_timer.type == TimerType::None)
        for (QLineEdit* box : m_trackEdits) setText(box, threeDigits(0));
    if (m_timer.type == TimerType::Tracks) {
        // A range fills just the first and third box, the two that layOutTrackBoxes leaves
        // visible.
        if (m_timer.modes & ModeFlag::Range) {
            setText(m_ui->trackEdit1, threeDigits(m_timer.firstTrack));
            setText(m_ui->trackEdit3, threeDigits(m_timer.lastTrack));
        } else {
            for (std::size_t i = 0; i < TrackCount; ++i)
                setText(m_trackEdits[i], threeDigits(m_timer.tracks[i]));
        }
    }
    // While this is false the click handlers note no edit, so showing a timer does not count as
    // changing it. It must stay off until showZoneBoxes is done, since that calls outputBoxClicked
    // itself.
    m_trackingControls = false;
    for (std::size_t n = 0; n < m_weekdayBoxes.size(); ++n)
        m_weekdayBoxes[n]->setChecked(m_timer.weekDays & (1 << n));
    for (std::size_t n = 0; n < m_deviceBoxes.size(); ++n)
        m_deviceBoxes[n]->setChecked(m_timer.devices & (1 << n));
    m_ui->amp12Box->setChecked(m_timer.amps & 0x01);
    m_ui->amp34Box->setChecked(m_timer.amps & 0x02);
    // Unit, combo and boxes must agree, because readZoneBoxes stores the boxes under whatever
    // zoneUnit says.
    m_timer.zoneUnit = 0;
    m_ui->zoneUnitCombo->setCurrentIndex(0);
    showZoneBoxes();
    m_trackingControls = true;
}

void EditorWindow::readZoneBoxes() {
    readZoneBoxes(m_timer);
}

void EditorWindow::readZoneBoxes(Timer& timer) const {
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < m_zoneBoxes.size(); ++i)
        if (m_zoneBoxes[i]->isChecked()) mask |= 1u << i;
    timer.zones[timer.zoneUnit] = mask;
}

void EditorWindow::showZoneBoxes() {
    for (std::size_t i = 0; i < m_zoneBoxes.size(); ++i) {
        QCheckBox* box = m_zoneBoxes[i];
        bool on = m_timer.zones[m_timer.zoneUnit] & (1u << i);
        if (box->isChecked() == on) continue;
        box->setChecked(on);
        // A box changed from code runs its click handler: choosing another unit marks the
        // document changed when the shown zones differ.
        outputBoxClicked();
    }
}

void EditorWindow::showZoneUnit() {
    // The boxes still show the old unit here, so they are stored before zoneUnit changes;
    // afterwards they would overwrite the new unit's mask.
    readZoneBoxes();
    m_timer.zoneUnit =
        static_cast<std::uint8_t>(parseInt(m_ui->zoneUnitCombo->currentText().toStdString()));
    showZoneBoxes();
}

void EditorWindow::weekdayClicked() {
    if (!m_trackingControls) return;
    noteEdit();
    updateValidityIndicator();
}

// Unlike weekdayClicked, this leaves the validity indicator as it is.
void EditorWindow::outputBoxClicked() {
    if (m_trackingControls) noteEdit();
}

void EditorWindow::switchAllZones(bool on) {
    if (!m_trackingControls) return;
    // Boxes past MachineZones keep their state. Only the boxes change here; the mask in m_timer
    // follows when readZoneBoxes next runs.
    for (int i = 0; i < MachineZones; ++i) m_zoneBoxes[i]->setChecked(on);
    noteEdit();
}

// "一至五", "六日", "全周": as clicks on the boxes, so that the indicator and the modified state
// follow.
void EditorWindow::checkWeekdays(std::uint8_t days) {
    clickDays(m_weekdayBoxes, days);
}
