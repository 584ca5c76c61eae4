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

std::uint8_t LowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}

}  // namespace

std::array<std::uint8_t*, 6> TForm1::TimeFields() {
    return {&CP.StartHour, &CP.StartMin, &CP.StartSec, &CP.EndHour, &CP.EndMin, &CP.EndSec};
}

std::uint8_t TForm1::BcdOfBox(QLineEdit* box) {
    try {
        return textToBcd(TextOf(box));
    } catch (const ConversionError&) {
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
    CP.PointNo = CurPoint;
    auto times = TimeFields();
    for (int i = 0; i < 6; ++i) *times[i] = BcdOfBox(EditN(11 + i));
    for (int i = 0; i < static_cast<int>(SongCount); ++i)
        CP.Songs[i] = static_cast<std::uint16_t>(IntOfBox(EditN(1 + i)));
    CP.SongFrom = CP.Songs[0];
    CP.SongTo = CP.Songs[2];
    CP.RecSeg = LowByte(CP.Songs[0]);
    CP.RadioNo = LowByte(CP.Songs[0]);
    CP.WeekDays = WeekDaysOfCtrl();
    CP.ExtDevices |= 0x07;
    CP.Amps = AmpsOfCtrl();
    TransCtrltoZone();
}

void TForm1::TransCPtoCtrl() {
    const std::uint8_t times[] = {CP.StartHour, CP.StartMin, CP.StartSec,
                                  CP.EndHour,   CP.EndMin,   CP.EndSec};
    for (int i = 0; i < 6; ++i) SetText(EditN(11 + i), bcdToText(times[i]));
    if (CP.PointType == ptRecSeg) SetText(Edit1, twoDigits(CP.RecSeg));
    if (CP.PointType == ptRadio) SetText(Edit1, twoDigits(CP.RadioNo));
    // A timer without a type shows as an emptied one: the track boxes must not keep the numbers
    // of the timer shown before, or the next commit would store them into this slot.
    if (CP.PointType == ptNone)
        for (int i = 0; i < static_cast<int>(SongCount); ++i) SetText(EditN(1 + i), threeDigits(0));
    if (CP.PointType == ptMemSong) {
        if (CP.ModeFlags & mfRange) {
            SetText(Edit1, threeDigits(CP.SongFrom));
            SetText(Edit3, threeDigits(CP.SongTo));
        } else {
            for (int i = 0; i < static_cast<int>(SongCount); ++i)
                SetText(EditN(1 + i), threeDigits(CP.Songs[i]));
        }
    }
    CtrlTracking = false;
    for (int n = 0; n < 7; ++n) CheckBoxN(1 + n)->setChecked(CP.WeekDays & (1 << n));
    for (int n = 0; n < 3; ++n) CheckBoxN(24 + n)->setChecked(CP.ExtDevices & (1 << n));
    CheckBox27->setChecked(CP.Amps & 0x01);
    CheckBox28->setChecked(CP.Amps & 0x02);
    CP.ZoneUnit = 0;
    ComboBox4->setCurrentIndex(0);
    TransZonetoCtrl();
    CtrlTracking = true;
}

void TForm1::TransCtrltoZone() {
    std::uint16_t mask = 0;
    for (int i = 0; i < 16; ++i)
        if (CheckBoxN(8 + i)->isChecked()) mask |= 1u << i;
    CP.Zones[CP.ZoneUnit] = mask;
}

void TForm1::TransZonetoCtrl() {
    for (int i = 0; i < 16; ++i) {
        QCheckBox* box = CheckBoxN(8 + i);
        bool on = CP.Zones[CP.ZoneUnit] & (1u << i);
        if (box->isChecked() == on) continue;
        box->setChecked(on);
        // A box changed from code runs its click handler: choosing another unit marks the
        // document changed when the shown zones differ.
        CheckBox8Click();
    }
}

void TForm1::ComboBox4Change() {
    TransCtrltoZone();
    CP.ZoneUnit = static_cast<std::uint8_t>(parseInt(ComboBox4->currentText().toStdString()));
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
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(true);
    DataChanged = true;
}

void TForm1::Button15Click() {
    if (!CtrlTracking) return;
    for (int n = 8; n <= 13; ++n) CheckBoxN(n)->setChecked(false);
    DataChanged = true;
}
