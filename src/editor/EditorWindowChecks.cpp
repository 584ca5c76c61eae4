// The check of each number box on leaving it, and the validity indicator.
#include <QCheckBox>
#include <QLineEdit>

#include "Convert.h"
#include "EditorWindow.h"
#include "NumberCheck.h"

int EditorWindow::checkNumber(const std::string& text, int low, int high) {
    return ::checkNumber(text, low, high);
}

bool EditorWindow::checkNumberBox(QLineEdit* edit, int low, int high) {
    int rc = checkNumber(edit->text().toStdString(), low, high);
    if (rc >= 0) return true;
    std::string msg = rc == NotDigits ? "输入的字符错误,"
                                      : "输入的数值超出范围 (" + std::to_string(low) + "-" +
                                            std::to_string(high) + "),";
    dialogs.ask(msg + "请重新输入。", MessageKind::Error, Button::Ok);
    refocusing = true;
    edit->setFocus(Qt::OtherFocusReason);
    refocusing = false;
    exitRefused = true;
    return false;
}

void EditorWindow::EditExit(int n) {
    DataChanged = true;
    int high = 999;
    if (n == 1) {
        switch (CP.type) {
            case TimerType::Tracks:
                high = 999;
                break;
            case TimerType::Segment:
                high = 3;
                break;
            case TimerType::Radio:
                high = 99;
                break;
            default:
                return;
        }
    } else if (n == 11 || n == 14) {
        high = 23;
    } else if (n >= 12) {
        high = 59;
    }
    if (checkNumberBox(EditN(n), 0, high)) updateValidityIndicator();
}

void EditorWindow::updateValidityIndicator() {
    bool valid = false;
    for (int n = 1; n <= 7; ++n) valid = valid || CheckBoxN(n)->isChecked();
    if (CP.modes & ModeFlag::Period) {
        if (startHourEdit->text() == endHourEdit->text() &&
            startMinuteEdit->text() == endMinuteEdit->text() &&
            startSecondEdit->text() == endSecondEdit->text())
            valid = false;
    }
    if (CP.type == TimerType::Tracks) {
        if (CP.modes & ModeFlag::Range) {
            if (intOfBox(trackEdit1) == intOfBox(trackEdit3)) valid = false;
        } else {
            bool allZero = true;
            for (int n = 1; n <= 10 && allZero; ++n) allZero = intOfBox(EditN(n)) == 0;
            if (allZero) valid = false;
        }
    }
    if ((CP.type == TimerType::Segment || CP.type == TimerType::Radio) && intOfBox(trackEdit1) == 0)
        valid = false;
    setStatusText(0, valid ? QStringLiteral("此定时有效") : QStringLiteral("此定时无效"));
}
