#pragma once
// The editor window: one timer of the schedule at a time, the document commands, navigation
// between programs and timers, and the checks of every box.

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "LockedFile.h"
#include "Timer.h"
#include "ui_Unit1.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ListWindow;

class TForm1 : public QWidget, public Ui_TForm1 {
    Q_OBJECT

public:
    // Every box and file dialog of the editor and its lists goes through dialogs.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // Editor state.
    bool NewFileFlag = false;
    bool FileOpenFlag = false;
    bool DataChanged = false;
    bool CtrlTracking = true;
    LockedFile File;
    std::string FileName;
    std::uint8_t CurProg = 1;
    std::uint8_t CurPoint = 1;
    Timer CP;
    // The document: the image and the run program.
    Schedule schedule;

    FileDialogOptions OpenDialog1;
    FileDialogOptions SaveDialog1;

    // Texts of the status bar's two panels: 0 the validity indicator, 1 the status line.
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

    // Documents.
    void FormCreate();
    void RedrawEdit();
    bool SaveEnquire();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormCloseQuery(bool& CanClose);
    // Controls into CP and CP into the slot of (CurProg, CurPoint).
    void CommitStep();
    void LoadBuftoCP(std::uint8_t n);
    void SaveCPtoBuf(std::uint8_t n);

    // Navigation and program operations.
    void ReStateBar();
    void CheckProg();
    void ProgRadioClick(std::uint8_t prog);
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button9Click();
    void Button10Click();
    void Button6Click();
    void ComboBox3Change(int index);

    // Transfer between the controls and CP.
    void TransCtrltoCP();
    void TransCPtoCtrl();
    void TransCtrltoZone();
    void TransZonetoCtrl();
    void ComboBox4Change();
    void CheckBox1Click();  // every weekday box
    void CheckBox8Click();  // every zone, device and amplifier box
    void Button14Click();
    void Button15Click();

    // Layout by type and mode.
    void RedrawPoint();
    void RedrawType();
    void RedrawSongEdit();
    void RedrawTimeEdit();
    void CheckType();
    void CheckMode10S();
    void CheckModeSR();
    void CheckModeTIM();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void RadioButton13Click();
    void RadioButton14Click();

    // The list, help and About windows.
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void Button8Click();
    // The list window closed: the editor shows the current timer again and takes input.
    void ListClosed();
    // The list window opened last; a closed one stays hidden until the next opening.
    std::unique_ptr<ListWindow> Form2;

    // Checks and the validity indicator.
    int checkNumber(const std::string& text, int low, int high);
    bool EditCheck(QLineEdit* edit, int low, int high);
    void EditExit(int n);  // Edit1Exit .. Edit16Exit
    void EffectCheck();

    // Edit1 .. Edit16, CheckBox1 .. CheckBox28, one-based.
    QLineEdit* EditN(int n) const { return edits[n - 1]; }
    QCheckBox* CheckBoxN(int n) const { return checkBoxes[n - 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one event handler; a conversion error ends it with the error box.
    template <typename F>
    bool Guard(F&& handler);
    void ConnectClick(QAbstractButton* button, void (TForm1::*handler)());
    void ConnectControls();
    bool ExecuteSaveDialog();
    bool SaveToFile(bool Created);
    bool CreateAndSave();
    void CloseFile();
    void ShowPoint();
    void SetTitle();
    void CheckProgRadio();
    void CheckTypeRadio();
    void CarrySharedFields();
    // The six time fields of CP, start first; the weekday and amplifier bits the boxes show.
    std::array<std::uint8_t*, 6> TimeFields();
    std::uint8_t WeekDaysOfCtrl() const;
    // A box's text as a packed-BCD byte or a number; a refusal remembers the box.
    std::uint8_t BcdOfBox(QLineEdit* box);
    int IntOfBox(QLineEdit* box);
    void RevealRefusedBox();
    std::array<QWidget*, 8> EndTimePart() const;
    std::uint8_t AmpsOfCtrl() const;
    // The label's caption, which is also what a screen reader calls the box under it.
    void SetTrackCaption(QLabel* label, QLineEdit* edit, const char* caption);
    int ExitIndex(QObject* watched) const;
    bool ExitTakesPlace(QEvent* event) const;

    Dialogs& dialogs;
    std::array<QLineEdit*, 16> edits{};
    std::array<QCheckBox*, 28> checkBoxes{};
    std::array<QRadioButton*, 8> progRadios{};
    QLabel* statusPanels[2]{};
    // Set while an exit check gives the focus back, so that the focus loss it causes in the
    // box that had just received the focus is no exit of that box.
    bool refocusing = false;
    // Set when an exit check refused its box: the click that took the focus must not act.
    bool exitRefused = false;
    bool swallowInput = false;
    // The box whose text stopped the running handler, if a conversion of a box did.
    QLineEdit* refusedBox = nullptr;
};
