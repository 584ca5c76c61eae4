// The status line, moving between programs and timers, and the operations on whole programs.
#include <QRadioButton>

#include <optional>

#include "Convert.h"
#include "EditorWindow.h"
#include "Schedule.h"
#include "TextFormat.h"

namespace {

QString TypeLabel(TimerType type) {
    switch (type) {
        case TimerType::Tracks:
            return QStringLiteral("  <内存曲目>");
        case TimerType::Device:
            return QStringLiteral("  <外部设备>");
        case TimerType::Segment:
            return QStringLiteral("  <录音段落>");
        case TimerType::Radio:
            return QStringLiteral("  <收音机>");
        case TimerType::None:
            break;
    }
    return QString();
}

QString Number(int n) {
    return QString::number(n);
}

}  // namespace

void EditorWindow::updateStatusLine() {
    if (!FileOpenFlag && !NewFileFlag) {
        setStatusText(1, QStringLiteral("提示：新建一个定时文件，或打开现有的定时文件，进行编辑"));
        return;
    }
    setStatusText(1, QStringLiteral("正在编辑：程序（") + Number(CurProg) +
                         QStringLiteral("）  定时序号：") + timerNumberLabel->text() +
                         TypeLabel(CP.type));
}

// The show step of the handlers that arrive at another timer or change the program.
void EditorWindow::showCurrentTimer() {
    LoadBuftoCP(0);
    layOutForTimer();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::onProgramRadio(std::uint8_t prog) {
    if (CurProg != prog) switchProgram();
}

void EditorWindow::switchProgram() {
    commitShownTimer();
    for (std::uint8_t p = 1; p <= progRadios.size(); ++p) {
        if (progRadios[p - 1]->isChecked()) {
            CurProg = p;
            break;
        }
    }
    showCurrentTimer();
}

void EditorWindow::showPreviousTimer() {
    commitShownTimer();
    if (CurPoint > 1) --CurPoint;
    timerNumberLabel->setText(QString::fromStdString(twoDigits(CurPoint)));
    showCurrentTimer();
}

void EditorWindow::showNextTimer() {
    commitShownTimer();
    if (CurPoint < TimersPerProgram) ++CurPoint;
    timerNumberLabel->setText(QString::fromStdString(twoDigits(CurPoint)));
    showCurrentTimer();
}

void EditorWindow::goToTimer() {
    commitShownTimer();
    // Cancel keeps the shown timer; only an answer given with OK moves.
    std::optional<std::string> answer =
        dialogs.askText("指定定时序号", "请输入01到99之间的序号：", "01");
    if (!answer) return;
    int n = checkNumber(answer->substr(0, 9), 1, TimersPerProgram);
    if (n < 0) {
        dialogs.ask("所输入的数值无效！", MessageKind::Warning, Button::Ok);
        return;
    }
    CurPoint = static_cast<std::uint8_t>(n);
    timerNumberLabel->setText(QString::fromStdString(twoDigits(CurPoint)));
    showCurrentTimer();
}

void EditorWindow::copyProgram() {
    commitShownTimer();
    int s = parseInt(copySourceCombo->currentText().toStdString()) - 1;
    int t = parseInt(copyTargetCombo->currentText().toStdString()) - 1;
    if (s < 0 || s >= ProgramCount || t < 0 || t >= ProgramCount) {
        dialogs.ask("复制源或目标设置错误！", MessageKind::Error, Button::Ok);
        return;
    }
    if (s == t) {
        dialogs.ask("复制源和目标相等，无法复制。", MessageKind::Warning, Button::Ok);
        return;
    }
    std::string question =
        "确认覆盖程序（" + copyTargetCombo->currentText().toStdString() + "）的定时信息？";
    if (dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return;
    schedule.copyProgram(s + 1, t + 1);
    showCurrentTimer();
    DataChanged = true;
}

void EditorWindow::clearTimer() {
    if (dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                    Button::Yes | Button::No) != Answer::Yes)
        return;
    CP.clearContent();
    showTimer();
    DataChanged = true;
    updateValidityIndicator();
}

void EditorWindow::clearProgram() {
    std::string question = "确认清除程序（" + std::to_string(CurProg) + "）的所有定时信息？";
    if (dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return;
    schedule.clearProgram(CurProg);
    showCurrentTimer();
    DataChanged = true;
}

void EditorWindow::setRunProgram(int index) {
    schedule.setRunProgram(static_cast<std::uint8_t>(index + 1));
    dialogs.inform("机器实际运行程序: (" + std::to_string(schedule.runProgram()) + ")");
    DataChanged = true;
}
