// What the window shows for the timer's type and modes, and the clicks that change them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "editor/EditorWindow.h"
#include "platform/TextFormat.h"
#include "ui_EditorWindow.h"

// Labels take the width of their caption, never less than the form gives them.
void EditorWindow::setTrackCaption(QLabel* label, QLineEdit* box, const char* caption) {
    constexpr int FormWidth = 34;
    label->setText(QString::fromUtf8(caption));
    label->resize(std::max(FormWidth, label->sizeHint().width()), label->height());
    box->setAccessibleName(label->text());
}

void EditorWindow::checkTypeRadio() {
    if (m_timer.type != TimerType::None) m_typeRadios[toByte(m_timer.type) - 1]->setChecked(true);
}

void EditorWindow::layOutForTimer() {
    if (m_timer.type == TimerType::None) m_timer.type = TimerType::Tracks;
    checkTypeRadio();
    layOutForType();
}

void EditorWindow::layOutForType() {
    for (QCheckBox* box : m_deviceBoxes) box->hide();
    if (m_timer.type == TimerType::Tracks) {
        m_ui->trackFormGroup->show();
        m_ui->playOrderGroup->show();
        m_ui->momentRadio->setEnabled(true);
        m_ui->periodRadio->setEnabled(true);
        bool period = m_timer.modes & ModeFlag::Period;
        if (!period) m_timer.modes &= ~ModeFlag::Random;
        m_ui->sequentialRadio->setEnabled(period);
        m_ui->randomRadio->setEnabled(period);
        (m_timer.modes & ModeFlag::Random ? m_ui->randomRadio : m_ui->sequentialRadio)
            ->setChecked(true);
        (m_timer.modes & ModeFlag::Range ? m_ui->trackRangeRadio : m_ui->tenTracksRadio)
            ->setChecked(true);
        layOutTrackBoxes();
    } else {
        m_ui->trackFormGroup->hide();
        m_ui->playOrderGroup->hide();
        m_ui->momentRadio->setEnabled(false);
        m_ui->periodRadio->setEnabled(false);
        // One box at most, under the first label.
        for (std::size_t i = 1; i < TrackCount; ++i) m_trackEdits[i]->hide();
        m_trackLabels[0]->show();
        for (std::size_t i = 1; i < TrackCount; ++i) m_trackLabels[i]->hide();
        if (m_timer.type == TimerType::Device) {
            m_ui->trackEdit1->hide();
            setTrackCaption(m_ui->trackLabel1, m_ui->trackEdit1, "外部设备");
        } else {
            m_ui->trackEdit1->show();
            setTrackCaption(m_ui->trackLabel1, m_ui->trackEdit1,
                            m_timer.type == TimerType::Segment ? "录音段落号" : "收音机电台号");
        }
    }
    (m_timer.modes & ModeFlag::Period ? m_ui->periodRadio : m_ui->momentRadio)->setChecked(true);
    layOutTimeRow();
}

void EditorWindow::layOutTrackBoxes() {
    const bool range = m_timer.modes & ModeFlag::Range;
    // A range reuses the first and third box for its first and last track.
    for (std::size_t i = 0; i < TrackCount; ++i) {
        const bool shown = !range || i == 0 || i == 2;
        m_trackEdits[i]->setVisible(shown);
        m_trackLabels[i]->setVisible(shown);
    }
    setTrackCaption(m_ui->trackLabel1, m_ui->trackEdit1, range ? "起始曲目" : "曲目1");
    setTrackCaption(m_ui->trackLabel3, m_ui->trackEdit3, range ? "终止曲目" : "曲目3");
}

std::array<QWidget*, 8> EditorWindow::endTimeRow() const {
    return {m_ui->fromLabel,      m_ui->toLabel,     m_ui->endHourLabel,  m_ui->endMinuteLabel,
            m_ui->endSecondLabel, m_ui->endHourEdit, m_ui->endMinuteEdit, m_ui->endSecondEdit};
}

