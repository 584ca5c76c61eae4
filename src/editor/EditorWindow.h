#pragma once
// The editor window: one timer of the schedule at a time, the document commands, navigation
// between programs and timers, and the checks of every box. The commands beyond the form ask it
// through its face, and the program ties them to the strip's buttons.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

namespace Ui {
class EditorWindow;
}

class QAbstractButton;
class AboutWindow;
class EditorFace;
class HelpWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ListWindow;

class EditorWindow final : public QWidget {
    Q_OBJECT

public:
    // Every box and file dialog of the editor and its lists goes through dialogs; every change
    // of the schedule goes through the document, which its creator owns.
    EditorWindow(Dialogs& dialogs, Document& document, QWidget* parent = nullptr);
    ~EditorWindow() override;

    const Document& document() const { return m_document; }
    // The program (1..8) and timer (1..99) shown.
    std::uint8_t program() const { return m_program; }
    std::uint8_t timerNumber() const { return m_timerNumber; }
    // The working copy of the timer shown, as the boxes last put it or a load left it.
    const Timer& timer() const { return m_timer; }
    // The path chosen last in a file dialog.
    const std::string& filePath() const { return m_filePath; }
    // The list window opened last, while it exists; a closed one stays hidden.
    ListWindow* listWindow() const { return m_listWindow.get(); }
    // The status bar's panels: 0 the validity indicator, 1 the status line.
    QString statusText(int panel) const;

    // The boxes into the working timer and the working timer into its slot, as every command
    // that leaves the shown timer does first; a change of bytes is one step of the history,
    // named stepName or for the edit of the timer.
    void commitShownTimer(const std::string& stepName = {});
    // The About window; its button stays hidden, so only code opens it.
    void openAbout();
    // Opens the file at path as the open command does with a file chosen in its dialog: the
    // save question first, then the same lock, reading and messages.
    void openFile(const std::string& path);

    // What the commands beyond the form may ask of the editor.
    EditorFace& face();
    // The strip's buttons of the commands beyond the form.
    enum class StripCommand { WriteToStick, Series, CopyTimer, WeekView, YearPlan, Import, Names };
    // A click on the command's button, or its key, runs command as the editor runs its own: the
    // note of the command before leaves the status line first, and a conversion error ends it
    // with the error box.
    void tieCommand(StripCommand button, std::function<void()> command);
    // The strip's place for the shown timer's verdict from the week.
    QLabel& verdictLabel() const;

signals:
    // A handler of the form has run its course: what the boxes hold may have changed.
    void formHandled();
    // The user typed into a number box, which may hold another timer now; its check has not run.
    void boxTyped();
    // The editor shows no document any more (a document closed and another opened in one
    // command is no end of it).
    void documentClosed();
    // The editor closes, and the program ends with it.
    void closing();
    // A check list opened: its requests beyond the form's own, a delete of several rows and
    // "批量修改…", are for whoever listens.
    void checkListOpened(ListWindow* list);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Face;

    void setUpStatusBar();
    void setUpFileDialogs();
    void connectControls();
    void setUpShortcuts();
    void pressByShortcut(QAbstractButton* button);
    QString withShortcutLine(const QString& tip, const QAbstractButton* button) const;
    template <typename F>
    void onClick(QAbstractButton* button, F handler);
    QAbstractButton* stripButton(StripCommand command) const;
    // Runs one event handler; a conversion error ends it with the error box.
    template <typename F>
    bool runGuarded(F&& handler);
    // The same for handlers of the window's other files.
    bool runGuardedCall(const std::function<void()>& handler);
    void setStatusText(int panel, const QString& text);
    // What a command adds to the status line after the editor's own text, "" for nothing; it
    // stays until the next command replaces it.
    void setStatusNote(const QString& note);
    void showStatusLine();
    // A command run from a control: the note of the one before goes first.
    template <typename F>
    void runCommand(F handler);

    // Documents.
    void resetState();
    void showDocumentState();
    void updateTitle();
    bool askToSaveAndClose();
    void newDocument();
    void openDocument();
    void openChosenFile();
    void saveDocument();
    void saveDocumentAs();
    void showUnsavedMark();
    bool mayClose();
    bool chooseSaveFile(const char* title);
    bool saveChanges();
    bool saveUnderChosenName(const char* dialogTitle);
    bool saveMovedDocument();
    void reportFailedSave(Document::SaveResult result);
    void loadCurrentTimer();
    std::string timerStepName(const char* action, int number = 0, int program = 0) const;
    void noteEdit();

    // Navigation and program operations.
    void updateStatusLine();
    void showCurrentTimer();
    void showTimerNumber();
    void onProgramRadio(std::uint8_t program);
    void switchProgram();
    void showPreviousTimer();
    void showNextTimer();
    void goToTimer();
    void copyProgram();
    void clearTimer();
    void clearProgram();
    void setRunProgram(int index);

    // Transfer between the boxes and the working timer.
    void readControls();
    void readControlsInto(Timer& timer);
    void showTimer();
    void readZoneBoxes();
    void readZoneBoxes(Timer& timer) const;
    void showZoneBoxes();
    void showZoneUnit();
    void weekdayClicked();
    void outputBoxClicked();
    void switchAllZones(bool on);
    void checkWeekdays(std::uint8_t days);
    // The six time fields of the working timer, start first.
    static std::array<std::uint8_t*, 6> timeFields(Timer& timer);
    std::uint8_t weekDaysOfBoxes() const;
    std::uint8_t ampsOfBoxes() const;
    // A box's text as a packed-BCD byte or a number; a refusal remembers the box.
    std::uint8_t bcdOfBox(QLineEdit* box);
    int intOfBox(QLineEdit* box);

