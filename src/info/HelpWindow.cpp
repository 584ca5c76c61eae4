#include "info/HelpWindow.h"

#include "ui_HelpWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QScrollBar>

#include "info/AppIcon.h"
#include "info/HelpText.h"
#include "info/InfoFonts.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

HelpWindow* HelpWindow::open(QAbstractButton* helpButton, std::function<void()> showAbout) {
    auto* window = new HelpWindow(helpButton, std::move(showAbout));
    centreOnScreen(window);
    window->show();
    if (helpButton) helpButton->setEnabled(false);
    return window;
}

HelpWindow::HelpWindow(QAbstractButton* helpButton, std::function<void()> showAbout)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::HelpWindow>()),
      m_helpButton(helpButton) {
    m_ui->setupUi(this);
    setFont(infoFont(12));
    setWindowIcon(appIcon());
    // No parent: a help window opened before the editor gets disabled must stay usable.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (helpButton) connect(helpButton, &QObject::destroyed, this, &QObject::deleteLater);

    QTextEdit* text = m_ui->helpText;
    text->setFont(infoFont(14));
    // The text is black under any desktop palette, so its background is fixed too.
    QPalette palette = text->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    text->setPalette(palette);
    text->setPlainText(helpText());
    text->moveCursor(QTextCursor::Start);
    text->verticalScrollBar()->setValue(0);
    text->horizontalScrollBar()->setValue(0);

    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The editor's own "关于" stays hidden; the About window is reached from here.
    m_ui->aboutButton->setVisible(bool(showAbout));
    if (showAbout) connect(m_ui->aboutButton, &QPushButton::clicked, this, std::move(showAbout));
    installWindowKeys(this, m_ui->closeButton);
}

HelpWindow::~HelpWindow() = default;

// Every close, by "关闭", Esc or the close box, enables the editor's help button again.
void HelpWindow::closeEvent(QCloseEvent* event) {
    if (m_helpButton) m_helpButton->setEnabled(true);
    event->accept();
}
