#pragma once
// The About window: product title, machine model, icon and a few lines about the program.

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TForm3;
}

class QAbstractButton;
class QStatusBar;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // Opens a new About window on top, shows "TALMO STUDIO" in statusBar in place of its
    // panels and disables aboutButton; closing the window undoes both. The window deletes
    // itself once closed, and goes with aboutButton if that is destroyed first.
    static TForm3* Open(QAbstractButton* aboutButton, QStatusBar* statusBar);

    TForm3(QAbstractButton* aboutButton, QStatusBar* statusBar);
    ~TForm3() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Button1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm3> ui;
    QPointer<QAbstractButton> AboutButton;
    QPointer<QStatusBar> StatusBar;
};
