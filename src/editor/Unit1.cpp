// The window itself: building it from its form, binding the handlers, the error guard and the
// exit events of the number boxes.
#include "Unit1.h"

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

// Order matters here. setupUi has to create the widgets before the arrays can point at them, and
// the arrays have to be filled before ConnectControls walks them. FormCreate comes last because
// its RedrawEdit already goes through progRadios and writes to statusPanels.
TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs(dialogs) {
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
    Panel1->setFont(big);
    Panel1->setStyleSheet(QStringLiteral("color: red;"));
    // Captions sit on the frame line, so that the controls placed below them stay inside.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));

    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setContentsMargins(2, 0, 2, 0);
    for (auto*& panel : statusPanels) {
        panel = new QLabel(StatusBar1);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    statusPanels[0]->setFixedWidth(80);
    statusPanels[0]->setText(QStringLiteral("此定时无效"));
    statusPanels[1]->setText(
        QStringLiteral("提示：新建一个定时文件，或打开现有的定时文件，进行编辑"));
    StatusBar1->addWidget(statusPanels[0]);
    StatusBar1->addWidget(statusPanels[1], 1);

    // The position is the box's number less one, which EditN and ExitIndex rely on. Boxes 1 to 10
    // hold the tracks and 11 to 16 the start and end time, so a changed order would send texts
    // into the wrong fields of CP.
    edits = {Edit1, Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit7,  Edit8,
             Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16};
    // The transfers address these by number: 1 to 7 are the weekdays, 8 to 23 the sixteen zones,
    // 24 to 26 the devices, 27 and 28 the amplifiers. Within each group the order is the bit
    // order.
    checkBoxes = {CheckBox1,  CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6,
                  CheckBox7,  CheckBox8,  CheckBox9,  CheckBox10, CheckBox11, CheckBox12,
                  CheckBox13, CheckBox14, CheckBox15, CheckBox16, CheckBox17, CheckBox18,
                  CheckBox19, CheckBox20, CheckBox21, CheckBox22, CheckBox23, CheckBox24,
                  CheckBox25, CheckBox26, CheckBox27, CheckBox28};
    // Position p - 1 belongs to program p, although the names jump: program 5 is RadioButton15.
    // RadioButton5 to RadioButton14 choose the type and modes instead.
    progRadios = {RadioButton1,  RadioButton2,  RadioButton3,  RadioButton4,
                  RadioButton15, RadioButton16, RadioButton17, RadioButton18};

    OpenDialog1.fileName = "TLPLAYT8";
    OpenDialog1.filter = "MP3播放机定时文件(mtf)|*.mtf|所有文件|*.*";
    SaveDialog1.saving = true;
    SaveDialog1.fileName = "TLPLAYT8";
    SaveDialog1.filter = "MP3播放机定时文件(mtf)|*.mtf";
    SaveDialog1.confirmOverwrite = true;
    SaveDialog1.hideReadOnly = true;
    SaveDialog1.resizable = true;

    ConnectControls();
    // Focus and mouse events go to the child widgets, so the filter has to sit on each of them.
    // The search covers nested children, but a widget created after this line would escape both
    // the exit check and the swallowing of clicks.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installWindowKeys(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::PanelText(int index) const {
    return statusPanels[index]->text();
}

void TForm1::SetPanelText(int index, const QString& text) {
    statusPanels[index]->setText(text);
}

// The bridge between the handlers and the conversions: BcdOfBox and IntOfBox note the failing box
// in refusedBox and rethrow, and the box is revealed here after the message. Clearing refusedBox
// first keeps an earlier failure from being revealed. Exceptions of other kinds pass through.
template <typename F>
bool TForm1::Guard(F&& handler) {
    refusedBox = nullptr;
    try {
        handler();
        return true;
    } catch (const ConversionError& e) {
        dialogs.ask(e.what(), MessageKind::Error, Button::Ok);
        RevealRefusedBox();
        return false;
    }
}

// The clicked signal comes from the user's clicks and not from setChecked, so the transfers can
// fill the controls without starting these handlers.
void TForm1::ConnectClick(QAbstractButton* button, void (TForm1::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { Guard([&] { (this->*handler)(); }); });
}

void TForm1::ConnectControls() {
    ConnectClick(Button1, &TForm1::Button1Click);
    ConnectClick(Button2, &TForm1::Button2Click);
    ConnectClick(Button3, &TForm1::Button3Click);
    ConnectClick(Button6, &TForm1::Button6Click);
    ConnectClick(Button9, &TForm1::Button9Click);
    ConnectClick(Button10, &TForm1::Button10Click);
    ConnectClick(Button11, &TForm1::Button11Click);
    ConnectClick(Button12, &TForm1::Button12Click);
    ConnectClick(Button13, &TForm1::Button13Click);
    ConnectClick(Button14, &TForm1::Button14Click);
    ConnectClick(Button15, &TForm1::Button15Click);
    ConnectClick(Button4, &TForm1::Button4Click);
    ConnectClick(Button5, &TForm1::Button5Click);
    ConnectClick(Button7, &TForm1::Button7Click);
    ConnectClick(Button8, &TForm1::Button8Click);

    // p is captured by value, so each radio keeps its own program number from 1 to 8.
    for (std::uint8_t p = 1; p <= progRadios.size(); ++p)
        connect(progRadios[p - 1], &QAbstractButton::clicked, this,
                [this, p] { Guard([&] { ProgRadioClick(p); }); });

    ConnectClick(RadioButton5, &TForm1::RadioButton5Click);
    ConnectClick(RadioButton6, &TForm1::RadioButton6Click);
    ConnectClick(RadioButton7, &TForm1::RadioButton7Click);
    ConnectClick(RadioButton8, &TForm1::RadioButton8Click);
    ConnectClick(RadioButton9, &TForm1::RadioButton9Click);
    ConnectClick(RadioButton10, &TForm1::RadioButton10Click);
    ConnectClick(RadioButton11, &TForm1::RadioButton11Click);
    ConnectClick(RadioButton12, &TForm1::RadioButton12Click);
    ConnectClick(RadioButton13, &TForm1::RadioButton13Click);
    ConnectClick(RadioButton14, &TForm1::RadioButton14Click);

    // Weekday boxes also renew the validity check; the boxes from 8 on only mark the document
    // changed.
    for (int n = 1; n <= 28; ++n)
        ConnectClick(CheckBoxN(n), n <= 7 ? &TForm1::CheckBox1Click : &TForm1::CheckBox8Click);

    // The activated signal is sent for a choice by the user only, so setCurrentIndex in RedrawEdit
    // and TransCPtoCtrl does not call back into these handlers.
    connect(ComboBox3, &QComboBox::activated, this,
            [this](int index) { Guard([&] { ComboBox3Change(index); }); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { Guard([&] { ComboBox4Change(); }); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool CanClose = true;
    // A box text that cannot be converted stops the commit inside FormCloseQuery before the save
    // question. The window then stays open and the entry can be corrected.
    if (!Guard([&] { FormCloseQuery(CanClose); })) CanClose = false;
    event->setAccepted(CanClose);
    // The program ends with the editor. A list window left on screen would keep it running
    // without a document behind the list, and its delete could change the image unsaved.
    if (CanClose && Form2) Form2->hide();
}

int TForm1::ExitIndex(QObject* watched) const {
    for (int n = 1; n <= 16; ++n)
        if (watched == EditN(n)) return n;
    // Box numbers start at one, which leaves zero free for every other widget.
    return 0;
}

// An exit is the focus going to another control of this window, not the window losing the
// focus to a message box, a dialog or another program.
bool TForm1::ExitTakesPlace(QEvent* event) const {
    // RevealRefusedBox moves the focus with OtherFocusReason, which would otherwise count as an
    // exit below.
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
    // No focus widget at all, or one in another window, means the user has not moved on within the
    // editor.
    QWidget* next = QApplication::focusWidget();
    return next && next->window() == this;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Returning true drops the event before the control sees it, so a press, its release
            // or a double click does nothing while the flag is set.
            return swallowInput;
        case QEvent::FocusOut:
            break;
        default:
            return false;
    }
    int n = ExitIndex(watched);
    if (n == 0 || !ExitTakesPlace(event)) return false;
    // Cleared before each check, so that only a refusal by this EditExit call counts.
    exitRefused = false;
    Guard([&] { EditExit(n); });
    if (!exitRefused) return false;
    // The box has the focus again. The click that took it away must not act, and the text is
    // selected only once the focus change has run its course.
    swallowInput = true;
    QLineEdit* edit = EditN(n);
    // A zero timer fires once control is back in the event loop. With this as its context it is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, edit] {
        swallowInput = false;
        edit->selectAll();
    });
    return true;
}
