/*
 * Sets a week picture, its legend, a program chooser and two lines of words in one window and
 * wires them together. The canvas holds the program shown, the selection and the zoom; the labels,
 * the combo box and the title are written again from it when it signals programShown or changed. A
 * pick in the combo box goes to the canvas first. Requests to open or move a timer, to undo and to
 * redo leave as the window's own signals, so the document is only read here.
 */
#include "weekview/WeekViewWindow.h"

#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include "print/WeekPicturePainter.h"
#include "ui_WeekViewWindow.h"
#include "weekview/WeekCanvas.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

namespace {

// The colours of the types and the marks, in one line under the picture.
class LegendBar final : public QWidget {
public:
    explicit LegendBar(QWidget* parent) : QWidget(parent) {
        // The height is fixed once, from the font inherited at this moment, so the window sets its
        // font before it makes the bar.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        PictureStyle style;
        style.background = palette().color(QPalette::Window);
        style.text = palette().color(QPalette::WindowText);
        paintPictureLegend(painter, QRectF(rect()).adjusted(4, 0, -4, 0), style);
    }
};

QString withKeys(const QString& tip, const QKeySequence& keys) {
    return tip + QStringLiteral("\n快捷键：") + keys.toString(QKeySequence::NativeText);
}

}  // namespace

WeekViewWindow::WeekViewWindow(const Document& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_ui(std::make_unique<Ui::WeekViewWindow>()),
      m_document(document) {
    m_ui->setupUi(this);
    QFont windowFont(QStringLiteral("WenQuanYi Micro Hei"));
    windowFont.setPixelSize(12);
    setFont(windowFont);

    m_canvas = new WeekCanvas(document, this);
    m_canvas->setObjectName(QStringLiteral("weekCanvas"));
    m_ui->mainLayout->insertWidget(1, m_canvas, 1);
    m_ui->mainLayout->insertWidget(2, new LegendBar(this));
    // Only the places are made here; showProgramChoice writes the texts. Item p - 1 stands for
    // program p, which pickProgram relies on.
    for (int p = 1; p <= ProgramCount; ++p) m_ui->programCombo->addItem(QString());

    connect(m_canvas, &WeekCanvas::timerActivated, this, &WeekViewWindow::timerActivated);
    connect(m_canvas, &WeekCanvas::moveRequested, this, &WeekViewWindow::moveRequested);
    connect(m_canvas, &WeekCanvas::programShown, this, [this] { showProgramChoice(); });
    connect(m_canvas, &WeekCanvas::changed, this, [this] { showWeekInWords(); });
    // A refusal shares the label with the selection's words, so it stays only until the next
    // changed signal.
    connect(m_canvas, &WeekCanvas::refused, m_ui->statusLabel, &QLabel::setText);
    // activated comes from the user's choice alone, not from setCurrentIndex, so showProgramChoice
    // can set the index without calling back here.
    connect(m_ui->programCombo, &QComboBox::activated, this, &WeekViewWindow::pickProgram);
    connect(m_ui->zoomInButton, &QPushButton::clicked, m_canvas, &WeekCanvas::zoomIn);
    connect(m_ui->zoomOutButton, &QPushButton::clicked, m_canvas, &WeekCanvas::zoomOut);
    connect(m_ui->wholeDayButton, &QPushButton::clicked, m_canvas, &WeekCanvas::zoomToDay);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);

    const struct {
        QPushButton* button;
        QKeySequence keys;
        QString tip;
    } zoomKeys[] = {
        {m_ui->zoomInButton, QKeySequence(Qt::CTRL | Qt::Key_Equal), QStringLiteral("放大时间轴")},
        {m_ui->zoomInButton, QKeySequence(Qt::CTRL | Qt::Key_Plus), QString()},
        {m_ui->zoomOutButton, QKeySequence(Qt::CTRL | Qt::Key_Minus), QStringLiteral("缩小时间轴")},
        {m_ui->wholeDayButton, QKeySequence(Qt::CTRL | Qt::Key_0),
         QStringLiteral("整天的 24 小时放进窗口")},
    };
    // The keys click the button, so a disabled button silences its keys too. Zoom in has two keys;
    // the second has an empty tip so that it leaves the first one's tool tip standing.
    for (const auto& k : zoomKeys) {
        QPushButton* button = k.button;
        connect(new QShortcut(k.keys, this), &QShortcut::activated, button, &QPushButton::click);
        if (!k.tip.isEmpty()) button->setToolTip(withKeys(k.tip, k.keys));
    }
    m_ui->zoomInButton->setToolTip(m_ui->zoomInButton->toolTip() + QStringLiteral("，Ctrl+滚轮"));
    for (const auto& [keys, request] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), &WeekViewWindow::undoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), &WeekViewWindow::redoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                    &WeekViewWindow::redoRequested}})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, request);

    installWindowKeys(this, m_ui->closeButton);
    // The first fill is done by hand, since a signal the canvas sent while being built came before
    // the connections.
    showProgramChoice();
    showWeekInWords();
    m_canvas->setFocus();
    // A small screen, or a large scale factor, gets a window that fits it.
    resize(size().boundedTo(screen()->availableSize()).expandedTo(minimumSize()));
    centreOnScreen(this);
}

// Defined here because the header only declares Ui::WeekViewWindow, and unique_ptr needs the whole
// type to delete it.
WeekViewWindow::~WeekViewWindow() = default;

// "程序1" .. "程序8", the run program's marked "（运行）"; the title names the one shown.
void WeekViewWindow::showProgramChoice() {
    const int runProgram = m_document.schedule().runProgram();
    for (int p = 1; p <= ProgramCount; ++p)
        m_ui->programCombo->setItemText(
            p - 1, QStringLiteral("程序%1").arg(p) +
                       (p == runProgram ? QStringLiteral("（运行）") : QString()));
    m_ui->programCombo->setCurrentIndex(m_canvas->program() - 1);
    setWindowTitle(QStringLiteral("周视图－程序（%1）").arg(m_canvas->program()));
}

// With no entry selected the status line is emptied, which also clears an earlier refusal.
void WeekViewWindow::showWeekInWords() {
    const WeekAnalysis& analysis = m_canvas->analysis();
    m_ui->summaryLabel->setText(
        analysis.entries.empty() ? QStringLiteral("程序 %1 本周没有播放").arg(m_canvas->program())
                                 : QString::fromStdString(summaryText(analysis.summary)));
    const int selected = m_canvas->selectedEntry();
    m_ui->statusLabel->setText(selected >= 0 ? m_canvas->entryAnnouncement(selected) : QString());
    // A change of the document may have made another program the run program, so its mark is
    // renewed as well.
    showProgramChoice();
}

void WeekViewWindow::pickProgram(int index) {
    m_canvas->showProgram(index + 1);
    // The focus goes back to the picture, so that the next arrow key moves there and not through
    // the combo box.
    m_canvas->setFocus();
}
