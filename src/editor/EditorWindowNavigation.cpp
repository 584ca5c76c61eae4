// The status line, moving between programs and timers, and the operations on whole programs.
#include <QRadioButton>

#include <optional>

#include "editor/EditorWindow.h"
#include "platform/Convert.h"
#include "platform/NumberCheck.h"
#include "platform/TextFormat.h"
#include "schedule/Schedule.h"
#include "ui_EditorWindow.h"

namespace {

// TimerType::None, or a value outside the enum, gives an empty label, so the status line then ends
// after the timer number.
QString typeLabel(TimerType type) {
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

}  // namespace

// The number comes from the label's text, not from m_timerNumber, so showTimerNumber must already
// have run when the number changed; otherwise the line names the old timer.
void EditorWindow::updateStatusLine() {
    m_statusLine = m_document.state() == DocumentState::None
                       ? QStringLiteral("提示：新建一个定时文件，或打开现有的定时文件，进行编辑")
                       : QStringLiteral("正在编辑：程序（") + QString::number(m_program) +
                             QStringLiteral("）  定时序号：") + m_ui->timerNumberLabel->text() +
                             typeLabel(m_timer.type);
    showStatusLine();
}

// The show step of the handlers that arrive at another timer or change the program.
void EditorWindow::showCurrentTimer() {
    // The order matters: layOutForTimer turns a loaded type of None into Tracks, so showTimer and
    // the status line after it work with a real type, and an empty slot reads as a track timer.
    loadCurrentTimer();
    layOutForTimer();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::showTimerNumber() {
    m_ui->timerNumberLabel->setText(QString::fromStdString(twoDigits(m_timerNumber)));
}

// m_program still holds the old program when the user clicks, so a radio set from code to match
// m_program does nothing here.
void EditorWindow::onProgramRadio(std::uint8_t program) {
    if (m_program != program) switchProgram();
}

void EditorWindow::switchProgram() {
    // Must come before m_program changes: the commit stores the boxes and the name under the
    // current program and number.
    commitShownTimer();
    for (std::uint8_t p = 1; p <= m_programRadios.size(); ++p) {
        if (m_programRadios[p - 1]->isChecked()) {
            m_program = p;
            break;
        }
    }
    showCurrentTimer();
}

void EditorWindow::showPreviousTimer() {
    commitShownTimer();
    // At timer 1 the number stays and does not wrap round; the shown timer is still committed and
    // loaded again.
    if (m_timerNumber > 1) --m_timerNumber;
    showTimerNumber();
    showCurrentTimer();
}

void EditorWindow::showNextTimer() {
    commitShownTimer();
    if (m_timerNumber < TimersPerProgram) ++m_timerNumber;
    showTimerNumber();
    showCurrentTimer();
}

void EditorWindow::goToTimer() {
    commitShownTimer();
    // Cancel keeps the shown timer; only an answer given with OK moves.
    std::optional<std::string> answer =
        m_dialogs.askText("指定定时序号", "请输入01到99之间的序号：", "01");
    if (!answer) return;
    // At most nine characters are read, and a negative result means refused. The range from 1 to
    // TimersPerProgram lets the number fit the one-byte cast below.
    int n = checkNumber(answer->substr(0, 9), 1, TimersPerProgram);
    if (n < 0) {
        m_dialogs.ask("所输入的数值无效！", MessageKind::Warning, Button::Ok);
        return;
    }
    m_timerNumber = static_cast<std::uint8_t>(n);
    showTimerNumber();
    showCurrentTimer();
}

void EditorWindow::copyProgram() {
    commitShownTimer();
    // The combos show programs counted from 1, while s and t count from 0: "3" gives 2, and a
    // parsed 0 gives -1, which the range check refuses.
    int s = parseInt(m_ui->copySourceCombo->currentText().toStdString()) - 1;
    int t = parseInt(m_ui->copyTargetCombo->currentText().toStdString()) - 1;
    if (s < 0 || s >= ProgramCount || t < 0 || t >= ProgramCount) {
        m_dialogs.ask("复制源或目标设置错误！", MessageKind::Error, Button::Ok);
        return;
    }
    if (s == t) {
        m_dialogs.ask("复制源和目标相等，无法复制。", MessageKind::Warning, Button::Ok);
        return;
    }
    std::string question =
        "确认覆盖程序（" + m_ui->copyTargetCombo->currentText().toStdString() + "）的定时信息？";
    if (m_dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return;
    // Timers and names are copied in one change, so a single undo takes back both.
    m_document.change("复制程序 " + std::to_string(s + 1) + " 到程序 " + std::to_string(t + 1),
                      [&](Schedule& schedule, NameEdits& names) {
                          schedule.copyProgram(s + 1, t + 1);
                          names.copyProgram(s + 1, t + 1);
                      });
    showCurrentTimer();
}

// Only the working timer and the boxes are emptied here; the schedule keeps the old record until a
// commit. An undo straight afterwards finds m_pendingStep set, so moveInHistory first commits the
// clearing and then takes it back.
void EditorWindow::clearTimer() {
    if (m_dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                      Button::Yes | Button::No) != Answer::Yes)
        return;
    m_timer.clearContent();
    // The timer's name goes with its settings, in the same step.
    m_ui->timerNameEdit->clear();
    showTimer();
    noteEdit();
    updateValidityIndicator();
    // The cleared timer reaches the schedule with the next commit, as one step named so.
    m_pendingStep = timerStepName("清除定时");
}

void EditorWindow::clearProgram() {
    std::string question = "确认清除程序（" + std::to_string(m_program) + "）的所有定时信息？";
    if (m_dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return;
    m_document.change("清除程序 " + std::to_string(m_program),
                      [&](Schedule& schedule) { schedule.clearProgram(m_program); });
    // The shown timer is one of those just cleared, so the editor has to load it again.
    showCurrentTimer();
}

void EditorWindow::setRunProgram(int index) {
    // The index counts from 0 and programs from 1, so index 2 selects program 3.
    const auto program = static_cast<std::uint8_t>(index + 1);
    m_document.change("运行程序 " + std::to_string(program),
                      [&](Schedule& schedule) { schedule.setRunProgram(program); });
    // The number is read back from the schedule, so the message tells what is stored rather than
    // what was asked for.
    m_dialogs.inform("机器实际运行程序: (" + std::to_string(m_document.schedule().runProgram()) +
                     ")");
}
