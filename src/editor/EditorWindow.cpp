// The window itself: building it from its form, binding the handlers, the error guard and the
// exit events of the number boxes.
#include "EditorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "Convert.h"
#include "ListWindow.h"
#include "WindowKeys.h"

EditorWindow::EditorWindow(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs(dialogs) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(688, 610);

    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    setFont(font);
    QFont big = font;
    big.setPixelSize(29);
    big.setBold(true);
    timerNumberLabel->setFont(big);
    timerNumberLabel->setStyleSheet(QStringLiteral("color: red;"));
    // Captions sit on the frame line, so that the controls placed below them stay inside.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));

    statusBar->setSizeGripEnabled(false);
    statusBar->setContentsMargins(2, 0, 2, 0);
    for (auto*& panel : statusPanels) {
        panel = new QLabel(statusBar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    statusPanels[0]->setFixedWidth(80);
    statusPanels[0]->setText(QStringLiteral("此定时无效"));
    statusPanels[1]->setText(
        QStringLiteral("提示：新建一个定时文件，或打开现有的定时文件，进行编辑"));
    statusBar->addWidget(statusPanels[0]);
    statusBar->addWidget(statusPanels[1], 1);

    edits = {trackEdit1,      trackEdit2,  trackEdit3,    trackEdit4,
             trackEdit5,      trackEdit6,  trackEdit7,    trackEdit8,
             trackEdit9,      trackEdit10, startHourEdit, startMinuteEdit,
             startSecondEdit, endHourEdit, endMinuteEdit, endSecondEdit};
    checkBoxes = {mondayBox,  tuesdayBox, wednesdayBox, thursdayBox, fridayBox, saturdayBox,
                  sundayBox,  zoneBox1,   zoneBox2,     zoneBox3,    zoneBox4,  zoneBox5,
                  zoneBox6,   zoneBox7,   zoneBox8,     zoneBox9,    zoneBox10, zoneBox11,
                  zoneBox12,  zoneBox13,  zoneBox14,    zoneBox15,   zoneBox16, deviceBox1,
                  deviceBox2, deviceBox3, amp12Box,     amp34Box};
    progRadios = {programRadio1, programRadio2, programRadio3, programRadio4,
                  programRadio5, programRadio6, programRadio7, programRadio8};

    OpenDialog1.fileName = "TLPLAYT8";
    OpenDialog1.filter = "MP3播放机定时文件(mtf)|*.mtf|所有文件|*.*";
    SaveDialog1.saving = true;
    SaveDialog1.fileName = "TLPLAYT8";
    SaveDialog1.filter = "MP3播放机定时文件(mtf)|*.mtf";
    SaveDialog1.confirmOverwrite = true;
    SaveDialog1.hideReadOnly = true;
    SaveDialog1.resizable = true;

    connectControls();
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installWindowKeys(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    resetState();
}

EditorWindow::~EditorWindow() = default;

QString EditorWindow::statusText(int index) const {
    return statusPanels[index]->text();
}

void EditorWindow::setStatusText(int index, const QString& text) {
    statusPanels[index]->setText(text);
}

template <typename F>
bool EditorWindow::runGuarded(F&& handler) {
    refusedBox = nullptr;
    try {
        handler();
        return true;
    } catch (const ConversionError& e) {
        dialogs.ask(e.what(), MessageKind::Error, Button::Ok);
        revealRefusedBox();
        return false;
    }
}

void EditorWindow::connectClick(QAbstractButton* button, void (EditorWindow::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { runGuarded([&] { (this->*handler)(); }); });
}

void EditorWindow::connectControls() {
    connectClick(newFileButton, &EditorWindow::newDocument);
    connectClick(openFileButton, &EditorWindow::openDocument);
    connectClick(saveFileButton, &EditorWindow::saveDocument);
    connectClick(clearProgramButton, &EditorWindow::clearProgram);
    connectClick(copyProgramButton, &EditorWindow::copyProgram);
    connectClick(clearTimerButton, &EditorWindow::clearTimer);
    connectClick(previousTimerButton, &EditorWindow::showPreviousTimer);
    connectClick(nextTimerButton, &EditorWindow::showNextTimer);
    connectClick(goToTimerButton, &EditorWindow::goToTimer);
    connectClick(allZonesOnButton, &EditorWindow::Button14Click);
    connectClick(allZonesOffButton, &EditorWindow::Button15Click);
    connectClick(checkListButton, &EditorWindow::openCheckList);
    connectClick(runOrderButton, &EditorWindow::openRunOrder);
    connectClick(helpButton, &EditorWindow::openHelp);
    connectClick(aboutButton, &EditorWindow::openAbout);

    for (std::uint8_t p = 1; p <= progRadios.size(); ++p)
        connect(progRadios[p - 1], &QAbstractButton::clicked, this,
                [this, p] { runGuarded([&] { onProgramRadio(p); }); });

    connectClick(tracksRadio, &EditorWindow::RadioButton5Click);
    connectClick(deviceRadio, &EditorWindow::RadioButton6Click);
    connectClick(segmentRadio, &EditorWindow::RadioButton7Click);
    connectClick(radioRadio, &EditorWindow::RadioButton8Click);
    connectClick(momentRadio, &EditorWindow::RadioButton9Click);
    connectClick(periodRadio, &EditorWindow::RadioButton10Click);
    connectClick(sequentialRadio, &EditorWindow::RadioButton11Click);
    connectClick(randomRadio, &EditorWindow::RadioButton12Click);
    connectClick(tenTracksRadio, &EditorWindow::RadioButton13Click);
    connectClick(trackRangeRadio, &EditorWindow::RadioButton14Click);

    for (int n = 1; n <= 28; ++n)
        connectClick(CheckBoxN(n),
                     n <= 7 ? &EditorWindow::weekdayClicked : &EditorWindow::outputBoxClicked);

    connect(runProgramCombo, &QComboBox::activated, this,
            [this](int index) { runGuarded([&] { setRunProgram(index); }); });
    connect(zoneUnitCombo, &QComboBox::activated, this,
            [this] { runGuarded([&] { showZoneUnit(); }); });
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    bool CanClose = true;
    if (!runGuarded([&] { FormCloseQuery(CanClose); })) CanClose = false;
    event->setAccepted(CanClose);
    // The program ends with the editor. A list window left on screen would keep it running
    // without a document behind the list, and its delete could change the image unsaved.
    if (CanClose && Form2) Form2->hide();
}

int EditorWindow::exitIndex(QObject* watched) const {
    for (int n = 1; n <= 16; ++n)
        if (watched == EditN(n)) return n;
    return 0;
}

// An exit is the focus going to another control of this window, not the window losing the
// focus to a message box, a dialog or another program.
bool EditorWindow::exitTakesPlace(QEvent* event) const {
    if (refocusing) return false;
    switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::OtherFocusReason:
            break;
        default:
            return false;
    }
    QWidget* next = QApplication::focusWidget();
    return next && next->window() == this;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return swallowInput;
        case QEvent::FocusOut:
            break;
        default:
            return false;
    }
    int n = exitIndex(watched);
    if (n == 0 || !exitTakesPlace(event)) return false;
    exitRefused = false;
    runGuarded([&] { EditExit(n); });
    if (!exitRefused) return false;
    // The box has the focus again. The click that took it away must not act, and the text is
    // selected only once the focus change has run its course.
    swallowInput = true;
    QLineEdit* edit = EditN(n);
    QTimer::singleShot(0, this, [this, edit] {
        swallowInput = false;
        edit->selectAll();
    });
    return true;
}
