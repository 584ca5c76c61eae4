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
    // A caption hinting at 20 pixels gets 34, one hinting at 60 gets 60. The hint is read after
    // setText because it depends on the new caption.
    constexpr int FormWidth = 34;
    label->setText(QString::fromUtf8(caption));
    label->resize(std::max(FormWidth, label->sizeHint().width()), label->height());
    edit->setAccessibleName(label->text());
}

void TForm1::CheckTypeRadio() {
    QRadioButton* radios[] = {RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    // The type's byte less one picks the radio, so the bytes must run from 1 in the order of
    // RadioButton5 to RadioButton8. None has no radio and leaves the choice as it is.
    if (CP.type != TimerType::None) radios[toByte(CP.type) - 1]->setChecked(true);
}

void TForm1::RedrawPoint() {
    // A slot without a type is edited as a track timer. CP itself changes here, so the next commit
    // passes on Tracks, yet DataChanged is not touched.
    if (CP.type == TimerType::None) CP.type = TimerType::Tracks;
    CheckTypeRadio();
    RedrawType();
}

// Brings the layout in line with CP.type and CP.modes without writing any box text; TransCPtoCtrl
// does that. The setChecked calls send no clicked signal, so no mode handler runs in between.
void TForm1::RedrawType() {
    for (int n = 24; n <= 26; ++n) CheckBoxN(n)->hide();
    if (CP.type == TimerType::Tracks) {
        GroupBox8->show();
        GroupBox7->show();
        RadioButton9->setEnabled(true);
        RadioButton10->setEnabled(true);
        bool period = CP.modes & ModeFlag::Period;
        // Random play exists only together with a period. The bit is dropped from CP as well, so
        // that it agrees with the disabled radios.
        if (!period) CP.modes &= ~ModeFlag::Random;
        RadioButton11->setEnabled(period);
        RadioButton12->setEnabled(period);
        (CP.modes & ModeFlag::Random ? RadioButton12 : RadioButton11)->setChecked(true);
        (CP.modes & ModeFlag::Range ? RadioButton14 : RadioButton13)->setChecked(true);
        RedrawSongEdit();
    } else {
        GroupBox8->hide();
        GroupBox7->hide();
        RadioButton9->setEnabled(false);
        RadioButton10->setEnabled(false);
        // Hidden boxes keep their texts, and TransCtrltoCP still converts all ten of them at the
        // next commit.
        for (int n = 2; n <= 10; ++n) EditN(n)->hide();
        StaticText1->show();
        QLabel* labels[] = {StaticText2, StaticText3, StaticText4, StaticText5, StaticText6,
                            StaticText7, StaticText8, StaticText9, StaticText10};
        for (QLabel* label : labels) label->hide();
        if (CP.type == TimerType::Device) {
            Edit1->hide();
            SetTrackCaption(StaticText1, Edit1, "外部设备");
        } else {
            Edit1->show();
            SetTrackCaption(StaticText1, Edit1,
                            CP.type == TimerType::Segment ? "录音段落号" : "收音机电台号");
        }
    }
    (CP.modes & ModeFlag::Period ? RadioButton10 : RadioButton9)->setChecked(true);
    RedrawTimeEdit();
}

void TForm1::RedrawSongEdit() {
    bool range = CP.modes & ModeFlag::Range;
    QLabel* labels[] = {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5,
                        StaticText6, StaticText7, StaticText8, StaticText9, StaticText10};
    for (int n = 1; n <= 10; ++n) {
        // A range needs two boxes only, and these are 1 and 3 because TransCtrltoCP takes
        // firstTrack from tracks[0] and lastTrack from tracks[2].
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
    bool period = CP.modes & ModeFlag::Period;
    // Only the visibility changes: the end time stays in its boxes and is still converted on each
    // commit.
    for (QWidget* w : EndTimePart()) w->setVisible(period);
}

// A box whose text stopped an action must be within the user's reach even where the layout
// hides it: a damaged file can put a time byte that is no number into the hidden end time of
// a moment, and every commit would refuse it.
void TForm1::RevealRefusedBox() {
    // Taking the pointer and clearing it in one step means that a box is revealed once per
    // failure.
    QLineEdit* box = std::exchange(refusedBox, nullptr);
    // Nothing is done for a box that is not hidden itself, or while the editor is disabled, as it
    // is behind an open list window.
    if (!box || !box->isHidden() || !isEnabled()) return;
    const auto endPart = EndTimePart();
    // An end time box comes back with its labels and neighbours, so the user can tell what it is.
    if (std::find(endPart.begin(), endPart.end(), box) != endPart.end()) {
        for (QWidget* w : endPart) w->show();
    } else {
        box->show();
    }
    // Without the flag, this focus change would run the exit check of the box that loses the
    // focus.
    refocusing = true;
    box->setFocus(Qt::OtherFocusReason);
    refocusing = false;
    box->selectAll();
}

// The fields every type shares keep what the user entered when the type changes. All texts
// are converted before anything is stored, so a bad one changes nothing.
void TForm1::CarrySharedFields() {
    std::uint8_t times[6];
    // Box 11 + i matches entry i of TimeFields: i = 3 reads Edit14 and ends up in CP.endHour.
    for (int i = 0; i < 6; ++i) times[i] = BcdOfBox(EditN(11 + i));
    auto fields = TimeFields();
    for (int i = 0; i < 6; ++i) *fields[i] = times[i];
    CP.weekDays = WeekDaysOfCtrl();
    CP.amps = AmpsOfCtrl();
    TransCtrltoZone();
}

// The boxes are carried into CP first, because TransCPtoCtrl later refills them from CP. It also
// returns to zone unit 0, so the zones on screen must already be stored under their own unit.
// CP.type changes only after every conversion has succeeded.
void TForm1::CheckType() {
    TimerType type = CP.type;
    QRadioButton* radios[] = {RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    const TimerType types[] = {TimerType::Tracks, TimerType::Device, TimerType::Segment,
                               TimerType::Radio};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked()) {
            type = types[i];
            break;
        }
    }
    try {
        CarrySharedFields();
    } catch (...) {
        CheckTypeRadio();  // the radios go on showing the type CP keeps
        // Passed on to Guard, which shows the message and reveals the box.
        throw;
    }
    CP.type = type;
    // Device and Radio timers run over a period and Segment timers have none; Tracks keeps the
    // mode it finds. RedrawType locks the two mode radios for the three other types, so this
    // choice holds.
    if (type == TimerType::Device || type == TimerType::Radio) CP.modes |= ModeFlag::Period;
    if (type == TimerType::Segment) CP.modes &= ~ModeFlag::Period;
    RedrawType();
    TransCPtoCtrl();
    ReStateBar();
    EffectCheck();
    DataChanged = true;
}

// The track boxes keep their texts when the mode changes; CP takes them over at the next commit.
void TForm1::CheckMode10S() {
    if (RadioButton13->isChecked())
        CP.modes &= ~ModeFlag::Range;
    else
        CP.modes |= ModeFlag::Range;
    RedrawSongEdit();
    DataChanged = true;
    EffectCheck();
}

void TForm1::CheckModeSR() {
    if (RadioButton11->isChecked())
        CP.modes &= ~ModeFlag::Random;
    else
        CP.modes |= ModeFlag::Random;
    DataChanged = true;
}

// For a track timer, leaving the period also resets the play order, since random needs a period.
// The same rule stands in RedrawType, and the two must stay in step.
void TForm1::CheckModeTIM() {
    if (RadioButton9->isChecked())
        CP.modes &= ~ModeFlag::Period;
    else
        CP.modes |= ModeFlag::Period;
    RedrawTimeEdit();
    if (CP.type == TimerType::Tracks) {
        bool period = CP.modes & ModeFlag::Period;
        if (!period) {
            CP.modes &= ~ModeFlag::Random;
            RadioButton11->setChecked(true);
        }
        RadioButton11->setEnabled(period);
        RadioButton12->setEnabled(period);
    }
    DataChanged = true;
    EffectCheck();
}

void TForm1::RadioButton5Click() {
    // A click on the radio that is already chosen also arrives here. CP still holds the old type,
    // so comparing with it keeps such a click from marking the document changed.
    if (CP.type != TimerType::Tracks) CheckType();
}
void TForm1::RadioButton6Click() {
    if (CP.type != TimerType::Device) CheckType();
}
void TForm1::RadioButton7Click() {
    if (CP.type != TimerType::Segment) CheckType();
}
void TForm1::RadioButton8Click() {
    if (CP.type != TimerType::Radio) CheckType();
}
void TForm1::RadioButton13Click() {
    // The mode clicks from here on follow the same pattern: the radio shows the new choice while
    // CP.modes holds the old one, and only a real difference gets through.
    if (CP.modes & ModeFlag::Range) CheckMode10S();
}
void TForm1::RadioButton14Click() {
    if (!(CP.modes & ModeFlag::Range)) CheckMode10S();
}
void TForm1::RadioButton11Click() {
    if (CP.modes & ModeFlag::Random) CheckModeSR();
}
void TForm1::RadioButton12Click() {
    if (!(CP.modes & ModeFlag::Random)) CheckModeSR();
}
void TForm1::RadioButton9Click() {
    if (CP.modes & ModeFlag::Period) CheckModeTIM();
}
void TForm1::RadioButton10Click() {
    if (!(CP.modes & ModeFlag::Period)) CheckModeTIM();
}
