// The window itself: building it from its form, binding the handlers, the error guard and the
// exit events of the number boxes.
#include "editor/EditorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "editor/EditorWindowFace.h"
#include "lists/ListWindow.h"
#include "platform/Convert.h"
#include "ui_EditorWindow.h"
#include "widgets/WeekdayBoxes.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

EditorWindow::EditorWindow(Dialogs& dialogs, Document& document, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::EditorWindow>()),
      m_dialogs(dialogs),
      m_document(document),
      m_face(std::make_unique<Face>(*this)) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The designed 688 x 610, and a strip at its right edge for the commands added since.
    setFixedSize(816, 610);

    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    setFont(font);
    QFont big = font;
    big.setPixelSize(29);
    big.setBold(true);
    m_ui->timerNumberLabel->setFont(big);
    m_ui->timerNumberLabel->setStyleSheet(QStringLiteral("color: red;"));
    // Captions sit on the frame line, so that the controls placed below them stay inside.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    setUpStatusBar();

    const Ui::EditorWindow& ui = *m_ui;
    m_trackEdits = {ui.trackEdit1, ui.trackEdit2, ui.trackEdit3, ui.trackEdit4, ui.trackEdit5,
                    ui.trackEdit6, ui.trackEdit7, ui.trackEdit8, ui.trackEdit9, ui.trackEdit10};
    m_trackLabels = {ui.trackLabel1, ui.trackLabel2, ui.trackLabel3, ui.trackLabel4,
                     ui.trackLabel5, ui.trackLabel6, ui.trackLabel7, ui.trackLabel8,
                     ui.trackLabel9, ui.trackLabel10};
    m_timeEdits = {ui.startHourEdit, ui.startMinuteEdit, ui.startSecondEdit,
                   ui.endHourEdit,   ui.endMinuteEdit,   ui.endSecondEdit};
    m_weekdayBoxes = {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
                      ui.fridayBox, ui.saturdayBox, ui.sundayBox};
    m_zoneBoxes = {ui.zoneBox1,  ui.zoneBox2,  ui.zoneBox3,  ui.zoneBox4,
                   ui.zoneBox5,  ui.zoneBox6,  ui.zoneBox7,  ui.zoneBox8,
                   ui.zoneBox9,  ui.zoneBox10, ui.zoneBox11, ui.zoneBox12,
                   ui.zoneBox13, ui.zoneBox14, ui.zoneBox15, ui.zoneBox16};
    m_deviceBoxes = {ui.deviceBox1, ui.deviceBox2, ui.deviceBox3};
    m_programRadios = {ui.programRadio1, ui.programRadio2, ui.programRadio3, ui.programRadio4,
                       ui.programRadio5, ui.programRadio6, ui.programRadio7, ui.programRadio8};
    m_typeRadios = {ui.tracksRadio, ui.deviceRadio, ui.segmentRadio, ui.radioRadio};

    setUpFileDialogs();
    // A command may change the run program as well as undo can.
    m_historyFollower = m_document.observe([this](const ScheduleChange& change) {
        updateHistoryButtons();
        if (change.runProgram)
            m_ui->runProgramCombo->setCurrentIndex(m_document.schedule().runProgram() - 1);
    });
    connectControls();
    setUpNames();
    setUpShortcuts();
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installWindowKeys(this);
    centreOnScreen(this);
    resetState();
}

// The focused box loses the focus as the window goes: the name box then stores nothing.
EditorWindow::~EditorWindow() {
    m_ui->timerNameEdit->disconnect(this);
}

