// What the window shows for the timer's type and modes, and the clicks that change them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "EditorWindow.h"
#include "TextFormat.h"

// Labels take the width of their caption, never less than the form gives them.
void EditorWindow::setTrackCaption(QLabel* label, QLineEdit* edit, const char* caption) {
    constexpr int FormWidth = 34;
    label->setText(QString::fromUtf8(caption));
    label->resize(std::max(FormWidth, label->sizeHint().width()), label->height());
    edit->setAccessibleName(label->text());
}

void EditorWindow::checkTypeRadio() {
    QRadioButton* radios[] = {tracksRadio, deviceRadio, segmentRadio, radioRadio};
    if (CP.type != TimerType::None) radios[toByte(CP.type) - 1]->setChecked(true);
}

void EditorWindow::layOutForTimer() {
    if (CP.type == TimerType::None) CP.type = TimerType::Tracks;
    checkTypeRadio();
    layOutForType();
}

void EditorWindow::layOutForType() {
    for (int n = 24; n <= 26; ++n) CheckBoxN(n)->hide();
    if (CP.type == TimerType::Tracks) {
        trackFormGroup->show();
        playOrderGroup->show();
        momentRadio->setEnabled(true);
        periodRadio->setEnabled(true);
        bool period = CP.modes & ModeFlag::Period;
        if (!period) CP.modes &= ~ModeFlag::Random;
        sequentialRadio->setEnabled(period);
        randomRadio->setEnabled(period);
        (CP.modes & ModeFlag::Random ? randomRadio : sequentialRadio)->setChecked(true);
        (CP.modes & ModeFlag::Range ? trackRangeRadio : tenTracksRadio)->setChecked(true);
        layOutTrackBoxes();
    } else {
        trackFormGroup->hide();
        playOrderGroup->hide();
        momentRadio->setEnabled(false);
        periodRadio->setEnabled(false);
        for (int n = 2; n <= 10; ++n) EditN(n)->hide();
        trackLabel1->show();
        QLabel* labels[] = {trackLabel2, trackLabel3, trackLabel4, trackLabel5, trackLabel6,
                            trackLabel7, trackLabel8, trackLabel9, trackLabel10};
        for (QLabel* label : labels) label->hide();
        if (CP.type == TimerType::Device) {
            trackEdit1->hide();
            setTrackCaption(trackLabel1, trackEdit1, "外部设备");
        } else {
            trackEdit1->show();
            setTrackCaption(trackLabel1, trackEdit1,
                            CP.type == TimerType::Segment ? "录音段落号" : "收音机电台号");
        }
    }
    (CP.modes & ModeFlag::Period ? periodRadio : momentRadio)->setChecked(true);
    layOutTimeRow();
}

void EditorWindow::layOutTrackBoxes() {
    bool range = CP.modes & ModeFlag::Range;
    QLabel* labels[] = {trackLabel1, trackLabel2, trackLabel3, trackLabel4, trackLabel5,
                        trackLabel6, trackLabel7, trackLabel8, trackLabel9, trackLabel10};
    for (int n = 1; n <= 10; ++n) {
        bool shown = !range || n == 1 || n == 3;
        EditN(n)->setVisible(shown);
        labels[n - 1]->setVisible(shown);
    }
    setTrackCaption(trackLabel1, trackEdit1, range ? "起始曲目" : "曲目1");
    setTrackCaption(trackLabel3, trackEdit3, range ? "终止曲目" : "曲目3");
}

std::array<QWidget*, 8> EditorWindow::endTimeRow() const {
    return {fromLabel,      toLabel,     endHourLabel,  endMinuteLabel,
            endSecondLabel, endHourEdit, endMinuteEdit, endSecondEdit};
}

void EditorWindow::layOutTimeRow() {
    bool period = CP.modes & ModeFlag::Period;
    for (QWidget* w : endTimeRow()) w->setVisible(period);
}