    // Layout by type and mode.
    void layOutForTimer();
    void layOutForType();
    void layOutTrackBoxes();
    void layOutTimeRow();
    void checkProgramRadio();
    void checkTypeRadio();
    void onTypeRadio(TimerType type);
    void onTrackFormRadio(bool range);
    void onPlayOrderRadio(bool random);
    void onTimeModeRadio(bool period);
    void changeType();
    void changeTrackForm();
    void changePlayOrder();
    void changeTimeMode();
    void carrySharedFields();
    // The label's caption, which is also what a screen reader calls the box under it.
    void setTrackCaption(QLabel* label, QLineEdit* box, const char* caption);
    std::array<QWidget*, 8> endTimeRow() const;
    void revealRefusedBox();

    // The list, help and About windows.
    ListWindow& adoptListWindow(std::unique_ptr<ListWindow> window);
    void openCheckList();
    void openRunOrder();
    void deleteListedTimer(int row);
    void holdDeletedTimers(const std::vector<int>& numbers);
    void editListedTimer(int row);
    void editActivatedTimer(int slot);
    void openHelp();
    // F1 in another of the program's windows opens the help too.
    void addHelpKey(QWidget* window);
    void listWindowClosed();

    // Undo and redo.
    void updateHistoryButtons();
    void noteTyping();
    void undoStep();
    void redoStep();
    void moveInHistory(bool forward);
    void moveInHistoryFromList(bool forward);
    void showTouched(const ScheduleChange& change);
    // Whether a key pressed in a box is the box's own rather than an editor's shortcut.
    bool boxKeepsKey(QObject* watched, QEvent* event) const;

    // Names of the shown timer and of the numbers in its boxes.
    void setUpNames();
    QString typedTimerName() const;
    bool timerNameEdited() const;
    bool timerNameAccepted();
    void showTimerName(bool keepTyped = true);
    void storeTimerName();
    void putTimerName(NameEdits& names);
    QString nameTip(const QString& caption, const NameKey& key) const;
    NameKey numberKey(std::size_t box) const;
    void showNumberNames();
    void showProgramNames();
    void showNumberCaption();

    // Checks and the validity indicator.
    bool checkNumberBox(QLineEdit* box, int low, int high);
    // The largest number the box takes, -1 for a box the type leaves unchecked.
    int largestNumberOf(const QLineEdit* box) const;
    bool focusedBoxPassesItsCheck() const;
    void checkOnLeave(QLineEdit* box);
    bool exitTakesPlace(QEvent* event) const;
    bool isNumberBox(const QObject* watched) const;
    void updateValidityIndicator();

    std::unique_ptr<Ui::EditorWindow> m_ui;
    Dialogs& m_dialogs;

    Document& m_document;
    // Clicks on the check boxes count as edits; off while showTimer fills them.
    bool m_trackingControls = true;
    std::string m_filePath;
    std::uint8_t m_program = 1;
    std::uint8_t m_timerNumber = 1;
    Timer m_timer;
    std::unique_ptr<ListWindow> m_listWindow;
    QPointer<HelpWindow> m_helpWindow;
    QPointer<AboutWindow> m_aboutWindow;
    Document::Subscription m_historyFollower;
    Document::Subscription m_namesFollower;
    // Right of the last track box shown: the names of the numbers it holds.
    QLabel* m_numberNamesLabel = nullptr;
    bool m_storingName = false;
    // The name box's Enter: the name is stored even where it did not change.
    bool m_confirmingName = false;
    // The shown timer has edits its slot does not have yet; the next commit's step name when
    // the edit has one of its own.
    bool m_formEdited = false;
    std::string m_pendingStep;
    // The keys of each button's shortcuts, for its tool tip.
    std::map<const QAbstractButton*, QString> m_shortcutLines;
    FileDialogOptions m_openDialog;
    FileDialogOptions m_saveDialog;

    std::array<QLineEdit*, TrackCount> m_trackEdits{};
    std::array<QLineEdit*, 6> m_timeEdits{};  // start hour, minute, second, then the end
    std::array<QCheckBox*, 7> m_weekdayBoxes{};
    std::array<QCheckBox*, ZoneUnitCount> m_zoneBoxes{};
    std::array<QCheckBox*, 3> m_deviceBoxes{};
    std::array<QRadioButton*, ProgramCount> m_programRadios{};
    std::array<QRadioButton*, 4> m_typeRadios{};  // Tracks, Device, Segment, Radio
    std::array<QLabel*, TrackCount> m_trackLabels{};
    QLabel* m_statusPanels[2]{};
    QString m_statusLine;
    QString m_statusNote;

    // Set while an exit check gives the focus back, so that the focus loss it causes in the
    // box that had just received the focus is no exit of that box.
    bool m_refocusing = false;
    // Set when an exit check refused its box: the click that took the focus must not act.
    bool m_exitRefused = false;
    bool m_swallowInput = false;
    // The box whose text stopped the running handler, if a conversion of a box did.
    QLineEdit* m_refusedBox = nullptr;

    std::unique_ptr<Face> m_face;
};
