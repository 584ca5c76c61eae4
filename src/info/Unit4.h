#pragma once
// The help window: the fixed help text, read-only, with a close button.

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TForm4;
}

class QAbstractButton;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    // Opens a new help window and disables helpButton until the window closes. The window
    // deletes itself once closed, and goes with helpButton if that is destroyed first.
    static TForm4* Open(QAbstractButton* helpButton);

    explicit TForm4(QAbstractButton* helpButton);
    ~TForm4() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Button1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm4> ui;
    QPointer<QAbstractButton> HelpButton;
};
