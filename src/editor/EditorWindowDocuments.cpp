// Start values, the document commands New, Open and Save, the save question and closing.
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include "editor/EditorWindow.h"
#include "platform/TextFormat.h"
#include "qtfiles/QtFileNames.h"
#include "ui_EditorWindow.h"
#include "weekview/WeekViewWindow.h"

namespace {

const char* const TitleBase = "VA3zavez定时编辑";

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
    updateHistoryButtons();
}

// Storing what the boxes show is no edit of the user's by itself: the edits were counted as
// they were made, and a timer only paged past is stored without asking to save.
void EditorWindow::commitShownTimer(const std::string& stepName) {
    readControls();
    std::string name = !stepName.empty()        ? stepName
                       : !m_pendingStep.empty() ? m_pendingStep
                                                : timerStepName("修改定时");
    const auto kind = m_formEdited || !m_pendingStep.empty() ? Document::StepKind::Store
                                                             : Document::StepKind::Quiet;
    m_document.change(
        std::move(name),
        [&](Schedule& schedule) { storeTimer(m_timer, schedule, m_program, m_timerNumber); }, kind);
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
    return std::string(action) + " " + twoDigits(number > 0 ? number : m_timerNumber) + "（程序 " +
           std::to_string(program > 0 ? program : m_program) + "）";
}

void EditorWindow::updateTitle() {
    switch (m_document.state()) {
        case DocumentState::New:
            setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---新文件 "));
            break;
        case DocumentState::File:
            setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---") +
                           shownFileName(m_document.path()));
            break;
        case DocumentState::None:
            setWindowTitle(QString::fromUtf8(TitleBase));
            break;
    }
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
    for (QPushButton* command : {m_ui->seriesButton, m_ui->copyTimerButton, m_ui->weekdaysButton,
                                 m_ui->weekendButton, m_ui->wholeWeekButton})
        command->setEnabled(document);
    updateHistoryButtons();
    if (!document) {
        // Without a document there is no week to show.
        if (m_weekView) m_weekView->close();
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

bool EditorWindow::chooseSaveFile() {
    m_saveDialog.title = "创建新定时文件";
    m_saveDialog.defaultSuffix = "mtf";
    if (!chooseFileToSave(m_dialogs, m_saveDialog)) return false;
    m_filePath = m_saveDialog.fileName;
    return true;
}

// Saves a new document into a file the user chooses, which the document then holds, and a file
// document into its file. False when the user cancelled or the save failed: a failed save has
// said so, and the document keeps its changes.
bool EditorWindow::saveChanges() {
    if (m_document.state() == DocumentState::New && !chooseSaveFile()) return false;
    switch (m_document.save(m_filePath)) {
        case Document::SaveResult::Saved:
            return true;
        case Document::SaveResult::CreateFailed:
            m_dialogs.ask("创建定时文件失败！", MessageKind::Error, Button::Ok);
            return false;
        case Document::SaveResult::WriteFailed:
            m_dialogs.ask("保存定时文件失败！", MessageKind::Error, Button::Ok);
            return false;
    }
    return false;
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
        m_dialogs.ask("打开文件失败！", MessageKind::Error, Button::Ok);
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

bool EditorWindow::mayClose() {
    // While a list window has disabled the editor, the list's opener has committed already and
    // the working timer holds whatever the list loaded last.
    if (isEnabled()) commitShownTimer();
    return askToSaveAndClose();
}
