// The check of each number box on leaving it, and the validity indicator.
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

#include "editor/EditorWindow.h"
#include "platform/Convert.h"
#include "platform/NumberCheck.h"
#include "ui_EditorWindow.h"

namespace {

// The largest number each box takes; the first track box's depends on the type.
constexpr int MaxTrack = 999;
// Applies only to the first track box; the other track boxes keep the limit of 999 for every type.
constexpr int MaxSegment = 3;
constexpr int MaxStation = 99;
constexpr int MaxHour = 23;
constexpr int MaxMinuteOrSecond = 59;

}  // namespace

// A negative result from checkNumber is a refusal: the user sees the message for that code and
// range, and the focus returns to the box. The caller must not use the box's value after false.
bool EditorWindow::checkNumberBox(QLineEdit* edit, int low, int high) {
    const int rc = checkNumber(edit->text().toStdString(), low, high);
    if (rc >= 0) return true;
    m_dialogs.ask(numberCheckMessage(rc, low, high), MessageKind::Error, Button::Ok);
    m_refocusing = true;
    edit->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
    m_exitRefused = true;
    return false;
}

int EditorWindow::largestNumberOf(const QLineEdit* box) const {
    if (box == m_trackEdits[0]) {
        switch (m_timer.type) {
            case TimerType::Tracks:
                return MaxTrack;
            case TimerType::Segment:
                return MaxSegment;
            case TimerType::Radio:
                return MaxStation;
            default:
                return -1;
        }
    }
    if (box == m_ui->startHourEdit || box == m_ui->endHourEdit) return MaxHour;
    if (std::find(m_timeEdits.begin(), m_timeEdits.end(), box) != m_timeEdits.end())
        return MaxMinuteOrSecond;
    return MaxTrack;
}

// Leaving a number box counts as an edit and checks the box against its range.
void EditorWindow::checkOnLeave(QLineEdit* box) {
    noteEdit();
    const int high = largestNumberOf(box);
    if (high < 0) return;
    if (checkNumberBox(box, 0, high)) updateValidityIndicator();
}

// The focused box holds what its exit check would accept; the others were checked as they were
// left, or hold what the editor showed.
bool EditorWindow::focusedBoxPassesItsCheck() const {
    const auto* box = qobject_cast<const QLineEdit*>(focusWidget());
    if (!isNumberBox(box)) return true;
    const int high = largestNumberOf(box);
    return high < 0 || checkNumber(box->text().toStdString(), 0, high) >= 0;
}

// One ticked weekday makes the timer valid; each later test can only withdraw that.
void EditorWindow::updateValidityIndicator() {
    bool valid = false;
    for (QCheckBox* box : m_weekdayBoxes) valid = valid || box->isChecked();
    if (m_timer.modes & ModeFlag::Period) {
        // All three fields must match to invalidate the period: 08:30:00 to 08:30:01 still passes.
        if (m_ui->startHourEdit->text() == m_ui->endHourEdit->text() &&
            m_ui->startMinuteEdit->text() == m_ui->endMinuteEdit->text() &&
            m_ui->startSecondEdit->text() == m_ui->endSecondEdit->text())
            valid = false;
    }
    if (m_timer.type == TimerType::Tracks) {
        if (m_timer.modes & ModeFlag::Range) {
            if (intOfBox(m_ui->trackEdit1) == intOfBox(m_ui->trackEdit3)) valid = false;
        } else {
            bool allZero = true;
            // Conversion stops at the first nonzero box: with 0, 5, 7 the third is not read.
            for (QLineEdit* box : m_trackEdits) allZero = allZero && intOfBox(box) == 0;
            if (allZero) valid = false;
        }
    }
    // Zero passes the check on leaving the box, but here it marks the timer invalid.
    if ((m_timer.type == TimerType::Segment || m_timer.type == TimerType::Radio) &&
        intOfBox(m_ui->trackEdit1) == 0)
        valid = false;
    setStatusText(0, valid ? QStringLiteral("此定时有效") : QStringLiteral("此定时无效"));
}
