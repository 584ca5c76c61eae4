// Start values, the document commands New, Open and Save, the save question and closing.
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include "Schedule.h"
#include "TextFormat.h"
#include "TimerFile.h"
#include "Unit1.h"

namespace {

const char* const TitleBase = "VA3zavez定时编辑";

}  // namespace

void TForm1::FormCreate() {
    NewFileFlag = false;
    FileOpenFlag = false;
    RedrawEdit();
    ReStateBar();
    DataChanged = false;
    CtrlTracking = true;
    CurProg = 1;
    schedule.setRunProgram(1);
    CurPoint = 1;
    CP = Timer{};
}

void TForm1::LoadBuftoCP(std::uint8_t n) {
    loadTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n);
}

void TForm1::SaveCPtoBuf(std::uint8_t n) {
    storeTimer(CP, schedule, CurProg, n == 0 ? CurPoint : n);
}

void TForm1::CommitStep() {
    TransCtrltoCP();
    SaveCPtoBuf(0);
}

void TForm1::SetTitle() {
    if (NewFileFlag)
        setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---新文件 "));
    else if (FileOpenFlag)
        setWindowTitle(QString::fromUtf8(TitleBase) + QStringLiteral("---") +
                       QFile::decodeName(QByteArray::fromStdString(FileName)));
    else
        setWindowTitle(QString::fromUtf8(TitleBase));
}

void TForm1::CheckProgRadio() {
    if (CurProg >= 1 && CurProg <= progRadios.size()) progRadios[CurProg - 1]->setChecked(true);
}

void TForm1::RedrawEdit() {
    bool document = FileOpenFlag || NewFileFlag;
    for (QRadioButton* radio : progRadios) radio->setEnabled(document);
    GroupBox2->setVisible(document);
    GroupBox4->setVisible(document);
    GroupBox6->setVisible(document);
    Button4->setEnabled(document);
    Button5->setEnabled(document);
    Button6->setEnabled(document);
    if (!document) {
        SetTitle();
        SetPanelText(0, QString());
        return;
    }
    CheckProgRadio();
    RedrawPoint();
    Panel1->setText(QString::fromStdString(twoDigits(CurPoint)));
    ComboBox3->setCurrentIndex(schedule.runProgram() - 1);
    SetTitle();
}

void TForm1::CloseFile() {
    File.close();
    FileOpenFlag = false;
}

bool TForm1::ExecuteSaveDialog() {
    SaveDialog1.title = "创建新定时文件";
    SaveDialog1.defaultSuffix = "mtf";
    if (!dialogs.chooseFile(SaveDialog1)) return false;
    FileName = SaveDialog1.fileName;
    return true;
}

// A save that could not be written completely counts as not done. A file that was created or
// emptied for it is removed, while still held, so that no truncated timer file is left under a
// name the machine may read; a file that held a document before keeps what it has.
bool TForm1::SaveToFile(bool Created) {
    if (writeTimerFile(File, schedule)) return true;
    if (Created) File.removeName();
    dialogs.ask("保存定时文件失败！", MessageKind::Error, Button::Ok);
    return false;
}

// Creates FileName and writes the image into it. On failure the document stays new and no
// handle is held, so the next save asks for a file again.
bool TForm1::CreateAndSave() {
    if (!File.create(FileName)) {
        dialogs.ask("创建定时文件失败！", MessageKind::Error, Button::Ok);
        return false;
    }
    if (SaveToFile(true)) return true;
    File.close();
    return false;
}

bool TForm1::SaveEnquire() {
    if (!DataChanged) {
        NewFileFlag = false;
        if (FileOpenFlag) CloseFile();
        return true;
    }
    Answer answer = dialogs.ask("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                                Button::Yes | Button::No | Button::Cancel);
    if (answer == Answer::Yes) {
        if (NewFileFlag) {
            if (!ExecuteSaveDialog() || !CreateAndSave()) return false;
            File.close();
            NewFileFlag = false;
            DataChanged = false;
        }
        if (FileOpenFlag) {
            if (!SaveToFile(false)) return false;
            CloseFile();
            DataChanged = false;
        }
        return true;
    }
    if (answer == Answer::No) {
        NewFileFlag = false;
        if (FileOpenFlag) CloseFile();
        DataChanged = false;
        return true;
    }
    return false;
}

void TForm1::Button1Click() {
    CommitStep();
    if (!SaveEnquire()) return;
    NewFileFlag = true;
    DataChanged = false;
    CurProg = 1;
    schedule.setRunProgram(1);
    CurPoint = 1;
    schedule.clear();
    LoadBuftoCP(0);
    RedrawEdit();
    TransCPtoCtrl();
    ReStateBar();
    EffectCheck();
}

void TForm1::Button2Click() {
    CommitStep();
    if (!SaveEnquire()) return;
    OpenDialog1.title = "打开现有定时文件";
    OpenDialog1.defaultSuffix = "mtf";
    if (!dialogs.chooseFile(OpenDialog1)) {
        RedrawEdit();
        ReStateBar();
        return;
    }
    FileName = OpenDialog1.fileName;
    if (!File.open(FileName)) {
        dialogs.ask("打开文件失败！", MessageKind::Error, Button::Ok);
        RedrawEdit();
        ReStateBar();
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
    RedrawEdit();
    TransCPtoCtrl();
    ReStateBar();
    EffectCheck();
}

void TForm1::Button3Click() {
    CommitStep();
    if (NewFileFlag) {
        if (!ExecuteSaveDialog() || !CreateAndSave()) return;
        NewFileFlag = false;
        DataChanged = false;
        FileOpenFlag = true;
        SetTitle();
    } else if (FileOpenFlag) {
        if (SaveToFile(false)) DataChanged = false;
    }
}

void TForm1::FormCloseQuery(bool& CanClose) {
    // While a list window has disabled the editor, the list's opener has committed already and
    // CP holds whatever the list loaded last.
    if (isEnabled()) CommitStep();
    if (!SaveEnquire()) CanClose = false;
}