void EditorWindow::layOutTimeRow() {
    bool period = m_timer.modes & ModeFlag::Period;
    for (QWidget* w : endTimeRow()) w->setVisible(period);
}

// A box whose text stopped an action must be within the user's reach even where the layout
// hides it: a damaged file can put a time byte that is no number into the hidden end time of
// a moment, and every commit would refuse it.
void EditorWindow::revealRefusedBox() {
    QLineEdit* box = std::exchange(m_refusedBox, nullptr);
    if (!box || !box->isHidden() || !isEnabled()) return;
    const auto endPart = endTimeRow();
    if (std::find(endPart.begin(), endPart.end(), box) != endPart.end()) {
        for (QWidget* w : endPart) w->show();
    } else {
        box->show();
    }
    m_refocusing = true;
    box->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
    box->selectAll();
}

// The fields every type shares keep what the user entered when the type changes. All texts
// are converted before anything is stored, so a bad one changes nothing.
void EditorWindow::carrySharedFields() {
    std::uint8_t times[6];
    for (int i = 0; i < 6; ++i) times[i] = bcdOfBox(m_timeEdits[i]);
    auto fields = timeFields(m_timer);
    for (int i = 0; i < 6; ++i) *fields[i] = times[i];
    m_timer.weekDays = weekDaysOfBoxes();
    m_timer.amps = ampsOfBoxes();
    readZoneBoxes();
}

void EditorWindow::changeType() {
    TimerType type = m_timer.type;
    for (std::size_t i = 0; i < m_typeRadios.size(); ++i) {
        if (m_typeRadios[i]->isChecked()) {
            type = static_cast<TimerType>(i + 1);
            break;
        }
    }
    try {
        carrySharedFields();
    } catch (...) {
        checkTypeRadio();  // the radios go on showing the type m_timer keeps
        throw;
    }
    m_timer.type = type;
    if (type == TimerType::Device || type == TimerType::Radio) m_timer.modes |= ModeFlag::Period;
    if (type == TimerType::Segment) m_timer.modes &= ~ModeFlag::Period;
    layOutForType();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
    noteEdit();
}

void EditorWindow::changeTrackForm() {
    if (m_ui->tenTracksRadio->isChecked())
        m_timer.modes &= ~ModeFlag::Range;
    else
        m_timer.modes |= ModeFlag::Range;
    layOutTrackBoxes();
    noteEdit();
    updateValidityIndicator();
}

void EditorWindow::changePlayOrder() {
    if (m_ui->sequentialRadio->isChecked())
        m_timer.modes &= ~ModeFlag::Random;
    else
        m_timer.modes |= ModeFlag::Random;
    noteEdit();
}

void EditorWindow::changeTimeMode() {
    if (m_ui->momentRadio->isChecked())
        m_timer.modes &= ~ModeFlag::Period;
    else
        m_timer.modes |= ModeFlag::Period;
    layOutTimeRow();
    if (m_timer.type == TimerType::Tracks) {
        bool period = m_timer.modes & ModeFlag::Period;
        if (!period) {
            m_timer.modes &= ~ModeFlag::Random;
            m_ui->sequentialRadio->setChecked(true);
        }
        m_ui->sequentialRadio->setEnabled(period);
        m_ui->randomRadio->setEnabled(period);
    }
    noteEdit();
    updateValidityIndicator();
}

// A radio acts only when it disagrees with the working timer: setting one from code, or
// clicking the checked one, changes nothing.
void EditorWindow::onTypeRadio(TimerType type) {
    if (m_timer.type != type) changeType();
}

void EditorWindow::onTrackFormRadio(bool range) {
    if (bool(m_timer.modes & ModeFlag::Range) != range) changeTrackForm();
}

void EditorWindow::onPlayOrderRadio(bool random) {
    if (bool(m_timer.modes & ModeFlag::Random) != random) changePlayOrder();
}

void EditorWindow::onTimeModeRadio(bool period) {
    if (bool(m_timer.modes & ModeFlag::Period) != period) changeTimeMode();
}
