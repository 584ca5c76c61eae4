// The controls as a view of CP: both transfers, the zone masks of the units, and the clicks on
// the check boxes and zone buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "Convert.h"
#include "EditorWindow.h"
#include "TextFormat.h"

namespace {

std::string TextOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
}

std::uint8_t LowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

std::array<std::uint8_t*, 6> EditorWindow::timeFields() {
    return {&CP.startHour, &CP.startMinute, &CP.startSecond,
            &CP.endHour,   &CP.endMinute,   &CP.endSecond};
}

std::uint8_t EditorWindow::bcdOfBox(QLineEdit* box) {
    try {
        return textToBcd(TextOf(box));
    } catch (const ConversionError&) {
        refusedBox = box;
        throw;
    }
}

int EditorWindow::intOfBox(QLineEdit* box) {
    try {
        return parseInt(TextOf(box));
    } catch (const ConversionError&) {
        refusedBox = box;
        throw;
    }
}

std::uint8_t EditorWindow::weekDaysOfBoxes() const {
    std::uint8_t days = 0;
    for (int n = 0; n < 7; ++n)
        if (CheckBoxN(1 + n)->isChecked()) days |= 1 << n;
    return days;
}

std::uint8_t EditorWindow::ampsOfBoxes() const {
    return (amp12Box->isChecked() ? 0x01 : 0) | (amp34Box->isChecked() ? 0x02 : 0);
}

void EditorWindow::readControls() {
    CP.number = CurPoint;
    auto times = timeFields();
    for (int i = 0; i < 6; ++i) *times[i] = bcdOfBox(EditN(11 + i));
    for (int i = 0; i < static_cast<int>(TrackCount); ++i)
        CP.tracks[i] = static_cast<std::uint16_t>(intOfBox(EditN(1 + i)));
    CP.firstTrack = CP.tracks[0];
    CP.lastTrack = CP.tracks[2];
    CP.segment = LowByte(CP.tracks[0]);
    CP.station = LowByte(CP.tracks[0]);
    CP.weekDays = weekDaysOfBoxes();
    CP.devices |= 0x07;
    CP.amps = ampsOfBoxes();
    readZoneBoxes();
}

void EditorWindow::showTimer() {
    const std::uint8_t times[] = {CP.startHour, CP.startMinute, CP.startSecond,
                                  CP.endHour,   CP.endMinute,   CP.endSecond};
    for (int i = 0; i < 6; ++i) SetText(EditN(11 + i), bcdToText(times[i]));
    if (CP.type == TimerType::Segment) SetText(trackEdit1, twoDigits(CP.segment));
    if (CP.type == TimerType::Radio) SetText(trackEdit1, twoDigits(CP.station));
    // A timer without a type shows as an emptied one: the track boxes must not keep the numbers
    // of the timer shown before, or the next commit would store them into this slot.
    if (CP.type == TimerType::None)
        for (int i = 0; i < static_cast<int>(TrackCount); ++i)
            SetText(EditN(1 + i), threeDigits(0));
    if (CP.type == TimerType::Tracks) {
        if (CP.modes & ModeFlag::Range) {
            SetText(trackEdit1, threeDigits(CP.firstTrack));
            SetText(trackEdit3, threeDigits(CP.lastTrack));
        } else {
            for (int i = 0; i < static_cast<int>(TrackCount); ++i)
                SetText(EditN(1 + i), threeDigits(CP.tracks[i]));
        }
    }
    CtrlTracking = false;
    for (int n = 0; n < 7; ++n) CheckBoxN(1 + n)->setChecked(CP.weekDays & (1 << n));
    for (int n = 0; n < 3; ++n) CheckBoxN(24 + n)->setChecked(CP.devices & (1 << n));
    amp12Box->setChecked(CP.amps & 0x01);
    amp34Box->setChecked(CP.amps & 0x02);
    CP.zoneUnit = 0;
    zoneUnitCombo->setCurrentIndex(0);
    showZoneBoxes();
    CtrlTracking = true;
}

void EditorWindow::readZoneBoxes() {
    std::uint16_t mask = 0;
    for (int i = 0; i < 16; ++i)
        if (CheckBoxN(8 + i)->isChecked()) mask |= 1u << i;
    CP.zones[CP.zoneUnit] = mask;
}

void EditorWindow::showZoneBoxes() {
    for (int i = 0; i < 16; ++i) {
        QCheckBox* box = CheckBoxN(8 + i);
        bool on = CP.zones[CP.zoneUnit] & (1u << i);
        if (box->isChecked() == on) continue;
        box->setChecked(on);
        // A box changed from code runs its click handler: choosing another unit marks the
        // document changed when the shown zones differ.
        outputBoxClicked();
    }
}

void EditorWindow::showZoneUnit() {
    readZoneBoxes();
    CP.zoneUnit = static_cast<std::uint8_t>(parseInt(zoneUnitCombo->currentText().toStdString()));
    showZoneBoxes();
}

void EditorWindow::weekdayClicked() {
    if (!CtrlTracking) return;
    DataChanged = true;
    updateValidityIndicator();
}

void EditorWindow::outputBoxClicked() {
    if (CtrlTracking) DataChanged = true;
}

void EditorWindow::Button14Click() {
    if (!CtrlTracking) return;
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(true);
    DataChanged = true;
}

void EditorWindow::Button15Click() {
    if (!CtrlTracking) return;
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(false);
    DataChanged = true;
}
