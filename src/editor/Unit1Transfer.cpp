// The controls as a view of CP: both transfers, the zone masks of the units, and the clicks on
// the check boxes and zone buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "Convert.h"
#include "TextFormat.h"
#include "Unit1.h"

namespace {

std::string TextOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
}

// Keeps the low eight bits: 300 becomes 44.
std::uint8_t LowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

// The pointers lead into CP itself, so writing through them changes the timer. Their order must
// stay that of Edit11 to Edit16.
std::array<std::uint8_t*, 6> TForm1::TimeFields() {
    return {&CP.startHour, &CP.startMinute, &CP.startSecond,
            &CP.endHour,   &CP.endMinute,   &CP.endSecond};
}

std::uint8_t TForm1::BcdOfBox(QLineEdit* box) {
    try {
        return textToBcd(TextOf(box));
    } catch (const ConversionError&) {
        // Noted before the rethrow, so that Guard knows which box to reveal.
        refusedBox = box;
        throw;
    }
}

int TForm1::IntOfBox(QLineEdit* box) {
    try {
        return parseInt(TextOf(box));
    } catch (const ConversionError&) {
        refusedBox = box;
        throw;
    }
}

std::uint8_t TForm1::WeekDaysOfCtrl() const {
    std::uint8_t days = 0;
    for (int n = 0; n < 7; ++n)
        if (CheckBoxN(1 + n)->isChecked()) days |= 1 << n;
    return days;
}

std::uint8_t TForm1::AmpsOfCtrl() const {
    return (CheckBox27->isChecked() ? 0x01 : 0) | (CheckBox28->isChecked() ? 0x02 : 0);
}

void TForm1::TransCtrltoCP() {
    CP.number = CurPoint;
    auto times = TimeFields();
    // Values are stored as they are converted, so a refusal can leave CP partly updated.
    // CommitStep then does not reach SaveCPtoBuf, and the schedule keeps its old timer.
    for (int i = 0; i < 6; ++i) *times[i] = BcdOfBox(EditN(11 + i));
    for (int i = 0; i < static_cast<int>(TrackCount); ++i)
        CP.tracks[i] = static_cast<std::uint16_t>(IntOfBox(EditN(1 + i)));
    CP.firstTrack = CP.tracks[0];
    CP.lastTrack = CP.tracks[2];
    // Edit1 serves every type, so its number goes into the track, segment and station fields
    // alike, whatever CP.type is.
    CP.segment = LowByte(CP.tracks[0]);
    CP.station = LowByte(CP.tracks[0]);
    CP.weekDays = WeekDaysOfCtrl();
    // The three device bits are always set, whatever their boxes show; RedrawType keeps those
    // boxes hidden.
    CP.devices |= 0x07;
    CP.amps = AmpsOfCtrl();
    TransCtrltoZone();
}

void TForm1::TransCPtoCtrl() {
    const std::uint8_t times[] = {CP.startHour, CP.startMinute, CP.startSecond,
                                  CP.endHour,   CP.endMinute,   CP.endSecond};
    for (int i = 0; i < 6; ++i) SetText(EditN(11 + i), bcdToText(times[i]));
    if (CP.type == TimerType::Segment) SetText(Edit1, twoDigits(CP.segment));
    if (CP.type == TimerType::Radio) SetText(Edit1, twoDigits(CP.station));
    // A timer without a type shows as an emptied one: the track boxes must not keep the numbers
    // of the timer shown before, or the next commit would store them into this slot.
    if (CP.type == TimerType::None)
        for (int i = 0; i < static_cast<int>(TrackCount); ++i)
            SetText(EditN(1 + i), threeDigits(0));
    if (CP.type == TimerType::Tracks) {
        if (CP.modes & ModeFlag::Range) {
            SetText(Edit1, threeDigits(CP.firstTrack));
            SetText(Edit3, threeDigits(CP.lastTrack));
        } else {
            for (int i = 0; i < static_cast<int>(TrackCount); ++i)
                SetText(EditN(1 + i), threeDigits(CP.tracks[i]));
        }
    }
    // TransZonetoCtrl calls CheckBox8Click for each box it changes. With tracking off, showing a
    // timer does not mark the document changed.
    CtrlTracking = false;
    for (int n = 0; n < 7; ++n) CheckBoxN(1 + n)->setChecked(CP.weekDays & (1 << n));
    for (int n = 0; n < 3; ++n) CheckBoxN(24 + n)->setChecked(CP.devices & (1 << n));
    CheckBox27->setChecked(CP.amps & 0x01);
    CheckBox28->setChecked(CP.amps & 0x02);
    // The unit and the list's choice are set together because setCurrentIndex does not run
    // ComboBox4Change. If they differed, zones would be stored under a unit other than the one
    // shown.
    CP.zoneUnit = 0;
    ComboBox4->setCurrentIndex(0);
    TransZonetoCtrl();
    CtrlTracking = true;
}

void TForm1::TransCtrltoZone() {
    std::uint16_t mask = 0;
    for (int i = 0; i < 16; ++i)
        if (CheckBoxN(8 + i)->isChecked()) mask |= 1u << i;
    // Replaces the whole mask of the current unit: boxes 8 and 10 alone give 0x0005.
    CP.zones[CP.zoneUnit] = mask;
}

void TForm1::TransZonetoCtrl() {
    for (int i = 0; i < 16; ++i) {
        QCheckBox* box = CheckBoxN(8 + i);
        bool on = CP.zones[CP.zoneUnit] & (1u << i);
        // Boxes that already agree are skipped, so the handler runs for real differences only.
        if (box->isChecked() == on) continue;
        box->setChecked(on);
        // A box changed from code runs its click handler: choosing another unit marks the
        // document changed when the shown zones differ.
        CheckBox8Click();
    }
}

void TForm1::ComboBox4Change() {
    // The order is essential: the boxes still show the old unit, so they are stored before
    // zoneUnit changes and filled from the new unit afterwards. The list's texts must be numbers
    // that index CP.zones.
    TransCtrltoZone();
    CP.zoneUnit = static_cast<std::uint8_t>(parseInt(ComboBox4->currentText().toStdString()));
    TransZonetoCtrl();
}

void TForm1::CheckBox1Click() {
    if (!CtrlTracking) return;
    DataChanged = true;
    EffectCheck();
}

void TForm1::CheckBox8Click() {
    if (CtrlTracking) DataChanged = true;
}

void TForm1::Button14Click() {
    if (!CtrlTracking) return;
    // Only the first six zones are set, bits 0 to 5; the other ten keep their state. setChecked
    // sends no click, hence the explicit DataChanged. CP receives the mask at the next
    // TransCtrltoZone.
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(true);
    DataChanged = true;
}

void TForm1::Button15Click() {
    if (!CtrlTracking) return;
    // Clears the same six: a unit showing 0xFFFF is left with 0xFFC0.
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(false);
    DataChanged = true;
}
