#include "info/AboutWindow.h"

#include "ui_AboutWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QStatusBar>

#include "info/AppIcon.h"
#include "info/InfoFonts.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

namespace {

const QColor Cream(255, 251, 240);
// A red deep enough to read on cream; pure red would not.
const QColor DeepRed(192, 0, 0);

// With the cream it is read on, whatever the desktop's palette.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, Cream);
    label->setPalette(palette);
}

// The boxes keep their places and sizes, and CJK faces run taller than the boxes allow for:
// shrink a label's font until its whole text shows inside its box.
void fitFont(QLabel* label) {
    const int Smallest = 9;
    QFont font = label->font();
    for (int px = font.pixelSize(); px > Smallest; --px) {
        font.setPixelSize(px);
        QFontMetrics metrics(font);
        if (metrics.height() <= label->height() &&
            metrics.horizontalAdvance(label->text()) <= label->width())
            break;
    }
    label->setFont(font);
}

}  // namespace

AboutWindow* AboutWindow::open(QAbstractButton* aboutButton, QStatusBar* statusBar) {
    auto* window = new AboutWindow(aboutButton, statusBar);
    centreOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
    if (statusBar) statusBar->showMessage(QStringLiteral("TALMO STUDIO"));
    if (aboutButton) aboutButton->setEnabled(false);
    return window;
}

AboutWindow::AboutWindow(QAbstractButton* aboutButton, QStatusBar* statusBar)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::AboutWindow>()),
      m_aboutButton(aboutButton),
      m_statusBar(statusBar) {
    m_ui->setupUi(this);
    setFont(infoFont(12));
    setWindowIcon(appIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (aboutButton) connect(aboutButton, &QObject::destroyed, this, &QObject::deleteLater);

    // The background is cream under any desktop palette, so the labels' text colour is fixed too.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Cream);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    m_ui->titleLabel->setFont(infoFont(
        20,
        QStringList{"KaiTi", "KaiTi_GB2312", "AR PL UKai CN", "AR PL KaitiM GB"} + songFamilies()));
    setTextColour(m_ui->titleLabel, Qt::blue);
    m_ui->modelLabel->setFont(infoFont(13));
    setTextColour(m_ui->modelLabel, DeepRed);
    for (QLabel* label : findChildren<QLabel*>())
        if (label != m_ui->iconLabel) fitFont(label);
    m_ui->iconLabel->setPixmap(appIconPixmap(32));

    connect(m_ui->okButton, &QPushButton::clicked, this, &QWidget::close);
    installWindowKeys(this, m_ui->okButton);
}

AboutWindow::~AboutWindow() = default;

// Every close, by "确定", Esc or the window manager, gives the editor its button and panels back.
void AboutWindow::closeEvent(QCloseEvent* event) {
    restoreOpener();
    event->accept();
}

void AboutWindow::restoreOpener() {
    if (m_aboutButton) m_aboutButton->setEnabled(true);
    if (m_statusBar) m_statusBar->clearMessage();
}
