// Start values, the document commands New, Open, Save and Save As, the save question, closing
// and the title.
#include <QCheckBox>
#include <QRadioButton>

#include "document/TimerStepName.h"
#include "editor/EditorWindow.h"
#include "qtfiles/QtFileNames.h"
#include "ui_EditorWindow.h"

namespace {

const char* const TitleBase = "VA3zavez定时编辑";
const char* const SaveAsTitle = "定时文件另存为";

// The line under a failure's message that says why, where the system said.
std::string causeOf(FileFault fault) {
    switch (fault) {
        case FileFault::HeldElsewhere:
            return "文件正被另一个编辑器或其他程序使用。";
        case FileFault::DiskFull:
            return "磁盘已满。";
        case FileFault::ReadOnlyMedium:
            return "存储介质是只读的（写保护）。";
        case FileFault::NameTooLong:
            return "文件名太长。";
        case FileFault::DeviceFailed:
            return "设备读写出错：U盘或磁盘可能已拔出或已损坏。";
        case FileFault::NoPermission:
            return "没有访问权限。";
        case FileFault::Missing:
            return "文件或文件夹不存在。";
        case FileFault::None:
        case FileFault::Other:
            break;
    }
    return "";
}

}  // namespace

void EditorWindow::resetState() {
    showDocumentState();
    updateStatusLine();
    m_trackingControls = true;
    m_program = 1;
    m_timerNumber = 1;
    m_timer = Timer{};
}

void EditorWindow::loadCurrentTimer() {
    m_document.loadTimer(m_timer, m_program, m_timerNumber);
    m_pendingStep.clear();
    m_formEdited = false;
    showTimerName(false);
    updateHistoryButtons();
}

// Storing what the boxes show is no edit of the user's by itself: the edits were counted as
// they were made, and a timer only paged past is stored without asking to save.
void EditorWindow::commitShownTimer(const std::string& stepName) {
    readControls();
    std::string name = !stepName.empty()        ? stepName
                       : !m_pendingStep.empty() ? m_pendingStep
                                                : timerStepName("修改定时");
    // A name typed and not yet stored goes with the timer; by itself it is a step of its own.
    const bool named = (timerNameEdited() || m_confirmingName) && timerNameAccepted();
    const bool edited = m_formEdited || !m_pendingStep.empty();
    if (named && !edited && stepName.empty())
        name = timerStepName(typedTimerName().isEmpty() ? "清除定时名称" : "命名定时");
    const auto kind = edited || named ? Document::StepKind::Store : Document::StepKind::Quiet;
    m_document.change(
        std::move(name),
        [&](Schedule& schedule, NameEdits& names) {
            storeTimer(m_timer, schedule, m_program, m_timerNumber);
            names.follow(m_program, m_timerNumber);
            if (named) putTimerName(names);
        },
        kind);
    m_pendingStep.clear();
    m_formEdited = false;
    updateHistoryButtons();
}

// Every edit of the user's counts, even one that leaves the bytes as they were; an edit of the
// shown timer is something undo can take back once it is committed.
void EditorWindow::noteEdit() {
    m_document.markModified();
    m_formEdited = true;
    updateHistoryButtons();
}

// "清除定时 05（程序 1）": what the user did to the shown timer, as the history names it.
std::string EditorWindow::timerStepName(const char* action, int number, int program) const {
    return ::timerStepName(action, number > 0 ? number : m_timerNumber,
                           program > 0 ? program : m_program);
}

// The title as the form gives it, with the desktop's mark of unsaved changes at its end.
void EditorWindow::updateTitle() {
    QString title = QString::fromUtf8(TitleBase);
    switch (m_document.state()) {
        case DocumentState::New:
            title += QStringLiteral("---新文件 ");
            break;
        case DocumentState::File:
            title += QStringLiteral("---") + shownFileName(m_document.path()) +
                     (m_document.isReadOnly() ? QStringLiteral("（只读）") : QString());
            break;
        case DocumentState::None:
            break;
    }
    // "[*]" is where Qt puts the mark; one in a file's name is text.
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
                   QStringLiteral("[*]"));
    showUnsavedMark();
}

// Typed text not yet in the timer's slot is unsaved too.
void EditorWindow::showUnsavedMark() {
    setWindowModified(m_document.state() != DocumentState::None &&
                      (m_document.isModified() || m_formEdited || !m_pendingStep.empty()));
}

void EditorWindow::checkProgramRadio() {
    if (m_program >= 1 && m_program <= m_programRadios.size())
        m_programRadios[m_program - 1]->setChecked(true);
}

void EditorWindow::showDocumentState() {
    const bool document = m_document.state() != DocumentState::None;
    for (QRadioButton* radio : m_programRadios) radio->setEnabled(document);
    m_ui->timerGroup->setVisible(document);
    m_ui->copyGroup->setVisible(document);
    m_ui->runProgramGroup->setVisible(document);
    m_ui->checkListButton->setEnabled(document);
    m_ui->runOrderButton->setEnabled(document);
    m_ui->weekViewButton->setEnabled(document);
    m_ui->clearProgramButton->setEnabled(document);
    m_ui->stickButton->setEnabled(document);
    m_ui->namesButton->setEnabled(document);
    m_ui->timerNameEdit->setEnabled(document);
    m_ui->saveAsButton->setEnabled(document);
    m_ui->yearPlanButton->setEnabled(document);
    for (QPushButton* command : {m_ui->seriesButton, m_ui->copyTimerButton, m_ui->weekdaysButton,
                                 m_ui->weekendButton, m_ui->wholeWeekButton, m_ui->importButton})
        command->setEnabled(document);
    updateHistoryButtons();
    showTimerName(false);
    if (!document) {
        // Without a document, the windows of one go.
        emit documentClosed();
        updateTitle();
        setStatusText(0, QString());
        return;
    }
    checkProgramRadio();
    layOutForTimer();
    showTimerNumber();
    m_ui->runProgramCombo->setCurrentIndex(m_document.schedule().runProgram() - 1);
    updateTitle();
}

