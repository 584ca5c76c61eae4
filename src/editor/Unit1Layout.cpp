// What the window shows for the timer's type and modes, and the clicks that change them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "TextFormat.h"
#include "Unit1.h"

// Labels take the width of their caption, never less than the form gives them.
void TForm1::SetTrackCaption(QLabel* label, QLineEdit* edit, const char* caption) {
    constexpr int FormWidth = 34;
    label->setText(QString::fromUtf8(caption));
    label->resize(std::max(FormWidth, label->sizeHint().width()), label->height());
    edit->setAccessibleName(label->text());
}

void TForm1::CheckTypeRadio() {
    QRadioButton* radios[] = {RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    if (CP.PointType >= ptMemSong && CP.PointType <= ptRadio)
        radios[CP.PointType - 1]->setChecked(true);
}

void TForm1::RedrawPoint() {
    if (CP.PointType == ptNone) CP.PointType = ptMemSong;
    CheckTypeRadio();
    RedrawType();
}

void TForm1::RedrawType() {
    for (int n = 24; n <= 26; ++n) CheckBoxN(n)->hide();
    if (CP.PointType == ptMemSong) {
        GroupBox8->show();
        GroupBox7->show();
        RadioButton9->setEnabled(true);
        RadioButton10->setEnabled(true);
        bool period = CP.ModeFlags & mfPeriod;
        if (!period) CP.ModeFlags &= ~mfRandom;
        RadioButton11->setEnabled(period);
        RadioButton12->setEnabled(period);
        (CP.ModeFlags & mfRandom ? RadioButton12 : RadioButton11)->setChecked(true);
        (CP.ModeFlags & mfRange ? RadioButton14 : RadioButton13)->setChecked(true);
        RedrawSongEdit();
    } else {
        GroupBox8->hide();
        GroupBox7->hide();
        RadioButton9->setEnabled(false);
        RadioButton10->setEnabled(false);
        for (int n = 2; n <= 10; ++n) EditN(n)->hide();
        StaticText1->show();
        QLabel* labels[] = {StaticText2, StaticText3, StaticText4, StaticText5, StaticText6,
                            StaticText7, StaticText8, StaticText9, StaticText10};
        for (QLabel* label : labels) label->hide();
        if (CP.PointType == ptExtDevice) {
            Edit1->hide();
            SetTrackCaption(StaticText1, Edit1, "外部设备");
        } else {
            Edit1->show();
            SetTrackCaption(StaticText1, Edit1,
                            CP.PointType == ptRecSeg ? "录音段落号" : "收音机电台号");
        }
    }
    (CP.ModeFlags & mfPeriod ? RadioButton10 : RadioButton9)->setChecked(true);
    RedrawTimeEdit();
}

void TForm1::RedrawSongEdit() {
    bool range = CP.ModeFlags & mfRange;
    QLabel* labels[] = {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5,
                        StaticText6, StaticText7, StaticText8, StaticText9, StaticText10};
    for (int n = 1; n <= 10; ++n) {
        bool shown = !range || n == 1 || n == 3;
        EditN(n)->setVisible(shown);
        labels[n - 1]->setVisible(shown);
    }
    SetTrackCaption(StaticText1, Edit1, range ? "起始曲目" : "曲目1");
    SetTrackCaption(StaticText3, Edit3, range ? "终止曲目" : "曲目3");
}

std::array<QWidget*, 8> TForm1::EndTimePart() const {
    return {StaticText11, StaticText15, StaticText16, StaticText17,
            StaticText18, Edit14,       Edit15,       Edit16};
}

void TForm1::RedrawTimeEdit() {
    bool period = CP.ModeFlags & mfPeriod;
    for (QWidget* w : EndTimePart()) w->setVisible(period);
}

// A box whose text stopped an action must be within the user's reach even where the layout
// hides it: a damaged file can put a time byte that is no number into the hidden end time of
// a moment, and every commit would refuse it.
void TForm1::RevealRefusedBox() {
    QLineEdit* box = std::exchange(refusedBox, nullptr);
    if (!box || !box->isHidden() || !isEnabled()) return;
    const auto endPart = EndTimePart();
    if (std::find(endPart.begin(), endPart.end(), box) != endPart.end()) {
        for (QWidget* w : endPart) w->show();
    } else {
        box->show();
    }
    refocusing = true;
    box->setFocus(Qt::OtherFocusReason);
    refocusing = false;
    box->selectAll();
}

// The fields every type shares keep what the user entered when the type changes. All texts
// are converted before anything is stored, so a bad one changes nothing.
void TForm1::CarrySharedFields() {
    std::uint8_t times[6];
    for (int i = 0; i < 6; ++i) times[i] = BcdOfBox(EditN(11 + i));
    auto fields = TimeFields();
    for (int i = 0; i < 6; ++i) *fields[i] = times[i];
    CP.WeekDays = WeekDaysOfCtrl();
    CP.Amps = AmpsOfCtrl();
    TransCtrltoZone();
}

void TForm1::CheckType() {
    std::uint8_t type = CP.PointType;
    QRadioButton* radios[] = {RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    for (std::uint8_t t = ptMemSong; t <= ptRadio; ++t) {
        if (radios[t - 1]->isChecked()) {
            type = t;
            break;
        }
    }
    try {
        CarrySharedFields();
    } catch (...) {
        CheckTypeRadio();  // the radios go on showing the type CP keeps
        throw;
    }
    CP.PointType = type;
    if (type == ptExtDevice || type == ptRadio) CP.ModeFlags |= mfPeriod;
    if (type == ptRecSeg) CP.ModeFlags &= ~mfPeriod;
    RedrawType();
    TransCPtoCtrl();
    ReStateBar();
    EffectCheck();
    DataChanged = true;
}

void TForm1::CheckMode10S() {
    if (RadioButton13->isChecked())
        CP.ModeFlags &= ~mfRange;
    else
        CP.ModeFlags |= mfRange;
    RedrawSongEdit();
    DataChanged = true;
    EffectCheck();
}

void TForm1::CheckModeSR() {
    if (RadioButton11->isChecked())
        CP.ModeFlags &= ~mfRandom;
    else
        CP.ModeFlags |= mfRandom;
    DataChanged = true;
}

void TForm1::CheckModeTIM() {
    if (RadioButton9->isChecked())
        CP.ModeFlags &= ~mfPeriod;
    else
        CP.ModeFlags |= mfPeriod;
    RedrawTimeEdit();
    if (CP.PointType == ptMemSong) {
        bool period = CP.ModeFlags & mfPeriod;
        if (!period) {
            CP.ModeFlags &= ~mfRandom;
            RadioButton11->setChecked(true);
        }
        RadioButton11->setEnabled(period);
        RadioButton12->setEnabled(period);
    }
    DataChanged = true;
    EffectCheck();
}

void TForm1::RadioButton5Click() {
    if (CP.PointType != ptMemSong) CheckType();
}
void TForm1::RadioButton6Click() {
    if (CP.PointType != ptExtDevice) CheckType();
}
void TForm1::RadioButton7Click() {
    if (CP.PointType != ptRecSeg) CheckType();
}
void TForm1::RadioButton8Click() {
    if (CP.PointType != ptRadio) CheckType();
}
void TForm1::RadioButton13Click() {
    if (CP.ModeFlags & mfRange) CheckMode10S();
}
void TForm1::RadioButton14Click() {
    if (!(CP.ModeFlags & mfRange)) CheckMode10S();
}
void TForm1::RadioButton11Click() {
    if (CP.ModeFlags & mfRandom) CheckModeSR();
}
void TForm1::RadioButton12Click() {
    if (!(CP.ModeFlags & mfRandom)) CheckModeSR();
}
void TForm1::RadioButton9Click() {
    if (CP.ModeFlags & mfPeriod) CheckModeTIM();
}
void TForm1::RadioButton10Click() {
    if (!(CP.ModeFlags & mfPeriod)) CheckModeTIM();
}