void EditorWindow::setUpStatusBar() {
    QStatusBar* bar = m_ui->statusBar;
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(2, 0, 2, 0);
    // The loop variable is a reference to the pointer, so the new label is stored in the array
    // itself. The status bar is the parent and deletes the labels.
    for (auto*& panel : m_statusPanels) {
        panel = new QLabel(bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    m_statusPanels[0]->setFixedWidth(80);
    m_statusPanels[0]->setText(QStringLiteral("此定时无效"));
    m_statusPanels[1]->setText(
        QStringLiteral("提示：新建一个定时文件，或打开现有的定时文件，进行编辑"));
    bar->addWidget(m_statusPanels[0]);
    // The stretch of 1 gives this panel the width that the fixed first panel leaves over.
    bar->addWidget(m_statusPanels[1], 1);
}

// Sets up both dialogs once. They are members, so later code can change their starting file name,
// as openFile does. Each filter alternates a description and its pattern, separated by bars.
void EditorWindow::setUpFileDialogs() {
    m_openDialog.fileName = "TLPLAYT8";
    m_openDialog.filter = "MP3播放机定时文件(mtf)|*.mtf|所有文件|*.*";
    m_saveDialog.saving = true;
    m_saveDialog.fileName = "TLPLAYT8";
    m_saveDialog.filter = "MP3播放机定时文件(mtf)|*.mtf";
    m_saveDialog.confirmOverwrite = true;
    m_saveDialog.hideReadOnly = true;
    m_saveDialog.resizable = true;
}

// panel is an index into m_statusPanels and must be valid: 0 is the narrow panel on the left, 1
// the wide one beside it.
QString EditorWindow::statusText(int panel) const {
    return m_statusPanels[panel]->text();
}

void EditorWindow::setStatusText(int panel, const QString& text) {
    m_statusPanels[panel]->setText(text);
}

void EditorWindow::setStatusNote(const QString& note) {
    m_statusNote = note;
    showStatusLine();
}

void EditorWindow::showStatusLine() {
    setStatusText(1, m_statusNote.isEmpty() ? m_statusLine
                                            : m_statusLine + QStringLiteral("　　") + m_statusNote);
}

template <typename F>
bool EditorWindow::runGuarded(F&& handler) {
    m_refusedBox = nullptr;
    try {
        handler();
        // A step that stores what the slots already hold still counts as unsaved, untold.
        showUnsavedMark();
        emit formHandled();
        return true;
    } catch (const ConversionError& e) {
        m_dialogs.ask(e.what(), MessageKind::Error, Button::Ok);
        revealRefusedBox();
        return false;
    }
}

// The template above is defined in this source file and can be instantiated only here; this plain
// function offers the same guard to code elsewhere.
bool EditorWindow::runGuardedCall(const std::function<void()>& handler) {
    return runGuarded(handler);
}

template <typename F>
void EditorWindow::runCommand(F handler) {
    setStatusNote({});
    runGuarded(handler);
}

template <typename F>
void EditorWindow::onClick(QAbstractButton* button, F handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { runCommand(handler); });
}

void EditorWindow::connectControls() {
    const Ui::EditorWindow& ui = *m_ui;
    onClick(ui.newFileButton, [this] { newDocument(); });
    onClick(ui.openFileButton, [this] { openDocument(); });
    onClick(ui.saveFileButton, [this] { saveDocument(); });
    onClick(ui.saveAsButton, [this] { saveDocumentAs(); });
    onClick(ui.clearProgramButton, [this] { clearProgram(); });
    onClick(ui.copyProgramButton, [this] { copyProgram(); });
    onClick(ui.clearTimerButton, [this] { clearTimer(); });
    onClick(ui.previousTimerButton, [this] { showPreviousTimer(); });
    onClick(ui.nextTimerButton, [this] { showNextTimer(); });
    onClick(ui.goToTimerButton, [this] { goToTimer(); });
    onClick(ui.allZonesOnButton, [this] { switchAllZones(true); });
    onClick(ui.allZonesOffButton, [this] { switchAllZones(false); });
    onClick(ui.checkListButton, [this] { openCheckList(); });
    onClick(ui.runOrderButton, [this] { openRunOrder(); });
    onClick(ui.helpButton, [this] { openHelp(); });
    onClick(ui.aboutButton, [this] { openAbout(); });
    onClick(ui.undoButton, [this] { undoStep(); });
    onClick(ui.redoButton, [this] { redoStep(); });
    onClick(ui.weekdaysButton, [this] { checkWeekdays(WorkDays); });
    onClick(ui.weekendButton, [this] { checkWeekdays(Weekend); });
    onClick(ui.wholeWeekButton, [this] { checkWeekdays(WholeWeek); });

    for (std::uint8_t p = 1; p <= m_programRadios.size(); ++p)
        onClick(m_programRadios[p - 1], [this, p] { onProgramRadio(p); });
    onClick(ui.tracksRadio, [this] { onTypeRadio(TimerType::Tracks); });
    onClick(ui.deviceRadio, [this] { onTypeRadio(TimerType::Device); });
    onClick(ui.segmentRadio, [this] { onTypeRadio(TimerType::Segment); });
    onClick(ui.radioRadio, [this] { onTypeRadio(TimerType::Radio); });
    onClick(ui.momentRadio, [this] { onTimeModeRadio(false); });
    onClick(ui.periodRadio, [this] { onTimeModeRadio(true); });
    onClick(ui.sequentialRadio, [this] { onPlayOrderRadio(false); });
    onClick(ui.randomRadio, [this] { onPlayOrderRadio(true); });
    onClick(ui.tenTracksRadio, [this] { onTrackFormRadio(false); });
    onClick(ui.trackRangeRadio, [this] { onTrackFormRadio(true); });

    for (QCheckBox* box : m_weekdayBoxes) onClick(box, [this] { weekdayClicked(); });
    for (QCheckBox* box : m_zoneBoxes) onClick(box, [this] { outputBoxClicked(); });
    for (QCheckBox* box : m_deviceBoxes) onClick(box, [this] { outputBoxClicked(); });
    onClick(ui.amp12Box, [this] { outputBoxClicked(); });
    onClick(ui.amp34Box, [this] { outputBoxClicked(); });

    // Typed text is an edit the undo command can take back once the box is left.
    for (QLineEdit* box : m_trackEdits)
        connect(box, &QLineEdit::textEdited, this, [this] { noteTyping(); });
    for (QLineEdit* box : m_timeEdits)
        connect(box, &QLineEdit::textEdited, this, [this] { noteTyping(); });
    for (QLineEdit* box : m_trackEdits)
        connect(box, &QLineEdit::textEdited, this, &EditorWindow::boxTyped);
    for (QLineEdit* box : m_timeEdits)
        connect(box, &QLineEdit::textEdited, this, &EditorWindow::boxTyped);
    connect(ui.runProgramCombo, &QComboBox::activated, this,
            [this](int index) { runCommand([this, index] { setRunProgram(index); }); });
    connect(ui.zoneUnitCombo, &QComboBox::activated, this,
            [this] { runCommand([this] { showZoneUnit(); }); });
}

void EditorWindow::tieCommand(StripCommand button, std::function<void()> command) {
    onClick(stripButton(button), [command = std::move(command)] { command(); });
}

QLabel& EditorWindow::verdictLabel() const {
    return *m_ui->verdictLabel;
}

QAbstractButton* EditorWindow::stripButton(StripCommand command) const {
    switch (command) {
        case StripCommand::WriteToStick:
            return m_ui->stickButton;
        case StripCommand::Series:
            return m_ui->seriesButton;
        case StripCommand::CopyTimer:
            return m_ui->copyTimerButton;
        case StripCommand::WeekView:
            return m_ui->weekViewButton;
        case StripCommand::Names:
            return m_ui->namesButton;
        case StripCommand::YearPlan:
            return m_ui->yearPlanButton;
        case StripCommand::Import:
            return m_ui->importButton;
    }
    return nullptr;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    runGuarded([&] { canClose = mayClose(); });
    event->setAccepted(canClose);
    // The program ends with the editor. A list window left on screen would keep it running
    // without a document behind the list, and its delete could change the image unsaved.
    if (canClose && m_listWindow) m_listWindow->hide();
    if (canClose) emit closing();
}

// Guarded as a click is, since the save question may convert the shown boxes.
void EditorWindow::openFile(const std::string& path) {
    runCommand([&] {
        commitShownTimer();
        if (!askToSaveAndClose()) return;
        // As if chosen in the open dialog, which then starts from it.
        m_openDialog.fileName = path;
        openChosenFile();
    });
}

// An exit is the focus going to another control of this window, not the window losing the
// focus to a message box, a dialog or another program.
bool EditorWindow::exitTakesPlace(QEvent* event) const {
    // A focus change made while m_refocusing is set is not an exit, so it does not start another
    // check of the box.
    if (m_refocusing) return false;
    // The cast requires a focus event; eventFilter calls this only for FocusOut.
    switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::OtherFocusReason:
            break;
        // Other reasons, such as another window becoming active or a popup opening, leave the user
        // still working in the box.
        default:
            return false;
    }
    // Qt has already recorded the new focus widget when FocusOut is delivered, so this is where
    // the focus is going. It is null when no widget of the program receives it.
    QWidget* next = QApplication::focusWidget();
    return next && next->window() == this;
}

bool EditorWindow::isNumberBox(const QObject* watched) const {
    // The cast gives null for other widgets and for null itself, so callers may pass the result of
    // a failed cast.
    const auto* box = qobject_cast<const QLineEdit*>(watched);
    return box && (std::find(m_trackEdits.begin(), m_trackEdits.end(), box) != m_trackEdits.end() ||
                   std::find(m_timeEdits.begin(), m_timeEdits.end(), box) != m_timeEdits.end());
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return m_swallowInput;
        case QEvent::FocusOut:
            break;
        case QEvent::ShortcutOverride:
            // Left to the editor's shortcut unless the box keeps the key for its own text.
            if (boxKeepsKey(watched, event)) return false;
            event->ignore();
            return true;
        default:
            return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!isNumberBox(box) || !exitTakesPlace(event)) return false;
    m_exitRefused = false;
    runGuarded([&] { checkOnLeave(box); });
    if (!m_exitRefused) return false;
    // The box has the focus again. The click that took it away must not act, and the text is
    // selected only once the focus change has run its course.
    m_swallowInput = true;
    QTimer::singleShot(0, this, [this, box] {
        m_swallowInput = false;
        box->selectAll();
    });
    return true;
}