bool EditorWindow::chooseSaveFile(const char* title) {
    m_saveDialog.title = title;
    m_saveDialog.defaultSuffix = "mtf";
    if (!chooseFileToSave(m_dialogs, m_saveDialog)) return false;
    m_filePath = m_saveDialog.fileName;
    return true;
}

// Saves a new document into a file the user chooses, which the document then holds, and a file
// document into its file. False when the user cancelled or the save failed: a failed save has
// said so, and the document keeps its changes. After a failure, and for a file that can only be
// read, the user may always choose another name.
bool EditorWindow::saveChanges() {
    if (m_document.state() == DocumentState::None) return false;
    if (m_document.state() == DocumentState::New) return saveUnderChosenName("创建新定时文件");
    if (m_document.isReadOnly()) return saveUnderChosenName(SaveAsTitle);
    const Document::SaveResult result = m_document.save();
    if (result == Document::SaveResult::Saved) return true;
    if (result == Document::SaveResult::Moved) return saveMovedDocument();
    reportFailedSave(result);
    return saveUnderChosenName(SaveAsTitle);
}

// The save dialog until a save into the chosen file succeeds or the user cancels; each failure
// is told before the dialog comes again.
bool EditorWindow::saveUnderChosenName(const char* dialogTitle) {
    while (chooseSaveFile(dialogTitle)) {
        const Document::SaveResult result = m_document.saveAs(m_filePath);
        if (result == Document::SaveResult::Saved) return true;
        reportFailedSave(result);
    }
    return false;
}

// The document's path leads elsewhere now: saving there would write into whatever is there, or
// into a file that no longer has the name, so the user decides.
bool EditorWindow::saveMovedDocument() {
    const std::string path = m_document.path();
    const MessageExtras choices{
        {}, {{Button::Yes, "重新保存到此路径"}, {Button::No, "另存为…"}, {Button::Cancel, "取消"}}};
    const Answer answer =
        m_dialogs.ask("定时文件已被移动、删除或替换：" + path, MessageKind::Warning,
                      Button::Yes | Button::No | Button::Cancel, choices);
    if (answer == Answer::No) return saveUnderChosenName(SaveAsTitle);
    if (answer != Answer::Yes) return false;
    const Document::SaveResult result = m_document.saveAs(path);
    if (result == Document::SaveResult::Saved) return true;
    reportFailedSave(result);
    return saveUnderChosenName(SaveAsTitle);
}

void EditorWindow::reportFailedSave(Document::SaveResult result) {
    const char* text =
        result == Document::SaveResult::CreateFailed ? "创建定时文件失败！" : "保存定时文件失败！";
    m_dialogs.ask(text, MessageKind::Error, Button::Ok, {causeOf(m_document.lastFault()), {}});
}

// Closes the document, asking first whether to save unsaved changes. False when the user
// cancelled or the save failed: the document is still open.
bool EditorWindow::askToSaveAndClose() {
    if (!m_document.isModified()) {
        m_document.close();
        return true;
    }
    const Answer answer = m_dialogs.ask("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                                        Button::Yes | Button::No | Button::Cancel);
    if (answer == Answer::Cancel || answer == Answer::Ok) return false;
    // A new document saved here is closed right after, so it is not bound to its file.
    if (answer == Answer::Yes && m_document.state() != DocumentState::None && !saveChanges())
        return false;
    m_document.close();
    return true;
}

void EditorWindow::newDocument() {
    commitShownTimer();
    if (!askToSaveAndClose()) return;
    m_document.startNew();
    m_program = 1;
    m_timerNumber = 1;
    loadCurrentTimer();
    showDocumentState();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::openDocument() {
    commitShownTimer();
    if (!askToSaveAndClose()) return;
    m_openDialog.title = "打开现有定时文件";
    m_openDialog.defaultSuffix = "mtf";
    if (!m_dialogs.chooseFile(m_openDialog)) {
        showDocumentState();
        updateStatusLine();
        return;
    }
    openChosenFile();
}

void EditorWindow::openChosenFile() {
    m_filePath = m_openDialog.fileName;
    const Document::OpenResult opened = m_document.open(m_filePath);
    if (opened == Document::OpenResult::Failed) {
        m_dialogs.ask("打开文件失败！", MessageKind::Error, Button::Ok,
                      {causeOf(m_document.lastFault()), {}});
        showDocumentState();
        updateStatusLine();
        return;
    }
    if (opened == Document::OpenResult::Damaged)
        m_dialogs.ask("定时文件内容有错误，请检查！", MessageKind::Error, Button::Ok);
    m_program = 1;
    m_timerNumber = 1;
    loadCurrentTimer();
    showDocumentState();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::saveDocument() {
    commitShownTimer();
    if (m_document.state() != DocumentState::None && saveChanges()) updateTitle();
}

// "另存为…": the dialog proposes the file's own name. Saved into another file, the document holds
// that one from then on, and the old one is let go as it was.
void EditorWindow::saveDocumentAs() {
    commitShownTimer();
    if (m_document.state() == DocumentState::None) return;
    if (m_document.state() == DocumentState::File) m_saveDialog.fileName = m_document.path();
    if (saveUnderChosenName(SaveAsTitle)) updateTitle();
}

bool EditorWindow::mayClose() {
    // While a list window has disabled the editor, the list's opener has committed already and
    // the working timer holds whatever the list loaded last.
    if (isEnabled()) commitShownTimer();
    return askToSaveAndClose();
}
