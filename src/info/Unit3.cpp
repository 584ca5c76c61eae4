#include "Unit3.h"

#include "ui_Unit3.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QStatusBar>

#include "AppIcon.h"
#include "InfoWindow.h"
#include "WindowKeys.h"

namespace {

const QColor kCream(255, 251, 240);
// A red deep enough to read on cream; pure red would not.
const QColor kRed(192, 0, 0);

// With the cream it is read on, whatever the desktop's palette.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, kCream);
    label->setPalette(palette);
}

// The boxes keep their places and sizes, and CJK faces run taller than the boxes allow for:
// shrink a label's font until its whole text shows inside its box.
void FitFont(QLabel* label) {
    const int kSmallest = 9;
    QFont font = label->font();
    for (int px = font.pixelSize(); px > kSmallest; --px) {
        font.setPixelSize(px);
        QFontMetrics metrics(font);
        if (metrics.height() <= label->height() &&
            metrics.horizontalAdvance(label->text()) <= label->width())
            break;
    }
    label->setFont(font);
}

}  // namespace

TForm3* TForm3::Open(QAbstractButton* aboutButton, QStatusBar* statusBar) {
    auto* form = new TForm3(aboutButton, statusBar);
    CentreOnScreen(form);
    form->show();
    form->raise();
    form->activateWindow();
    if (statusBar) statusBar->showMessage(QStringLiteral("TALMO STUDIO"));
    if (aboutButton) aboutButton->setEnabled(false);
    return form;
}

TForm3::TForm3(QAbstractButton* aboutButton, QStatusBar* statusBar)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TForm3>()),
      AboutButton(aboutButton),
      StatusBar(statusBar) {
    ui->setupUi(this);
    setFont(InfoFont(12));
    setWindowIcon(AppIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (aboutButton) connect(aboutButton, &QObject::destroyed, this, &QObject::deleteLater);

    // The background is cream under any desktop palette, so the labels' text colour is fixed too.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kCream);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    ui->Label1->setFont(InfoFont(
        20,
        QStringList{"KaiTi", "KaiTi_GB2312", "AR PL UKai CN", "AR PL KaitiM GB"} + SongFamilies()));
    SetTextColour(ui->Label1, Qt::blue);
    ui->Label8->setFont(InfoFont(13));
    SetTextColour(ui->Label8, kRed);
    for (QLabel* label : findChildren<QLabel*>())
        if (label != ui->Image1) FitFont(label);
    ui->Image1->setPixmap(AppIconPixmap(32));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    InstallWindowKeys(this, ui->Button1);
}

TForm3::~TForm3() = default;

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm3::Button1Click() {
    close();
}

void TForm3::FormClose() {
    if (AboutButton) AboutButton->setEnabled(true);
    if (StatusBar) StatusBar->clearMessage();
}