// A box whose text stopped an action must be within the user's reach even where the layout
// hides it: a damaged file can put a time byte that is no number into the hidden end time of
// a moment, and every commit would refuse it.
void EditorWindow::revealRefusedBox() {
    QLineEdit* box = std::exchange(refusedBox, nullptr);
    if (!box || !box->isHidden() || !isEnabled()) return;
    const auto endPart = endTimeRow();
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
void EditorWindow::carrySharedFields() {
    std::uint8_t times[6];
    for (int i = 0; i < 6; ++i) times[i] = bcdOfBox(EditN(11 + i));
    auto fields = timeFields();
    for (int i = 0; i < 6; ++i) *fields[i] = times[i];
    CP.weekDays = weekDaysOfBoxes();
    CP.amps = ampsOfBoxes();
    readZoneBoxes();
}

void EditorWindow::changeType() {
    TimerType type = CP.type;
    QRadioButton* radios[] = {tracksRadio, deviceRadio, segmentRadio, radioRadio};
    const TimerType types[] = {TimerType::Tracks, TimerType::Device, TimerType::Segment,
                               TimerType::Radio};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked()) {
            type = types[i];
            break;
        }
    }
    try {
        carrySharedFields();
    } catch (...) {
        checkTypeRadio();  // the radios go on showing the type CP keeps
        throw;
    }
    CP.type = type;
    if (type == TimerType::Device || type == TimerType::Radio) CP.modes |= ModeFlag::Period;
    if (type == TimerType::Segment) CP.modes &= ~ModeFlag::Period;
    layOutForType();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
    DataChanged = true;
}

void EditorWindow::changeTrackForm() {
    if (tenTracksRadio->isChecked())
        CP.modes &= ~ModeFlag::Range;
    else
        CP.modes |= ModeFlag::Range;
    layOutTrackBoxes();
    DataChanged = true;
    updateValidityIndicator();
}

void EditorWindow::changePlayOrder() {
    if (sequentialRadio->isChecked())
        CP.modes &= ~ModeFlag::Random;
    else
        CP.modes |= ModeFlag::Random;
    DataChanged = true;
}

void EditorWindow::changeTimeMode() {
    if (momentRadio->isChecked())
        CP.modes &= ~ModeFlag::Period;
    else
        CP.modes |= ModeFlag::Period;
    layOutTimeRow();
    if (CP.type == TimerType::Tracks) {
        bool period = CP.modes & ModeFlag::Period;
        if (!period) {
            CP.modes &= ~ModeFlag::Random;
            sequentialRadio->setChecked(true);
        }
        sequentialRadio->setEnabled(period);
        randomRadio->setEnabled(period);
    }
    DataChanged = true;
    updateValidityIndicator();
}

void EditorWindow::RadioButton5Click() {
    if (CP.type != TimerType::Tracks) changeType();
}
void EditorWindow::RadioButton6Click() {
    if (CP.type != TimerType::Device) changeType();
}
void EditorWindow::RadioButton7Click() {
    if (CP.type != TimerType::Segment) changeType();
}
void EditorWindow::RadioButton8Click() {
    if (CP.type != TimerType::Radio) changeType();
}
void EditorWindow::RadioButton13Click() {
    if (CP.modes & ModeFlag::Range) changeTrackForm();
}
void EditorWindow::RadioButton14Click() {
    if (!(CP.modes & ModeFlag::Range)) changeTrackForm();
}
void EditorWindow::RadioButton11Click() {
    if (CP.modes & ModeFlag::Random) changePlayOrder();
}
void EditorWindow::RadioButton12Click() {
    if (!(CP.modes & ModeFlag::Random)) changePlayOrder();
}
void EditorWindow::RadioButton9Click() {
    if (CP.modes & ModeFlag::Period) changeTimeMode();
}
void EditorWindow::RadioButton10Click() {
    if (!(CP.modes & ModeFlag::Period)) changeTimeMode();
}
