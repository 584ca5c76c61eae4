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
#include "ui_EditorWindow.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ListWindow;

class EditorWindow : public QWidget, public Ui_EditorWindow {
    Q_OBJECT

public:
    // Every box and file dialog of the editor and its lists goes through dialogs.
    explicit EditorWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~EditorWindow() override;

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
    QString statusText(int index) const;
    void setStatusText(int index, const QString& text);

    // Documents.
    void resetState();
    void showDocumentState();
    bool askToSaveChanges();
    void newDocument();
    void openDocument();
    void saveDocument();
    void FormCloseQuery(bool& CanClose);
    // Controls into CP and CP into the slot of (CurProg, CurPoint).
    void commitShownTimer();
    void LoadBuftoCP(std::uint8_t n);
    void SaveCPtoBuf(std::uint8_t n);

    // Navigation and program operations.
    void updateStatusLine();
    void switchProgram();
    void onProgramRadio(std::uint8_t prog);
    void showPreviousTimer();
    void showNextTimer();
    void goToTimer();
    void copyProgram();
    void clearTimer();
    void clearProgram();
    void setRunProgram(int index);

    // Transfer between the controls and CP.
    void readControls();
    void showTimer();
    void readZoneBoxes();
    void showZoneBoxes();
    void showZoneUnit();
    void weekdayClicked();    // every weekday box
    void outputBoxClicked();  // every zone, device and amplifier box
    void Button14Click();
    void Button15Click();

    // Layout by type and mode.
    void layOutForTimer();
    void layOutForType();
    void layOutTrackBoxes();
    void layOutTimeRow();
    void changeType();
    void changeTrackForm();
    void changePlayOrder();
    void changeTimeMode();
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
    void openCheckList();
    void openRunOrder();
    void openHelp();
    void openAbout();
    // The list window closed: the editor shows the current timer again and takes input.
    void listWindowClosed();
    // The list window opened last; a closed one stays hidden until the next opening.
    std::unique_ptr<ListWindow> Form2;

    // Checks and the validity indicator.
    int checkNumber(const std::string& text, int low, int high);
    bool checkNumberBox(QLineEdit* edit, int low, int high);
    void EditExit(int n);  // Edit1Exit .. Edit16Exit
    void updateValidityIndicator();

    // trackEdit1 .. endSecondEdit, mondayBox .. amp34Box, one-based.
    QLineEdit* EditN(int n) const { return edits[n - 1]; }
    QCheckBox* CheckBoxN(int n) const { return checkBoxes[n - 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one event handler; a conversion error ends it with the error box.
    template <typename F>
    bool runGuarded(F&& handler);
    void connectClick(QAbstractButton* button, void (EditorWindow::*handler)());
    void connectControls();
    bool chooseSaveFile();
    bool saveIntoFile(bool Created);
    bool createAndSave();
    void closeFile();
    void showCurrentTimer();
    void updateTitle();
    void checkProgramRadio();
    void checkTypeRadio();
    void carrySharedFields();
    // The six time fields of CP, start first; the weekday and amplifier bits the boxes show.
    std::array<std::uint8_t*, 6> timeFields();
    std::uint8_t weekDaysOfBoxes() const;
    // A box's text as a packed-BCD byte or a number; a refusal remembers the box.
    std::uint8_t bcdOfBox(QLineEdit* box);
    int intOfBox(QLineEdit* box);
    void revealRefusedBox();
    std::array<QWidget*, 8> endTimeRow() const;
    std::uint8_t ampsOfBoxes() const;
    // The label's caption, which is also what a screen reader calls the box under it.
    void setTrackCaption(QLabel* label, QLineEdit* edit, const char* caption);
    int exitIndex(QObject* watched) const;
    bool exitTakesPlace(QEvent* event) const;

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
