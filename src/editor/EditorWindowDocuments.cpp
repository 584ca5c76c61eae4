// Start values, the document commands New, Open and Save, the save question and closing.
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include "editor/EditorWindow.h"
#include "platform/TextFormat.h"
#include "schedule/TimerFile.h"
#include "ui_EditorWindow.h"

namespace {

const char* const TitleBase = "VA3zavez定时编辑";

}  // namespace

void EditorWindow::resetState() {
    m_document = Document::None;
    showDocumentState();
    updateStatusLine();
    m_modified = false;
    m_trackingControls = true;
    m_program = 1;
    m_schedule.setRunProgram(1);
    m_timerNumber = 1;
    m_timer = Timer{};
}

void EditorWindow::loadCurrentTimer() {
    loadTimer(m_timer, m_schedule, m_program, m_timerNumber);
}

void EditorWindow::commitShownTimer() {
    readControls();
    storeTimer(m_timer, m_schedule, m_program, m_timerNumber);
}

void EditorWindow::updateTitle() {
    switch (m_document) {
        case Document::New:
            setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---新文件 "));
            break;
        case Document::File:
            setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---") +
                           QFile::decodeName(QByteArray::fromStdString(m_fileName)));
            break;
        case Document::None:
            setWindowTitle(QString::fromUtf8(TitleBase));
            break;
    }
}

void EditorWindow::checkProgramRadio() {
    if (m_program >= 1 && m_program <= m_programRadios.size())
        m_programRadios[m_program - 1]->setChecked(true);
}

void EditorWindow::showDocumentState() {
    const bool document = m_document != Document::None;
    for (QRadioButton* radio : m_programRadios) radio->setEnabled(document);
    m_ui->timerGroup->setVisible(document);
    m_ui->copyGroup->setVisible(document);
    m_ui->runProgramGroup->setVisible(document);
    m_ui->checkListButton->setEnabled(document);
    m_ui->runOrderButton->setEnabled(document);
    m_ui->clearProgramButton->setEnabled(document);
    if (!document) {
        updateTitle();
        setStatusText(0, QString());
        return;
    }
    checkProgramRadio();
    layOutForTimer();
    showTimerNumber();
    m_ui->runProgramCombo->setCurrentIndex(m_schedule.runProgram() - 1);
    updateTitle();
}

void EditorWindow::closeFile() {
    m_file.close();
    m_document = Document::None;
}

bool EditorWindow::chooseSaveFile() {
    m_saveDialog.title = "创建新定时文件";
    m_saveDialog.defaultSuffix = "mtf";
    if (!chooseFileToSave(m_dialogs, m_saveDialog)) return false;
    m_fileName = m_saveDialog.fileName;
    return true;
}

// A save that could not be written completely counts as not done. A file that was created or
// emptied for it is removed, while still held, so that no truncated timer file is left under a
// name the machine may read; a file that held a document before keeps what it has.
bool EditorWindow::saveIntoFile(bool created) {
    if (writeTimerFile(m_file, m_schedule)) return true;
    if (created) m_file.removeName();
    m_dialogs.ask("保存定时文件失败！", MessageKind::Error, Button::Ok);
    return false;
}

// Creates the chosen file and writes the schedule into it. On failure the document stays new
// and no file is held, so the next save asks for a file again.
bool EditorWindow::createAndSave() {
    if (!m_file.create(m_fileName)) {
        m_dialogs.ask("创建定时文件失败！", MessageKind::Error, Button::Ok);
        return false;
    }
    if (saveIntoFile(true)) return true;
    m_file.close();
    return false;
}

// Closes the document, asking first whether to save unsaved changes. False when the user
// cancelled or the save failed: the document is still open.
bool EditorWindow::askToSaveChanges() {
    if (!m_modified) {
        closeFile();
        return true;
    }
    const Answer answer = m_dialogs.ask("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                                        Button::Yes | Button::No | Button::Cancel);
    if (answer == Answer::Cancel || answer == Answer::Ok) return false;
    if (answer == Answer::Yes) {
        if (m_document == Document::New) {
            // A new document saved here is not bound to its file.
            if (!chooseSaveFile() || !createAndSave()) return false;
        } else if (m_document == Document::File) {
            if (!saveIntoFile(false)) return false;
        }
    }
    closeFile();
    m_modified = false;
    return true;
}

void EditorWindow::newDocument() {
    commitShownTimer();
    if (!askToSaveChanges()) return;
    m_document = Document::New;
    m_modified = false;
    m_program = 1;
    m_schedule.setRunProgram(1);
    m_timerNumber = 1;
    m_schedule.clear();
    loadCurrentTimer();
    showDocumentState();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::openDocument() {
    commitShownTimer();
    if (!askToSaveChanges()) return;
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
    m_fileName = m_openDialog.fileName;
    if (!m_file.open(m_fileName)) {
        m_dialogs.ask("打开文件失败！", MessageKind::Error, Button::Ok);
        showDocumentState();
        updateStatusLine();
        return;
    }
    // Whatever a short file lacks must read as empty, not as the previous document.
    m_schedule = scheduleBeforeReading();
    if (readTimerFile(m_file, m_schedule) == ReadResult::Damaged)
        m_dialogs.ask("定时文件内容有错误，请检查！", MessageKind::Error, Button::Ok);
    m_document = Document::File;
    m_modified = false;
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
    if (m_document == Document::New) {
        if (!chooseSaveFile() || !createAndSave()) return;
        m_document = Document::File;
        m_modified = false;
        updateTitle();
    } else if (m_document == Document::File) {
        if (saveIntoFile(false)) m_modified = false;
    }
}

bool EditorWindow::mayClose() {
    // While a list window has disabled the editor, the list's opener has committed already and
    // the working timer holds whatever the list loaded last.
    if (isEnabled()) commitShownTimer();
    return askToSaveChanges();
}
