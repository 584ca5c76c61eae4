#pragma once
// The About window: product title, machine model, icon and a few lines about the program.

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class AboutWindow;
}

class QAbstractButton;
class QStatusBar;

class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    // Opens a new About window on top, shows "TALMO STUDIO" in statusBar in place of its
    // panels and disables aboutButton; closing the window undoes both. The window deletes
    // itself once closed, and goes with aboutButton if that is destroyed first.
    static AboutWindow* open(QAbstractButton* aboutButton, QStatusBar* statusBar);

    AboutWindow(QAbstractButton* aboutButton, QStatusBar* statusBar);
    ~AboutWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreOpener();

    std::unique_ptr<Ui::AboutWindow> m_ui;
    QPointer<QAbstractButton> m_aboutButton;
    QPointer<QStatusBar> m_statusBar;
};
