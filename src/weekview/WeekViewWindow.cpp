/*
 * Puts a WeekCanvas into a window with a program chooser, zoom buttons, a legend, a summary and a
 * status line. Input goes down to the canvas through its slots, and the canvas's signals come back
 * up to refresh the texts or are passed on as the window's own signals. The document is only read
 * here: timer opening, moves, undo and redo leave as requests for the owner to carry out. The
 * constructor creates the canvas and the combo's items before it fills in the first texts, because
 * those read the one and write into the other.
 */
#include "weekview/WeekViewWindow.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <cmath>

#include "print/WeekPicturePainter.h"
#include "ui_WeekViewWindow.h"
#include "weekview/WeekCanvas.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

namespace {

// Pixels kept free at the left and at the right; above and below the legend get half of this each.
constexpr int LegendMargin = 4;

// The colours of the types and the marks under the picture, in as many lines as the width needs.
class LegendBar final : public QWidget {
public:
    explicit LegendBar(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // The text gets the width less both side margins, the same figure paintEvent uses, so that the
    // lines break alike in both. At width 400 the legend has 392; a height of 30.2 is rounded up
    // to 31 and becomes 35 with the margin.
    int heightForWidth(int width) const override {
        const double lines = pictureLegendHeight(QFontMetricsF(font()), width - 2 * LegendMargin);
        return static_cast<int>(std::ceil(lines)) + LegendMargin;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }
    // A least width of 0 lets the window become narrow; the height asked for then grows with the
    // lines at the present width.
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(width())); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        PictureStyle style;
        style.background = palette().color(QPalette::Window);
        style.text = palette().color(QPalette::WindowText);
        paintPictureLegend(painter, QPointF(LegendMargin, LegendMargin / 2.0),
                           width() - 2 * LegendMargin, style);
    }
};

// As wide as its caption needs, not as the style's least width for a button: the window may
// stand narrow beside the editor.
void fitToCaption(QPushButton* button) {
    // Measures the button's present font and caption, so both must be set before the call.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
}

QString withKeys(const QString& tip, const QKeySequence& keys) {
    return tip + QStringLiteral("\n快捷键：") + keys.toString(QKeySequence::NativeText);
}

}  // namespace

WeekViewWindow::WeekViewWindow(const Document& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_ui(std::make_unique<Ui::WeekViewWindow>()),
      m_document(document) {
    m_ui->setupUi(this);
    // Set before the buttons are measured below, since they inherit this font.
    QFont windowFont = weekPictureFont();
    windowFont.setPixelSize(12);
    setFont(windowFont);

    m_canvas = new WeekCanvas(document, this);
    m_canvas->setObjectName(QStringLiteral("weekCanvas"));
    // The stretch of 1 gives the canvas the spare height, with the legend directly beneath it.
    m_ui->mainLayout->insertWidget(2, m_canvas, 1);
    m_ui->mainLayout->insertWidget(3, new LegendBar(this));
    for (QPushButton* button :
         {m_ui->zoomInButton, m_ui->zoomOutButton, m_ui->wholeDayButton, m_ui->closeButton})
        fitToCaption(button);
    // Empty items only; showProgramChoice writes their texts and needs them to exist.
    for (int p = 1; p <= ProgramCount; ++p) m_ui->programCombo->addItem(QString());

    connect(m_canvas, &WeekCanvas::timerActivated, this, &WeekViewWindow::timerActivated);
    connect(m_canvas, &WeekCanvas::moveRequested, this, &WeekViewWindow::moveRequested);
    connect(m_canvas, &WeekCanvas::programShown, this, [this] { showProgramChoice(); });
    connect(m_canvas, &WeekCanvas::changed, this, [this] { showWeekInWords(); });
    connect(m_canvas, &WeekCanvas::refused, m_ui->statusLabel, &QLabel::setText);
    // QComboBox emits activated for a user's choice only, so the setCurrentIndex in
    // showProgramChoice does not come back here.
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
    for (const auto& k : zoomKeys) {
        QPushButton* button = k.button;
        // The key clicks the button, so both take the same path to the canvas.
        connect(new QShortcut(k.keys, this), &QShortcut::activated, button, &QPushButton::click);
        // Ctrl and plus has no tip of its own, which leaves the one set by the row before it in
        // place.
        if (!k.tip.isEmpty()) button->setToolTip(withKeys(k.tip, k.keys));
    }
    // Appended after the loop, because setToolTip there replaces the whole text.
    m_ui->zoomInButton->setToolTip(m_ui->zoomInButton->toolTip() + QStringLiteral("，Ctrl+滚轮"));
    for (const auto& [keys, request] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), &WeekViewWindow::undoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), &WeekViewWindow::redoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                    &WeekViewWindow::redoRequested}})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, request);

    m_ui->summaryLabel->installEventFilter(this);
    installWindowKeys(this, m_ui->closeButton);
    // The canvas was built before its signals were connected, so the first texts are filled in
    // directly.
    showProgramChoice();
    showWeekInWords();
    m_canvas->setFocus();
    // A small screen, or a large scale factor, gets a window that fits it.
    resize(size().boundedTo(screen()->availableSize()).expandedTo(minimumSize()));
    centreOnScreen(this);
}

// Defined here, where the included ui header completes the type that m_ui deletes.
WeekViewWindow::~WeekViewWindow() = default;

// The summary's tool tip names the timers behind its counts, found when it is asked for: a drag
// changes the week at every step.
bool WeekViewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_ui->summaryLabel || event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    const QString details = QString::fromStdString(summaryDetails(m_canvas->analysis()));
    auto* help = static_cast<QHelpEvent*>(event);
    if (details.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), details, m_ui->summaryLabel);
    // Handled even when there was nothing to show, so the label does not go on to display a tip of
    // its own.
    return true;
}

void WeekViewWindow::placeBeside(QWidget* other) {
    showBeside(this, other);
}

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

// Runs at each change the canvas reports and rewrites the status line, so a refusal shown there
// lasts until the next change. With no entry selected, index -1, the line is emptied.
void WeekViewWindow::showWeekInWords() {
    const WeekAnalysis& analysis = m_canvas->analysis();
    m_ui->summaryLabel->setText(
        analysis.entries.empty() ? QStringLiteral("程序 %1 本周没有播放").arg(m_canvas->program())
                                 : QString::fromStdString(summaryText(analysis.summary)));

    const int selected = m_canvas->selectedEntry();
    m_ui->statusLabel->setText(selected >= 0 ? m_canvas->entryAnnouncement(selected) : QString());
    showProgramChoice();
}

// Combo index 0 is program 1. The focus returns to the picture so that the arrow keys act on its
// entries, not on the combo.
void WeekViewWindow::pickProgram(int index) {
    m_canvas->showProgram(index + 1);
    m_canvas->setFocus();
}
