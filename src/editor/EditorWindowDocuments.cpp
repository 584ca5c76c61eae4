// Start values, the document commands New, Open and Save, the save question and closing.
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include "EditorWindow.h"
#include "Schedule.h"
#include "TextFormat.h"
#include "TimerFile.h"

namespace {

const char* const TitleBase = "VA3zavez定时编辑";

}  // namespace

void EditorWindow::resetState() {
    NewFileFlag = false;
    FileOpenFlag = false;
    showDocumentState();
    updateStatusLine();
    DataChanged = false;
    CtrlTracking = true;
    CurProg = 1;
    schedule.setRunProgram(1);
    CurPoint = 1;
    CP = Timer{};
}

void EditorWindow::LoadBuftoCP(std::uint8_t n) {
    loadTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n);
}

void EditorWindow::SaveCPtoBuf(std::uint8_t n) {
    storeTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n);
}

void EditorWindow::commitShownTimer() {
    readControls();
    SaveCPtoBuf(0);
}

void EditorWindow::updateTitle() {
    if (NewFileFlag)
        setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---新文件 "));
    else if (FileOpenFlag)
        setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---") +
                       QFile::decodeName(QByteArray::fromStdString(FileName)));
    else
        setWindowTitle(QString::fromUtf8(TitleBase));
}

void EditorWindow::checkProgramRadio() {
    if (CurProg >= 1 && CurProg <= progRadios.size()) progRadios[CurProg - 1]->setChecked(true);
}

void EditorWindow::showDocumentState() {
    bool document = FileOpenFlag || NewFileFlag;
    for (QRadioButton* radio : progRadios) radio->setEnabled(document);
    timerGroup->setVisible(document);
    copyGroup->setVisible(document);
    runProgramGroup->setVisible(document);
    checkListButton->setEnabled(document);
    runOrderButton->setEnabled(document);
    clearProgramButton->setEnabled(document);
    if (!document) {
        updateTitle();
        setStatusText(0, QString());
        return;
    }
    checkProgramRadio();
    layOutForTimer();
    timerNumberLabel->setText(QString::fromStdString(twoDigits(CurPoint)));
    runProgramCombo->setCurrentIndex(schedule.runProgram() - 1);
    updateTitle();
}

void EditorWindow::closeFile() {
    File.close();
    FileOpenFlag = false;
}

bool EditorWindow::chooseSaveFile() {
    SaveDialog1.title = "创建新定时文件";
    SaveDialog1.defaultSuffix = "mtf";
    if (!dialogs.chooseFile(SaveDialog1)) return false;
    FileName = SaveDialog1.fileName;
    return true;
}

// A save that could not be written completely counts as not done. A file that was created or
// emptied for it is removed, while still held, so that no truncated timer file is left under a
// name the machine may read; a file that held a document before keeps what it has.
bool EditorWindow::saveIntoFile(bool Created) {
    if (writeTimerFile(File, schedule)) return true;
    if (Created) File.removeName();
    dialogs.ask("保存定时文件失败！", MessageKind::Error, Button::Ok);
    return false;
}

// Creates FileName and writes the image into it. On failure the document stays new and no
// handle is held, so the next save asks for a file again.
bool EditorWindow::createAndSave() {
    if (!File.create(FileName)) {
        dialogs.ask("创建定时文件失败！", MessageKind::Error, Button::Ok);
        return false;
    }
    if (saveIntoFile(true)) return true;
    File.close();
    return false;
}

bool EditorWindow::askToSaveChanges() {
    if (!DataChanged) {
        NewFileFlag = false;
        if (FileOpenFlag) closeFile();
        return true;
    }
    Answer answer = dialogs.ask("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                                Button::Yes | Button::No | Button::Cancel);
    if (answer == Answer::Yes) {
        if (NewFileFlag) {
            if (!chooseSaveFile() || !createAndSave()) return false;
            File.close();
            NewFileFlag = false;
            DataChanged = false;
        }
        if (FileOpenFlag) {
            if (!saveIntoFile(false)) return false;
            closeFile();
            DataChanged = false;
        }
        return true;
    }
    if (answer == Answer::No) {
        NewFileFlag = false;
        if (FileOpenFlag) closeFile();
        DataChanged = false;
        return true;
    }
    return false;
}

void EditorWindow::newDocument() {
    commitShownTimer();
    if (!askToSaveChanges()) return;
    NewFileFlag = true;
    DataChanged = false;
    CurProg = 1;
    schedule.setRunProgram(1);
    CurPoint = 1;
    schedule.clear();
    LoadBuftoCP(0);
    showDocumentState();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::openDocument() {
    commitShownTimer();
    if (!askToSaveChanges()) return;
    OpenDialog1.title = "打开现有定时文件";
    OpenDialog1.defaultSuffix = "mtf";
    if (!dialogs.chooseFile(OpenDialog1)) {
        showDocumentState();
        updateStatusLine();
        return;
    }
    FileName = OpenDialog1.fileName;
    if (!File.open(FileName)) {
        dialogs.ask("打开文件失败！", MessageKind::Error, Button::Ok);
        showDocumentState();
        updateStatusLine();
        return;
    }
    // Whatever a short file lacks must read as empty, not as the previous document.
    schedule.clear();
    schedule.setRunProgram(1);
    if (readTimerFile(File, schedule) == ReadResult::Damaged)
        dialogs.ask("定时文件内容有错误，请检查！", MessageKind::Error, Button::Ok);
    FileOpenFlag = true;
    DataChanged = false;
    CurProg = 1;
    CurPoint = 1;
    LoadBuftoCP(0);
    showDocumentState();
    showTimer();
    updateStatusLine();
    updateValidityIndicator();
}

void EditorWindow::saveDocument() {
    commitShownTimer();
    if (NewFileFlag) {
        if (!chooseSaveFile() || !createAndSave()) return;
        NewFileFlag = false;
        DataChanged = false;
        FileOpenFlag = true;
        updateTitle();
    } else if (FileOpenFlag) {
        if (saveIntoFile(false)) DataChanged = false;
    }
}

void EditorWindow::FormCloseQuery(bool& CanClose) {
    // While a list window has disabled the editor, the list's opener has committed already and
    // CP holds whatever the list loaded last.
    if (isEnabled()) commitShownTimer();
    if (!askToSaveChanges()) CanClose = false;
}
