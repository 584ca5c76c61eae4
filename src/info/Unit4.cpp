/*
 * Shows the help text in a parentless window that locks the button it was opened from. Open
 * creates and shows the window and disables the button; Button1Click and the close box both lead
 * to closeEvent, where FormClose enables the button again. The button is held in a QPointer, which
 * turns null if the button is destroyed first.
 */
#include "Unit4.h"

#include "ui_Unit4.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QScrollBar>

#include "AppIcon.h"
#include "HelpText.h"
#include "InfoWindow.h"
#include "WindowKeys.h"

TForm4* TForm4::Open(QAbstractButton* helpButton) {
    auto* form = new TForm4(helpButton);
    CentreOnScreen(form);
    form->show();
    if (helpButton) helpButton->setEnabled(false);
    return form;
}

TForm4::TForm4(QAbstractButton* helpButton)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm4>()),
      HelpButton(helpButton) {
    ui->setupUi(this);
    setFont(InfoFont(12));
    setWindowIcon(AppIcon());
    // No parent: a help window opened before the editor gets disabled must stay usable.
    setAttribute(Qt::WA_DeleteOnClose);
    // Otherwise an open help window would keep the application running after its other windows
    // have closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (helpButton) connect(helpButton, &QObject::destroyed, this, &QObject::deleteLater);

    ui->RichEdit1->setFont(InfoFont(14));
    // The text is black under any desktop palette, so its background is fixed too.
    QPalette palette = ui->RichEdit1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    ui->RichEdit1->setPalette(palette);
    ui->RichEdit1->setPlainText(HelpText());
    // Puts the view back at the first line and the left edge.
    ui->RichEdit1->moveCursor(QTextCursor::Start);
    ui->RichEdit1->verticalScrollBar()->setValue(0);
    ui->RichEdit1->horizontalScrollBar()->setValue(0);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    InstallWindowKeys(this, ui->Button1);
}

TForm4::~TForm4() = default;

void TForm4::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm4::Button1Click() {
    close();
}

void TForm4::FormClose() {
    if (HelpButton) HelpButton->setEnabled(true);
}
